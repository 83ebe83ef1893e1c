// Weapon drops, the box rain, the player's outfit health and the opponents' difficulty.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Weapon.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "tests/game/ui/DirectorScreensFixture.h"

namespace lf::test {
namespace {

class SpawningTest : public DirectorScreensFixture {
protected:
    void SetUp() override {
        // The world exists before the base fixture sets up and goes after it tears down, so it
        // spans the life of whatever the base builds.
        world = std::make_unique<PhysicsWorld>(scene);
        DirectorFixture::SetUp();
        game->SetWeaponPool(StandInWeaponPool(3));
        game->SetWeaponSpawns({glm::vec3(0, 8, -5), glm::vec3(0, 8, 5)});
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        world.reset();
    }
    std::vector<Weapon*> Loose() {
        std::vector<Weapon*> out;
        for (Weapon* w : scene.FindObjectsOfType<Weapon>())
            if (!w->owner) out.push_back(w);
        return out;
    }
    std::unique_ptr<PhysicsWorld> world;
};

TEST_F(SpawningTest, EachDropPointGetsAWeaponRightAfterTheCountdownAndHeldOnesSurviveTheNextDrop) {
    StartFight();
    ASSERT_EQ(Loose().size(), 2u);
    Weapon* kept = Loose()[0];
    Weapon* left = Loose()[1];
    kept->owner = MakeRef(Slot(1));
    // A Ref turns false once its weapon is destroyed, whereas the plain pointer would dangle after
    // the next drop.
    const Ref<Weapon> leftRef = MakeRef(left);
    // The two runs bracket the next drop: at 17.5 it has not come, at 18.1 it has.
    Run(17.5);
    EXPECT_EQ(Loose().size(), 1u);
    Run(0.6);
    EXPECT_FALSE(leftRef) << "an unowned weapon vanishes at the next drop";
    EXPECT_NE(scene.FindObjectsOfType<Weapon>().size(), 0u);
    // The held weapon is not counted, so both loose ones come from the new drop, one for each
    // point.
    EXPECT_EQ(Loose().size(), 2u);
    EXPECT_TRUE(std::find(game->weaponCreated().begin(), game->weaponCreated().end(), MakeRef(kept)) !=
                game->weaponCreated().end());
}

TEST_F(SpawningTest, OneOwnedWeaponListsNoWeaponFirstAndTheLevelWaitsForTheStartButton) {
    // Level 0 already counts as owned.
    saved.SetWeaponLevel(2, 0);
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    EXPECT_EQ(game->flowState(), Game::FlowState::PreGame);
    EXPECT_TRUE(ingame->selectWeaponShown);
    // The entry -1 stands for fighting without a weapon and comes ahead of the owned ids.
    EXPECT_EQ(ingame->listing, (std::vector<int>{-1, 2}));
    ingame->UseWeapon(2);
    EXPECT_EQ(saved.UsingWeapon(), 2);
    ingame->UseWeapon(-1);
    EXPECT_EQ(saved.UsingWeapon(), -1);
    ingame->StartPlayGame();
    EXPECT_EQ(game->flowState(), Game::FlowState::Countdown);
    EXPECT_TRUE(ingame->listing.empty());
}

TEST_F(SpawningTest, AnUnknownWeaponIdSpawnsNothing) {
    StartFight();
    const size_t before = game->weaponCreated().size();
    EXPECT_EQ(game->SpawnWeapon(99, nullptr, glm::vec3(0), false, 0), nullptr);
    EXPECT_EQ(game->weaponCreated().size(), before);
}

TEST_F(SpawningTest, BoxRainDropsFromMinusTenToNineOnly) {
    Template<GameObject> bomb;
    // The box is a bare object without a body, so it stays where it was dropped and its position
    // can be read after all the steps.
    bomb.build = [](Scene& s) { return s.CreateObject("Bomb box"); };
    game->SetExplodingBox(bomb);
    game->sinceSpawnBox = 0.0f;
    game->StartCoroutine(game->coroSpawnExplodingBox(0.0f));
    for (int i = 0; i < 1500; ++i) scene.StepFixed();
    // Both start outside the range, so the first box replaces them and an empty list fails the
    // checks below.
    float low = 100.0f, high = -100.0f;
    for (const auto& box : game->createdBox()) {
        const glm::vec3 p = box->transform().position();
        EXPECT_FLOAT_EQ(p.y, 6.0f);
        EXPECT_EQ(p.z, std::floor(p.z));
        low = std::min(low, p.z);
        high = std::max(high, p.z);
    }
    // Exact ends: z is a whole number from -10 to 9, twenty values, and 10 is never drawn.
    EXPECT_EQ(low, -10.0f);
    EXPECT_EQ(high, 9.0f);
}

TEST_F(SpawningTest, AnOutfitWithTwentyPercentHealthGivesThePlayerOneHundredEighty) {
    auto* catalogue = scene.CreateObject("Storage")->AddComponent<Storage>();
    // The 20 is a percentage on top of the base health of 150: 150 x 1.2 = 180.
    catalogue->outfits = {{0, "Default", 0, 0, 0, ""}, {1, "Dino", 20, 0, 0, ""}};
    saved.SetOutfitLevel(1, 0);
    saved.SetUsingOutfit(1);
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    EXPECT_EQ(Slot(0)->activeOutfit.id, 1);
    EXPECT_FLOAT_EQ(HealthOf(0)->maxHealth, 180.0f);
}

// The saved difficulty reaches every opponent's brain when a level spawns them, so a change in
// the settings holds from the next level on; the wait before the brains act follows it.
TEST_F(SpawningTest, EachLevelHandsTheSavedDifficultyToEveryOpponent) {
    // Each difficulty differs from the one before, so a value left over from the previous level
    // would show.
    for (Difficulty d : {Difficulty::Hard, Difficulty::Easy, Difficulty::Normal}) {
        SCOPED_TRACE(std::string(DifficultyName(d)));
        saved.SetDifficulty(static_cast<int>(d));
        game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        for (int i = 1; i < 4; ++i) {
            const AIController* ai = Slot(i)->GetComponent<AIController>();
            ASSERT_NE(ai, nullptr);
            EXPECT_EQ(ai->difficulty(), d);
            EXPECT_FLOAT_EQ(ai->startDelay, AIController::kStartDelay * FactorsOf(d).reaction);
        }
    }
}

}  // namespace
}  // namespace lf::test
