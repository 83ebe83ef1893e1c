// The real game scene (ragdoll stickmen, arenas, weapons) before each round's fight starts: the
// weapon choice left up and the countdown leave everyone whole, in place and idle, and a round
// change brings everyone whole and at rest to the spawn points before the countdown shows.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/Arenas.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterReseat.h"
#include "game/combat/CharacterFighting.h"
#include "game/control/AIController.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/flow/QuickplayMode.h"
#include "game/flow/SpawnHelpers.h"
#include "game/progress/PersistenData.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::test {
namespace {

class RealLevel : public ::testing::Test {
protected:
    void SetUp() override {
        Rng().Seed(11);
        // An owned, equipped weapon: the level opens on the weapon choice and waits there.
        saved.SetWeaponLevel(0, 0);
        saved.UseWeapon(0);
        content::GameSceneOptions o;
        o.store = store.get();
        game_ = std::make_unique<content::GameScene>(o);
        game_->scene.StepFixed();  // scene start: the menu
    }
    void TearDown() override { game_.reset(); }

    Game& director() { return *game_->game; }
    CharacterInformation* Slot(int i) { return director().players()[static_cast<size_t>(i)].Get(); }

    // Opens a level in arena `id`, every stickman on its spawn point before the first step.
    void OpenLevelIn(int id) {
        director().LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        director().gameSession->currentMapID = id;
        director().SpawnMap();
        const Map* map = director().playingMap();
        ASSERT_NE(map, nullptr);
        for (int i = 0; i < 4; ++i) spawn::TweenTransform(*Slot(i)).SetPosition(map->spawnPosition[static_cast<size_t>(i)]);
    }

    // Steps until `done` holds, at most `seconds` of game time; whether it held.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        const double end = game_->scene.time().time + seconds;
        while (!done()) {
            if (game_->scene.time().time > end) return false;
            game_->scene.StepFixed();
        }
        return true;
    }
    static Rigidbody* Body(const CharacterInformation& s, const std::string& name) {
        for (const Ref<Rigidbody>& r : s.rigidbodies)
            if (Rigidbody* b = r.Get(); b && b->gameObject()->name == name) return b;
        return nullptr;
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // the scene's saved data
    PersistenData saved{*store};
    std::unique_ptr<content::GameScene> game_;

private:
};

class FightStartTest : public RealLevel, public ::testing::WithParamInterface<int> {};

TEST_P(FightStartTest, WeaponChoiceLeftUpAndCountdownLeaveEveryoneWholeInPlaceAndIdle) {
    const int arena = GetParam();
    OpenLevelIn(arena);
    ASSERT_EQ(director().flowState(), Game::FlowState::PreGame);
    ASSERT_EQ(game_->ingame->panel(), IngameUI::Panel::PreGame);
    const auto& spawns = director().playingMap()->spawnPosition;

    game_->scene.RunFor(20.0);
    EXPECT_EQ(director().flowState(), Game::FlowState::PreGame) << "the choice waits for the player";
    EXPECT_FALSE(game_->revive->counting);
    for (int i = 0; i < 4; ++i) {
        const CharacterInformation* s = Slot(i);
        const glm::vec3 hip = s->HipPosition();
        const glm::vec3 at = spawns[static_cast<size_t>(i)];
        EXPECT_TRUE(s->isAlive) << "arena " << arena << " slot " << i;
        EXPECT_FLOAT_EQ(s->health()->currentHealth, s->health()->maxHealth) << "arena " << arena << " slot " << i;
        EXPECT_NEAR(hip.z, at.z, 0.5f) << "arena " << arena << " slot " << i;
        EXPECT_GT(hip.y, at.y - 0.6f) << "standing, arena " << arena << " slot " << i;
        EXPECT_FALSE(s->GetComponent<CharacterFighting>()->hasWeapon());
    }

    // The countdown: the opponents neither walk, jump nor attack, and the player is not hurt.
    game_->ingame->StartPlayGame();
    ASSERT_EQ(director().flowState(), Game::FlowState::Countdown);
    while (director().flowState() == Game::FlowState::Countdown) {
        game_->scene.StepFixed();
        for (int i = 1; i < 4; ++i) {
            const AIController* brain = Slot(i)->GetComponent<AIController>();
            ASSERT_EQ(brain->lastMove, 0.0f);
            ASSERT_EQ(brain->attackCalls, 0);
            ASSERT_EQ(brain->jumpRequests, 0);
        }
    }
    ASSERT_EQ(director().flowState(), Game::FlowState::Fight);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Slot(i)->health()->currentHealth, Slot(i)->health()->maxHealth) << "slot " << i;
    EXPECT_TRUE(Slot(0)->GetComponent<CharacterFighting>()->hasWeapon()) << "the equipped weapon at the start";
    // The opponents' start delay runs from here.
    for (int i = 1; i < 4; ++i) {
        const AIController* brain = Slot(i)->GetComponent<AIController>();
        EXPECT_TRUE(brain->enabled());
        EXPECT_GT(brain->startDelay, 1.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryArena, FightStartTest, ::testing::Range(0, content::kArenaCount));

TEST_F(RealLevel, RoundChangeAtLevelThirtyBringsEveryoneWholeAndAtRestToTheSpawnPoints) {
    QuickplayMode::SetLevel(*store, 30);
    director().LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    game_->ingame->StartPlayGame();
    ASSERT_TRUE(RunUntil([&] { return director().flowState() == Game::FlowState::Fight; }, 10.0));
    game_->scene.RunFor(1.0);
    // The round leaves a mess: the player's arm torn through the floor, a leg far out, and the
    // three opponents killed where they stand (their points do not reach level 30's target).
    CharacterInformation* me = Slot(0);
    const glm::vec3 hip = me->HipPosition();
    for (const char* part : {"HandRight", "ElbowRight"}) Body(*me, part)->SetPosition(hip + glm::vec3(0.0f, -4.0f, 3.0f));
    Body(*Slot(1), "LowerLegLeft")->SetPosition(Slot(1)->HipPosition() + glm::vec3(0.0f, 0.0f, 9.0f));
    game_->scene.StepFixed();
    ASSERT_GT(me->GetComponent<CharacterReseat>()->LargestJointGap(), 2.0f);
    for (int i = 1; i < 4; ++i) Slot(i)->health()->TakeDamage(1000.0f, nullptr, false);
    ASSERT_EQ(director().flowState(), Game::FlowState::RoundChange);

    ASSERT_TRUE(RunUntil([&] { return director().flowState() == Game::FlowState::Countdown; }, 10.0));
    const auto& spawns = director().playingMap()->spawnPosition;
    for (int i = 0; i < 4; ++i) {
        CharacterInformation* s = Slot(i);
        const glm::vec3 at = spawns[static_cast<size_t>(i)];
        const float floorTop = at.y - 1.5f;  // spawn points stand 1.5 over their surface
        EXPECT_NEAR(s->HipPosition().z, at.z, 0.05f) << "slot " << i;
        EXPECT_NEAR(s->HipPosition().y, at.y, 0.05f) << "slot " << i;
        EXPECT_LT(s->GetComponent<CharacterReseat>()->LargestJointGap(), 0.02f) << "slot " << i << ": no joint stretched";
        for (const Ref<Rigidbody>& r : s->rigidbodies) {
            const Rigidbody* b = r.Get();
            EXPECT_GT(b->position().y, floorTop) << "slot " << i << " " << b->gameObject()->name << " under the floor";
            EXPECT_LT(glm::length(b->velocity()), 0.01f) << "slot " << i << " " << b->gameObject()->name;
        }
    }
    // And the fight starts with everyone alive and standing on the floor.
    ASSERT_TRUE(RunUntil([&] { return director().flowState() == Game::FlowState::Fight; }, 10.0));
    game_->scene.RunFor(1.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Slot(i)->isAlive) << "slot " << i;
        EXPECT_GT(Slot(i)->HipPosition().y, spawns[static_cast<size_t>(i)].y - 1.0f) << "slot " << i;
    }
}

// Knocked into the Gap's pit, the player dies on the bottom kill wall; revived there it would only
// die again when its immortality ends, so the revive stands it on its spawn point.
TEST_F(RealLevel, RevivedOverNoFootingStandsOnItsSpawnPoint) {
    OpenLevelIn(1);  // the Gap: a pit in the middle down to the bottom kill wall
    game_->ingame->StartPlayGame();
    ASSERT_TRUE(RunUntil([&] { return director().flowState() == Game::FlowState::Fight; }, 10.0));
    for (int i = 1; i < 4; ++i) Slot(i)->GetComponent<AIController>()->SetEnabled(false);  // nobody knocks it back in
    CharacterInformation* me = Slot(0);
    me->health()->sinceSpawn = 1.0f;
    for (const Ref<Rigidbody>& r : me->rigidbodies)  // dropped into the pit
        r->SetPosition(r->position() - me->HipPosition() + glm::vec3(0.0f, -4.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return game_->revive->counting; }, 5.0)) << "dead and offered the revive";
    game_->revive->WatchAdsToRevive();
    ASSERT_TRUE(RunUntil([&] { return me->isAlive; }, 5.0));
    const glm::vec3 spawnAt = director().playingMap()->spawnPosition[0];
    EXPECT_NEAR(me->HipPosition().z, spawnAt.z, 1.0f);
    game_->scene.RunFor(6.0);  // the revive's immortality over
    EXPECT_TRUE(me->isAlive);
    EXPECT_GT(me->HipPosition().y, 0.0f);
}

}  // namespace
}  // namespace lf::test
