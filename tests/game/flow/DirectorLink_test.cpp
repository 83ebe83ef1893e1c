// What the director tells the stickmen it spawns, and what their play feeds back to it.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Weapon.h"
#include "game/control/Fighter.h"
#include "game/progress/DailyMissionController.h"
#include "tests/game/flow/DirectorFixture.h"

namespace lf::test {
namespace {

class DirectorLinkTest : public DirectorFixture {
protected:
    void SetUp() override {
        world = std::make_unique<PhysicsWorld>(scene);
        DirectorFixture::SetUp();
        game->SetWeaponPool(StandInWeaponPool(3));
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        world.reset();
    }
    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(DirectorLinkTest, EveryStickmanAsksItsDirectorAndOnlyThePlayersPlayFeedsTheMissions) {
    StartFight();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i)->director, game) << i;
    GameObject* holder = scene.CreateObject("missions");
    holder->SetActive(false);  // today's missions are the ones set here, none drawn at its start
    auto* missions = holder->AddComponent<DailyMissionController>();
    missions->todayMissions = {Mission(*store, 0, MissionType::PickUpWeapon), Mission(*store, 1, MissionType::DealDamage),
                               Mission(*store, 2, MissionType::Headshot)};
    game->SetDailyMission(missions);

    Weapon* enemys = game->SpawnWeapon(0, Slot(1), glm::vec3(0.0f, 2.0f, -2.0f), true, 0);
    game->SpawnWeapon(1, Slot(0), glm::vec3(0.0f, 2.0f, -6.0f), true, 0);
    Weapon* loose = game->SpawnWeapon(2, nullptr, glm::vec3(0.0f, 8.0f, 0.0f), false, 0);
    EXPECT_FLOAT_EQ(missions->todayMissions[0].CurrentProgress(), 1.0f) << "the player's pick-up only";

    LetHitsLand();
    HealthOf(2)->TakeDamage(10.0f, Slot(1), true);
    EXPECT_FLOAT_EQ(missions->todayMissions[1].CurrentProgress(), 0.0f);
    HealthOf(3)->TakeDamage(10.0f, Slot(0), true);
    EXPECT_FLOAT_EQ(missions->todayMissions[1].CurrentProgress(), 10.0f);
    EXPECT_FLOAT_EQ(missions->todayMissions[2].CurrentProgress(), 1.0f);

    // The loose weapons a stickman looks for are the fight's, from the director's list.
    std::vector<Weapon*> seen;
    fighter::LooseWeapons(*Slot(2), seen);
    EXPECT_EQ(seen, std::vector<Weapon*>{loose});
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), enemys) == seen.end());

    // A stickman left behind by its director asks nobody.
    CharacterInformation* survivor = Slot(1);
    game->gameObject()->SetActive(false);
    scene.Destroy(game->gameObject());
    scene.StepFixed();
    EXPECT_EQ(survivor->director, nullptr);
}

}  // namespace
}  // namespace lf::test
