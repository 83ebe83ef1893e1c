// The director's road through a level with stand-in stickmen: states, deaths, rounds, the revive
// offer and the end; with the screens watching, the captions and panels they show.
#include <gtest/gtest.h>

#include <functional>

#include "game/progress/PersistenData.h"
#include "tests/game/flow/DirectorFixture.h"
#include "tests/game/ui/DirectorScreensFixture.h"

namespace lf::test {
namespace {

using State = Game::FlowState;

TEST_F(DirectorScreensFixture, LevelStartSpawnsFourColouredStickmenOnTheirLayersWithControlsOff) {
    EXPECT_EQ(game->flowState(), State::Menu);
    // Starting from the menu, this one call spawns the stickmen and the arena; the checks below
    // need no scene step in between.
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    // No weapon owned: the choice is skipped and the countdown starts at once.
    EXPECT_EQ(game->flowState(), State::Countdown);
    const char* names[] = {"You", "Enemy 2", "Enemy 3", "Enemy 4"};
    for (int i = 0; i < 4; ++i) {
        // ASSERT stops the test before an empty slot would be dereferenced in the lines below.
        ASSERT_NE(Slot(i), nullptr);
        EXPECT_EQ(Slot(i)->gameObject()->name, names[i]);
        // One layer per slot, from 9 for the player to 12 for the last enemy.
        EXPECT_EQ(Slot(i)->gameObject()->layer(), 9 + i);
        EXPECT_FALSE(Slot(i)->GetComponent<AIController>()->enabled()) << "no brain acts before the fight";
        EXPECT_FLOAT_EQ(HealthOf(i)->damageReduceMultiplier, i == 0 ? 0.75f : 1.0f);
    }
    EXPECT_FLOAT_EQ(HealthOf(0)->maxHealth, 150.0f);
    EXPECT_FLOAT_EQ(HealthOf(1)->maxHealth, 100.0f);
    EXPECT_FALSE(controller->canControl);
    EXPECT_NE(game->playingMap(), nullptr);
    EXPECT_EQ(ingame->panel(), IngameUI::Panel::InPlay);
}

TEST_F(DirectorScreensFixture, CountdownShowsDigitsThenFightAndHandsOverControl) {
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    game->TouchToStartGame();
    EXPECT_EQ(game->flowState(), State::Countdown);
    EXPECT_EQ(ingame->lbTime, "3");
    Run(0.76);
    EXPECT_EQ(ingame->lbTime, "2");
    Run(0.75);
    EXPECT_EQ(ingame->lbTime, "1");
    Run(0.75);
    EXPECT_EQ(ingame->lbTime, "Fight!");
    // The caption alone does not start the fight: control is handed over only when it disappears,
    // half a second later.
    EXPECT_FALSE(controller->canControl);
    Run(0.5);
    EXPECT_EQ(ingame->lbTime, "");
    EXPECT_TRUE(controller->canControl);
    EXPECT_TRUE(game->allowSpawn());
    EXPECT_EQ(game->flowState(), State::Fight);
    // The brain in slot 0 stays off because the Controller drives that stickman; the other three
    // are switched on.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i)->GetComponent<AIController>()->enabled(), i != 0);
}

TEST_F(DirectorScreensFixture, ThreeKillsByThePlayerWinLevelZeroAndRaiseTheSavedLevelAfterTheEndSequence) {
    StartFight();
    LetHitsLand();
    int endings = 0;
    // Counts the endings so that the extra death further down can be shown not to announce a
    // second one.
    game->OnLevelEnded.Add([&](bool) { ++endings; });
    for (int i = 1; i <= 3; ++i) Kill(i, 0);
    // Three kills at 100 points each, well over the level 0 target of 100.
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 300.0f);
    EXPECT_TRUE(game->isWinQuickPlay());
    EXPECT_EQ(game->flowState(), State::End);
    EXPECT_EQ(ingame->lbTime, "Level Competed!");
    EXPECT_FALSE(controller->gameObject()->activeSelf());
    // A death during the end sequence decides nothing more.
    Kill(0, 1);
    // The end sequence lasts about 2.5 s: at 2.4 s the saved level must still be 0, and at 2.6 s
    // the results are up and it is 1.
    Run(2.4);
    EXPECT_EQ(QuickplayMode::Level(*store), 0) << "raised only when the results take over";
    Run(0.2);
    EXPECT_EQ(game->flowState(), State::Results);
    EXPECT_EQ(QuickplayMode::Level(*store), 1);
    EXPECT_EQ(ingame->panel(), IngameUI::Panel::PostGame);
    EXPECT_EQ(ingame->lbMissionLevel, "Level 1 completed") << "the old number on the results";
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(revive->panelShown);
}

TEST_F(DirectorScreensFixture, DeathsAfterTheResultsAreUpStartNothing) {
    StartFight();
    LetHitsLand();
    for (int i = 1; i <= 3; ++i) Kill(i, 0);
    Run(2.6);
    ASSERT_EQ(game->flowState(), State::Results);
    // An enemy is brought back and given 0.6 s to lose its protection, so that the kill below
    // really lands and could be counted if the director were still listening.
    HealthOf(1)->Respawn(100.0f);
    Run(0.6);
    Kill(1, 0);
    Kill(0, -1);
    // Longer than the half second between the player's death and a revive offer, so a wrongly
    // scheduled offer would have opened by now.
    Run(1.0);
    EXPECT_EQ(QuickplayMode::Level(*store), 1);
    EXPECT_FALSE(revive->panelShown);
    EXPECT_EQ(game->flowState(), State::Results);
}

TEST_F(DirectorFixture, KillsEarnHundredAndOtherDeathsFiftyWithCreditForFiveSeconds) {
    // Three enemies can bring at most 3 x 100 = 300 points, which stays below this target.
    QuickplayMode::SetLevel(*store, 30);  // target 432: no round ends the level here
    StartFight();
    LetHitsLand();
    // Hit by the player, then killed by a wall 4 s later: still the player's kill.
    HealthOf(1)->TakeDamage(10.0f, Slot(0), false);
    // Inside the five seconds during which the last hit keeps its credit, so a death with no
    // attacker still earns the full 100.
    Run(4.0);
    Kill(1, -1);
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 100.0f);
    EXPECT_EQ(Slot(0)->kills, 1);
    // Hit by the player, killed by a wall 5.2 s later: nobody's kill.
    HealthOf(2)->TakeDamage(10.0f, Slot(0), false);
    // Just past the five seconds: the same sequence now earns 50, taking the total from 100 to
    // 150.
    Run(5.2);
    Kill(2, -1);
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 150.0f);
    // Killed by another opponent: an assist.
    Kill(3, 1);
    // 150 + 50 = 200. This is also the third enemy down, so the points are added even though the
    // death closes the round.
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 200.0f);
}

TEST_F(DirectorScreensFixture, RoundChangeRunsInSlowMotionThenSlidesANewArenaInAndCountsDown) {
    QuickplayMode::SetLevel(*store, 20);  // target about 265
    StartFight();
    LetHitsLand();
    const Map* first = game->playingMap();
    int roundChanges = 0;
    game->OnRoundChange.Add([&] { ++roundChanges; });
    // Deaths with no attacker earn 50 each. 150 is short of the target, so clearing the arena
    // leads to another round and not to the end of the level.
    for (int i = 1; i <= 3; ++i) Kill(i, -1);  // 150 points
    EXPECT_EQ(game->flowState(), State::RoundChange);
    EXPECT_EQ(roundChanges, 1);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.5f);
    // The physics step is halved together with the time scale (0.016666668 x 0.5), so the number
    // of steps per real second stays the same while the motion slows down.
    EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.008333334f);
    EXPECT_EQ(Slot(0)->waves, 1);
    EXPECT_FALSE(game->allowSpawn());
    // The slow motion lasts one second of real time, so the wait is measured on the unscaled
    // clock; game time advances at half that rate.
    RunReal(1.02);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.016666668f);
    EXPECT_NE(game->playingMap(), first);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Slot(i)->isAlive);
    // Time for the new arena to slide in; the countdown starts only after that.
    Run(0.85);
    EXPECT_EQ(game->flowState(), State::Countdown);
    EXPECT_EQ(ingame->lbTime, "3");
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 150.0f) << "points stay within the level";
    EXPECT_FALSE(game->alreadyShowRespawn());
}

TEST_F(DirectorScreensFixture, PlayerDeathOffersTheReviveOnceAndASecondDeathEndsTheLevel) {
    StartFight();
    LetHitsLand();
    Kill(0, 1);
    // The offer comes half a second after the death: the checks at 0.45 s and 0.55 s sit on either
    // side of it.
    Run(0.45);
    EXPECT_FALSE(revive->panelShown);
    Run(0.1);
    ASSERT_TRUE(revive->panelShown);
    EXPECT_EQ(game->flowState(), State::ReviveOffer);
    EXPECT_FALSE(controller->canControl);
    revive->WatchAdsToRevive();
    EXPECT_TRUE(revive->panelShown) << "waiting for the video";
    Run(2.1);
    EXPECT_FALSE(revive->panelShown);
    EXPECT_TRUE(Slot(0)->isAlive);
    EXPECT_TRUE(controller->canControl);
    EXPECT_EQ(game->flowState(), State::Fight);
    Run(5.0);  // the revive's 5 s of immortality run out
    LetHitsLand();
    Kill(0, 1);
    // Past the half second at which the first death brought the offer. This round's offer is
    // spent, so the same wait now ends in a lost level.
    Run(0.55);
    EXPECT_FALSE(revive->panelShown);
    EXPECT_EQ(game->flowState(), State::End);
    EXPECT_FALSE(game->isWinQuickPlay());
    EXPECT_EQ(ingame->lbTime, "Level Failed!");
}

TEST_F(DirectorScreensFixture, DecliningOrLettingTheOfferRunOutLosesTheLevel) {
    StartFight();
    LetHitsLand();
    Kill(0, 1);
    // The offer opens about 0.5 s after the death, so roughly 0.1 s of it has gone by here. Nobody
    // answers: the next checks fall at about 4.8 s, where the refusal button is still hidden, 5.2
    // s, where it is shown, and 10.2 s, where the offer has expired.
    Run(0.6);
    ASSERT_TRUE(revive->panelShown);
    Run(4.7);
    EXPECT_FALSE(revive->nothanksbuttonShown);
    Run(0.4);
    EXPECT_TRUE(revive->nothanksbuttonShown);
    Run(5.0);
    EXPECT_FALSE(revive->panelShown);
    EXPECT_EQ(game->flowState(), State::End);
    Run(2.6);
    EXPECT_EQ(game->flowState(), State::Results);
    EXPECT_EQ(QuickplayMode::Level(*store), 0);
}

TEST_F(DirectorScreensFixture, WithoutAReadyVideoTheLevelEndsHalfASecondAfterThePlayersDeath) {
    ads->ready = false;
    StartFight();
    LetHitsLand();
    Kill(0, 1);
    Run(0.45);
    // The missing video does not shorten the delay: the fight goes on until the half second is
    // over, and then ends without an offer.
    EXPECT_EQ(game->flowState(), State::Fight);
    Run(0.1);
    EXPECT_EQ(game->flowState(), State::End);
    EXPECT_FALSE(revive->panelShown);
}

// Two kills give 200 points, already above the level 0 target of 100, yet the fight goes on: the
// level is decided when the last enemy falls, not when the points are reached.
TEST_F(DirectorScreensFixture, PlayerDyingWithTheLastEnemyGetsTheOfferAndTheEnemyDeathIsIgnored) {
    StartFight();
    LetHitsLand();
    Kill(1, 0);
    Kill(2, 0);
    Kill(0, 3);
    Kill(3, -1);
    // Counting the last enemy's death would have made this 250.
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 200.0f);
    Run(0.6);
    EXPECT_TRUE(revive->panelShown);
    EXPECT_EQ(game->flowState(), State::ReviveOffer);
}

TEST_F(DirectorScreensFixture, ARevivedPlayerWithNobodyLeftToFightClosesTheRound) {
    QuickplayMode::SetLevel(*store, 20);  // two assists and a kill: not enough for the level
    StartFight();
    LetHitsLand();
    Kill(1, 0);
    Kill(2, -1);
    Kill(0, 3);
    Kill(3, -1);  // ignored: the player is down
    Run(0.6);
    ASSERT_TRUE(revive->panelShown);
    revive->WatchAdsToRevive();
    // When the video is over the player is alive again but has no opponent, so the director goes
    // to a round change where a revive normally returns to the fight. The 150 points are 100 for
    // the kill and 50 for the other death; the ignored one adds nothing.
    Run(2.1);
    EXPECT_EQ(game->flowState(), State::RoundChange);
    EXPECT_FLOAT_EQ(game->gameSession->currentLevelPoint, 150.0f);
}

TEST_F(DirectorScreensFixture, PlayerDeathInTheSlowMotionAfterTheRoundIsDecidedMakesNoOffer) {
    QuickplayMode::SetLevel(*store, 20);
    StartFight();
    LetHitsLand();
    for (int i = 1; i <= 3; ++i) Kill(i, -1);
    ASSERT_EQ(game->flowState(), State::RoundChange);
    // Set by hand so that the hit lands at once; waiting with LetHitsLand would use up the slow
    // motion this death has to fall into.
    HealthOf(0)->sinceDamage = 1.0f;
    Kill(0, -1);
    RunReal(1.02);
    Run(0.9);
    EXPECT_FALSE(revive->panelShown);
    EXPECT_TRUE(Slot(0)->isAlive) << "the new round respawned everybody";
    // A full countdown takes 3 x 0.75 + 0.5 = 2.75 s, so 3 s are enough to reach the next fight.
    Run(3.0);
    EXPECT_EQ(game->flowState(), State::Fight);
}

// With nobody watching, the offer is the director's own: answered by the fixture, it revives
// once a round or ends the level.
TEST_F(DirectorFixture, TheReviveOfferComesOnceARoundAndItsAnswerRevivesOrEndsTheLevel) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        // Both passes share one scene and one director, so the count starts again here and each
        // pass returns to the menu before the next StartFight.
        offers = 0;
        StartFight();
        LetHitsLand();
        Kill(0, 1);
        Run(0.45);
        EXPECT_EQ(offers, 0);
        Run(0.1);
        ASSERT_EQ(offers, 1);
        EXPECT_EQ(game->flowState(), State::ReviveOffer);
        EXPECT_FALSE(controller->canControl);
        if (!accept) {
            DeclineOffer();
            // No time passes between the refusal and this check: the answer callback ends the
            // level directly, and an accepted offer revives just as directly.
            EXPECT_EQ(game->flowState(), State::End);
            Run(2.6);
            EXPECT_EQ(game->flowState(), State::Results);
            EXPECT_EQ(QuickplayMode::Level(*store), 0);
            game->LoadMenu(false);
            continue;
        }
        AcceptOffer();
        EXPECT_TRUE(Slot(0)->isAlive);
        EXPECT_TRUE(controller->canControl);
        EXPECT_EQ(game->flowState(), State::Fight);
        Run(5.0);  // the revive's immortality runs out
        LetHitsLand();
        Kill(0, 1);
        Run(0.55);
        EXPECT_EQ(offers, 1) << "one offer a round";
        EXPECT_EQ(game->flowState(), State::End);
        Run(2.6);
        game->LoadMenu(false);
    }
}

TEST_F(DirectorFixture, PlayerAimsAtTheNearestLivingOpponentOrTenUnitsAheadWhenAlone) {
    StartFight();
    // Puts the stickmen at z = 0, 3, 6 and 9; the last one is then moved to -2, which makes the
    // distances from the player 3, 6 and 2.
    for (int i = 0; i < 4; ++i) Slot(i)->transform().SetPosition(glm::vec3(0.0f, 1.5f, 3.0f * i));
    Slot(3)->transform().SetPosition(glm::vec3(0.0f, 1.5f, -2.0f));
    auto aimPoint = [&] { return Slot(0)->GetComponent<AimHelper>()->aimTarget->transform().position(); };
    controller->AimAtNearestTarget();
    EXPECT_EQ(aimPoint(), glm::vec3(0.0f, 1.5f, -2.0f));
    // The flag is set directly and not through damage, so the director hears of no death and the
    // round stays open while the aim is tested.
    Slot(3)->isAlive = false;
    controller->AimAtNearestTarget();
    EXPECT_EQ(aimPoint(), glm::vec3(0.0f, 1.5f, 3.0f));
    Slot(1)->isAlive = Slot(2)->isAlive = false;
    // Facing right means towards negative z, so ten units ahead of a player at z = 0 is -10;
    // facing left gives +10.
    Slot(0)->GetComponent<CharacterRotation>()->lookingRight = true;
    controller->AimAtNearestTarget();
    EXPECT_EQ(aimPoint(), glm::vec3(0.0f, 1.5f, -10.0f));
    Slot(0)->GetComponent<CharacterRotation>()->lookingRight = false;
    controller->AimAtNearestTarget();
    EXPECT_EQ(aimPoint(), glm::vec3(0.0f, 1.5f, 10.0f));
}

TEST_F(DirectorFixture, ASecondFreezeWhileOneRunsRestartsTheThreeSeconds) {
    saved.SetFreezePowerUps(2);
    StartFight();
    controller->UseFreezePowerUp();
    Run(2.0);
    // Keeps a handle to the first routine, because the second use puts its own into
    // worldFreezeCoro.
    const RoutineHandle first = controller->worldFreezeCoro;
    controller->UseFreezePowerUp();
    EXPECT_FALSE(first.Running());
    // The first freeze would have ended at 3.0 s, so a routine still running at 3.5 s must belong
    // to the second use; that one is over by 2.0 + 3.1 s.
    Run(1.5);
    EXPECT_TRUE(controller->worldFreezeCoro.Running()) << "3.5 s after the first, 1.5 s after the second";
    Run(1.6);
    EXPECT_FALSE(controller->worldFreezeCoro.Running());
    EXPECT_EQ(saved.FreezePowerUps(), 0);
}

TEST_F(DirectorScreensFixture, ReplayBuildsAFreshLevelAndMenuClearsEverything) {
    StartFight();
    LetHitsLand();
    for (int i = 1; i <= 3; ++i) Kill(i, 0);
    Run(2.6);
    CharacterInformation* old = Slot(0);
    ingame->Replay();
    EXPECT_EQ(game->flowState(), State::Countdown);
    // The old pointer is only compared, not dereferenced, since its stickman belongs to the level
    // that was replaced.
    EXPECT_NE(Slot(0), old);
    EXPECT_EQ(Slot(0)->kills, 0);
    ingame->ToMenu();
    scene.StepFixed();
    EXPECT_EQ(game->flowState(), State::Menu);
    EXPECT_EQ(Slot(0), nullptr);
    EXPECT_EQ(game->playingMap(), nullptr);
    EXPECT_FALSE(ingame->shown());
}

// A pause during the slow motion between rounds holds until the player resumes: the slow motion
// (and the old arena) waits behind it, and the rest of the second runs after the resume.
TEST_F(DirectorScreensFixture, APauseDuringTheSlowMotionHoldsUntilThePlayerResumes) {
    QuickplayMode::SetLevel(*store, 20);
    StartFight();
    LetHitsLand();
    const Map* first = game->playingMap();
    for (int i = 1; i <= 3; ++i) Kill(i, -1);
    ASSERT_EQ(game->flowState(), State::RoundChange);
    // The caption is remembered and not spelled out here; an unchanged text shows that no
    // countdown digit has replaced it.
    const std::string taunt = ingame->lbTime;
    RunReal(0.3);
    game->PauseGame();
    // Three times the length of the slow motion: if its timer ran on through the pause, the arena
    // would have changed by now.
    RunReal(3.0);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.0f) << "the end of the slow motion does not undo the pause";
    EXPECT_EQ(game->flowState(), State::RoundChange);
    EXPECT_EQ(game->playingMap(), first);
    EXPECT_EQ(ingame->lbTime, taunt) << "no countdown behind the pause";
    EXPECT_FALSE(controller->canControl);
    game->ResumeGame();
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.5f) << "back to the slow motion";
    RunReal(0.6);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.5f) << "0.3 s + 0.6 s of the second played";
    // 0.3 + 0.6 + 0.15 = 1.05 s of slow motion played, the pause not counted, so it has just
    // ended.
    RunReal(0.15);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.016666668f);
    EXPECT_NE(game->playingMap(), first);
    Run(0.85);
    EXPECT_EQ(game->flowState(), State::Countdown);
    EXPECT_EQ(ingame->lbTime, "3");
}

// Leaving a level in the slow motion between rounds, paused or not, by the menu button or a
// replay, leaves normal time and the normal physics step behind for the menu and every later level.
TEST_F(DirectorScreensFixture, LeavingALevelInTheSlowMotionRestoresTimeAndStep) {
    struct Case {
        const char* what;
        bool paused;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"menu button", false, [&] { ingame->ToMenu(); }},
        {"menu from the pause", true, [&] { ingame->ToMenu(); }},
        {"the director's menu", false, [&] { game->LoadMenu(false); }},
        {"a fresh level", false, [&] { game->StartNewGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuickplayMode::SetLevel(*store, 20);
        StartFight();
        LetHitsLand();
        for (int i = 1; i <= 3; ++i) Kill(i, -1);
        // Makes sure the slow step is in force before leaving; otherwise the checks after it would
        // pass without proving anything.
        ASSERT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.008333334f);
        if (c.paused) game->PauseGame();
        c.leave();
        EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
        EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.016666668f);
        // Longer than the slow motion itself, so a routine left over from the abandoned round
        // would have run out by now and shown itself in the time scale or the step.
        RunReal(1.5);
        EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
        EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.016666668f);
        // Some cases leave the director in a fresh level, so each pass returns to the menu before
        // the next one starts.
        game->LoadMenu(false);
    }
    StartFight();
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, 0.016666668f);
}

// Two fights side by side in one process, each scene on a store of its own: each director reads
// its own saved level, and a won level raises only its own.
TEST(DirectorStores, TwoFightsSideBySideKeepToTheirOwnSavedData) {
    // These fixtures are plain local objects that the test framework does not run. TestBody is
    // overridden because the base class leaves it pure virtual, Open and Close stand in for the
    // framework's calls to SetUp and TearDown, and the using lines make protected members
    // reachable from the test body.
    struct Fight : DirectorFixture {
        void TestBody() override {}
        void Open() { SetUp(); }
        void Close() { TearDown(); }
        using DirectorFixture::game;
        using DirectorFixture::Kill;
        using DirectorFixture::LetHitsLand;
        using DirectorFixture::Run;
        using DirectorFixture::saved;
        using DirectorFixture::StartFight;
        using DirectorFixture::store;
    };
    Fight a, b;
    // The store exists as soon as the fixture is constructed, so the level can be saved before
    // Open builds the scene and the director.
    QuickplayMode::SetLevel(*b.store, 20);
    a.Open();
    b.Open();
    a.saved.SetCoin(10);
    a.StartFight();
    b.StartFight();
    EXPECT_FLOAT_EQ(a.game->gameSession->GetLevelTarget(), 100.0f);
    EXPECT_GT(b.game->gameSession->GetLevelTarget(), 250.0f) << "level 20's target, from b's own store";
    a.LetHitsLand();
    b.LetHitsLand();
    for (int i = 1; i <= 3; ++i) a.Kill(i, 0);
    // Longer than the 2.5 s end sequence, so a reaches its results and saves level 1; b runs for
    // the same time with no kills and stays in its fight.
    a.Run(3.0);
    b.Run(3.0);
    EXPECT_EQ(a.game->flowState(), State::Results);
    EXPECT_EQ(b.game->flowState(), State::Fight);
    EXPECT_EQ(QuickplayMode::Level(*a.store), 1);
    EXPECT_EQ(QuickplayMode::Level(*b.store), 20);
    EXPECT_EQ(b.saved.Coin(), 0) << "a's coins are a's";
    b.Close();
    a.Close();
}

}  // namespace
}  // namespace lf::test
