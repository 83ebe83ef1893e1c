#pragma once
// Stand-in stickmen (a hub, health, a brain; the hip is the root) over a long floor, for the
// opponent's and the controls' rules.

#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Weapon.h"
#include "game/control/AIController.h"
#include "game/progress/PersistenData.h"

namespace lf::test {

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetPrefs(*store);
        Rng().Seed(3);
        world_ = std::make_unique<PhysicsWorld>(scene);
        floor = scene.CreateObject("Floor");
        floor->tag = "Ground";
        floor->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<BoxCollider>()->SetSize(glm::vec3(4.0f, 1.0f, 80.0f));
        std::vector<CharacterInformation*> all;
        for (size_t i = 0; i < stickmen.size(); ++i) {
            GameObject* o = scene.CreateObject("Stickman");
            stickmen[i] = o->AddComponent<CharacterInformation>();
            o->AddComponent<CharacterHealth>();
            fightings[i] = o->AddComponent<CharacterFighting>();
            auto* aim = o->AddComponent<AimHelper>();
            aim->aimTarget = scene.CreateObject("aim target", &o->transform())->ref();
            aim->aimPosition = scene.CreateObject("aim position", &o->transform())->ref();
            aim->aimPosition->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
            aims[i] = aim;
            brains[i] = o->AddComponent<AIController>();
            o->transform().SetPosition(glm::vec3(0.0f, 1.5f, 4.0f * static_cast<float>(i)));
            all.push_back(stickmen[i]);
        }
        for (AIController* b : brains) b->RegisterEnemies(all);
        scene.StepFixed();  // Start
        for (CharacterInformation* s : stickmen) s->health()->Respawn(100.0f);
    }
    void TearDown() override {
        scene.Clear();
        world_.reset();
    }
    void PlaceAt(int i, float z) { stickmen[static_cast<size_t>(i)]->transform().SetPosition(glm::vec3(0, 1.5f, z)); }
    void Frame() { scene.StepFixed(); }
    // A weapon object at `position` (no body: the brain only reads where it is and who holds it).
    Weapon* WeaponAt(const glm::vec3& position) {
        GameObject* o = scene.CreateObject("Weapon");
        o->transform().SetPosition(position);
        return o->AddComponent<Weapon>();
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // before the scene: it outlives the scene's objects
    PersistenData saved{*store};
    Scene scene;
    GameObject* floor = nullptr;  // top at y = 0, z from -40 to 40
    std::array<CharacterInformation*, 4> stickmen{};
    std::array<AIController*, 4> brains{};
    std::array<CharacterFighting*, 4> fightings{};
    std::array<AimHelper*, 4> aims{};

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace lf::test
