// The real game scene (ragdoll stickmen, arenas, weapons) before the fight starts: the weapon
// choice left up and the countdown leave everyone whole, in place and idle.
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/Arenas.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/CharacterFighting.h"
#include "game/control/AIController.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/flow/SpawnHelpers.h"
#include "game/progress/PersistenData.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::test {
namespace {

class FightStartTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        previous_ = Prefs::SetCurrent(Prefs::OpenInMemory());
        Rng().Seed(11);
        // An owned, equipped weapon: the level opens on the weapon choice and waits there.
        PersistenData::SetWeaponLevel(0, 0);
        PersistenData::UseWeapon(0);
        game_ = std::make_unique<content::GameScene>();
        game_->scene.StepFixed();  // scene start: the menu
    }
    void TearDown() override {
        game_.reset();
        Prefs::SetCurrent(std::move(previous_));
    }

    Game& director() { return *game_->game; }
    CharacterInformation* Slot(int i) { return director().players[static_cast<size_t>(i)].Get(); }

    // Opens a level in arena `id`, every stickman on its spawn point before the first step.
    void OpenLevelIn(int id) {
        director().LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        director().gameSession->currentMapID = id;
        director().SpawnMap(id);
        const Map* map = director().playingMap.Get();
        ASSERT_NE(map, nullptr);
        for (int i = 0; i < 4; ++i) spawn::TweenTransform(*Slot(i)).SetPosition(map->spawnPosition[static_cast<size_t>(i)]);
    }

    std::unique_ptr<content::GameScene> game_;

private:
    std::unique_ptr<Prefs> previous_;
};

TEST_P(FightStartTest, WeaponChoiceLeftUpAndCountdownLeaveEveryoneWholeInPlaceAndIdle) {
    const int arena = GetParam();
    OpenLevelIn(arena);
    ASSERT_EQ(director().flowState(), Game::FlowState::PreGame);
    ASSERT_EQ(game_->ingame->panel(), IngameUI::Panel::PreGame);
    const auto& spawns = director().playingMap->spawnPosition;

    game_->scene.RunFor(20.0);
    EXPECT_EQ(director().flowState(), Game::FlowState::PreGame) << "the choice waits for the player";
    EXPECT_FALSE(game_->revive->counting);
    for (int i = 0; i < 4; ++i) {
        const CharacterInformation* s = Slot(i);
        const glm::vec3 hip = spawn::HipPosition(*s);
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

}  // namespace
}  // namespace lf::test
