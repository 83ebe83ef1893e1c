// The catalogue is one per run: the first to wake stays.
#include "game/progress/Storage.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace lf {
namespace {

TEST(Storage, FirstCatalogueStaysAndASecondDisappears) {
    Scene scene;
    EXPECT_EQ(Storage::instance(), nullptr);
    GameObject* firstObject = scene.CreateObject("catalogue");
    Storage* first = firstObject->AddComponent<Storage>();
    first->outfits.push_back({0, "Default", 0, 0, 0, "outfit0"});
    EXPECT_EQ(Storage::instance(), first);

    GameObject* secondObject = scene.CreateObject("catalogue again");
    secondObject->AddComponent<Storage>();
    EXPECT_EQ(Storage::instance(), first);
    scene.StepFixed();
    EXPECT_EQ(scene.FindObject("catalogue again"), nullptr);
    EXPECT_EQ(Storage::instance(), first);
    EXPECT_EQ(Storage::instance()->outfits.at(0).name, "Default");

    scene.Destroy(firstObject);
    scene.StepFixed();
    EXPECT_EQ(Storage::instance(), nullptr);
}

TEST(Storage, InstanceFindsAnUnregisteredCatalogue) {
    Scene scene;
    GameObject* holder = scene.CreateObject("inactive catalogue");
    holder->SetActive(false);
    Storage* waiting = holder->AddComponent<Storage>();  // not awake, so not registered
    EXPECT_EQ(Storage::instance(), waiting);

    Scene other;
    Storage* awake = other.CreateObject("catalogue")->AddComponent<Storage>();
    EXPECT_EQ(Storage::instance(), awake);  // registration wins over the search
    holder->SetActive(true);                // wakes as a second catalogue and removes itself
    scene.StepFixed();
    EXPECT_EQ(scene.FindObject("inactive catalogue"), nullptr);
    EXPECT_EQ(Storage::instance(), awake);
}

}  // namespace
}  // namespace lf
