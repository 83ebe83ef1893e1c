// The try-a-free-weapon offer before a level: which weapon it offers and when, the video that
// grants it, and the trial weapon in the player's hands at level 10 for the one level.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/PhysicsWorld.h"
#include "game/progress/PersistenData.h"
#include "tests/game/ui/DirectorScreensFixture.h"

namespace lf::test {
namespace {

class FreeWeaponTest : public DirectorScreensFixture {
protected:
    void SetUp() override {
        world = std::make_unique<PhysicsWorld>(scene);
        DirectorFixture::SetUp();
        game->SetWeaponPool(StandInWeaponPool(3, "weapon_pistol"));
        game->OnWeaponSpawned.Add([this](Weapon* w, CharacterInformation* holder) {
            if (w && holder && holder == Slot(0)) handedOut.push_back({w->id, w->Level});
        });
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        world.reset();
    }
    int Offered() const { return ingame->showingFreeWeapon ? ingame->showingFreeWeapon->id : -1; }
    void RunCountdown() { Run(0.75 * 3 + 0.5 + 0.05); }
    struct Held {
        int id, level;
        bool operator==(const Held&) const = default;
    };

    std::unique_ptr<PhysicsWorld> world;
    std::vector<Held> handedOut;
};

TEST_F(FreeWeaponTest, OfferedWithAVideoReadyBesideTheChoiceOrAloneAndOnlyWhereTheTrialIsBetter) {
    // Weapon 0 owned below the trial's level, weapon 1 at it: only 0 and 2 are worth a trial.
    saved.SetWeaponLevel(0, 2);
    saved.SetWeaponLevel(1, Game::kFreeWeaponLevel);
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    ASSERT_TRUE(ingame->freeWeaponOfferShown);
    EXPECT_TRUE(ingame->selectWeaponShown) << "beside the weapon choice";
    EXPECT_EQ(ingame->freeWeaponLevel, "Level 10");
    std::set<int> offered;
    for (int i = 0; i < 40; ++i) {
        game->FreePlayingWeaponID = 2;  // left over: a new offer clears it
        ingame->Replay();
        EXPECT_EQ(game->FreePlayingWeaponID, -1);
        ASSERT_TRUE(ingame->freeWeaponOfferShown);
        offered.insert(Offered());
        EXPECT_EQ(ingame->freeWeaponName, ingame->showingFreeWeapon->itemName);
    }
    EXPECT_EQ(offered, (std::set<int>{0, 2}));

    ads->ready = false;
    ingame->Replay();
    EXPECT_FALSE(ingame->freeWeaponOfferShown) << "no video, no offer";
    EXPECT_EQ(game->flowState(), Game::FlowState::PreGame) << "the weapon choice still waits";

    // Owning nothing: without a video the level starts at once, with one the offer waits alone.
    for (int id = 0; id < 3; ++id) saved.SetWeaponLevel(id, -1);
    ingame->Replay();
    EXPECT_EQ(game->flowState(), Game::FlowState::Countdown);
    ads->ready = true;
    ingame->Replay();
    EXPECT_EQ(game->flowState(), Game::FlowState::PreGame);
    EXPECT_TRUE(ingame->freeWeaponOfferShown);
    EXPECT_FALSE(ingame->selectWeaponShown);
    ingame->StartPlayGame();  // "No, Thanks"
    EXPECT_EQ(game->flowState(), Game::FlowState::Countdown);
    EXPECT_FALSE(ingame->freeWeaponOfferShown);

    // Every weapon at the trial's level or above: nothing to offer.
    for (int id = 0; id < 3; ++id) saved.SetWeaponLevel(id, 15);
    ingame->Replay();
    EXPECT_FALSE(ingame->freeWeaponOfferShown);
}

TEST_F(FreeWeaponTest, AWatchedVideoHandsTheTrialWeaponOutAtLevelTenForThatLevelOnly) {
    QuickplayMode::SetLevel(*store, 30);  // a target three deaths do not reach: the level has a second round
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    ASSERT_TRUE(ingame->freeWeaponOfferShown);
    const int trial = Offered();
    ingame->TryFreeWeaponAndStart();
    ingame->TryFreeWeaponAndStart();
    EXPECT_EQ(ads->shown, 1) << "one video per offer";
    EXPECT_TRUE(ingame->freeWeaponVideoPending);
    Run(1.5);
    EXPECT_EQ(game->flowState(), Game::FlowState::PreGame) << "waiting for the video's answer";
    Run(0.6);  // the stand-in's answer comes 2 s after the request
    EXPECT_EQ(game->flowState(), Game::FlowState::Countdown) << "the level starts with the trial";
    EXPECT_EQ(game->FreePlayingWeaponID, trial);
    RunCountdown();
    EXPECT_EQ(handedOut, (std::vector<Held>{{trial, Game::kFreeWeaponLevel}}));
    EXPECT_EQ(game->FreePlayingWeaponID, -1);
    EXPECT_EQ(saved.GetWeaponLevel(trial), -1) << "tried, not owned";

    // The next round of the same level hands nothing out again.
    LetHitsLand();
    for (int i = 1; i < 4; ++i) Kill(i, -1);
    ASSERT_FALSE(game->gameSession->IsCompleted());
    handedOut.clear();
    Run(8.0);
    ASSERT_EQ(game->flowState(), Game::FlowState::Fight);
    EXPECT_TRUE(handedOut.empty());

    // Nor the next level, unless the offer is taken again.
    ingame->ToMenu();
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    ingame->StartPlayGame();
    RunCountdown();
    EXPECT_TRUE(handedOut.empty());
}

TEST_F(FreeWeaponTest, AVideoClosedEarlyLeavesTheOfferUpAndTheLevelWaiting) {
    ads->answer = StandInRewardedVideo::Answer::Decline;
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    ingame->TryFreeWeaponAndStart();
    Run(2.1);
    EXPECT_EQ(game->flowState(), Game::FlowState::PreGame);
    EXPECT_TRUE(ingame->freeWeaponOfferShown);
    EXPECT_FALSE(ingame->freeWeaponVideoPending) << "it can be tried again";
    EXPECT_EQ(game->FreePlayingWeaponID, -1);

    // A video watched after the player already started without it grants nothing.
    ads->answer = StandInRewardedVideo::Answer::Watch;
    ingame->TryFreeWeaponAndStart();
    ingame->StartPlayGame();
    Run(2.1);
    RunCountdown();
    EXPECT_EQ(game->FreePlayingWeaponID, -1);
    EXPECT_TRUE(handedOut.empty());
}

}  // namespace
}  // namespace lf::test
