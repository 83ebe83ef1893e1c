// The results' coin arithmetic, the video multiplier and the revive countdown.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>

#include "engine/platform/OpenLink.h"
#include "game/progress/PersistenData.h"
#include "game/services/KivSO.h"
#include "tests/game/ui/DirectorScreensFixture.h"

namespace lf::test {
namespace {

class ResultsTest : public DirectorScreensFixture {
protected:
    // Puts known figures on the player's fighter. They are written after the load, so whatever the
    // load leaves in slot 0 cannot affect the payout.
    void Stats(int kills, float damage, int headShots) {
        game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        Slot(0)->kills = kills;
        Slot(0)->damage = damage;
        Slot(0)->headShots = headShots;
    }
};

TEST_F(ResultsTest, WonAndLostLevelsPayTheirRowsAsWorkedOut) {
    struct Case {
        int level;
        bool win;
        int kills;
        float damage;
        int headShots;
        int total;
        const char* levelCoin;
    };
    // The totals follow 25 x (level + 1) for a win, plus 100 a kill, half a coin per point of
    // damage and 20 a head shot, each of these three times 1.01^level and halved on a loss. At
    // level 4 the power is 1.0406, so three kills pay 312 and a head shot 20.8, rounded to 21;
    // lost, the head shot is 10.4, so 10. At level 44 the damage row is about 510.50, right at a
    // rounding edge, so the power's last digits decide the coin.
    const Case cases[] = {
        {4, true, 3, 250.0f, 1, 588, "125"},  // 125 + 312 + 130 + 21
        {4, false, 3, 250.0f, 1, 231, "0"},   // 0 + 156 + 65 + 10: halved before rounding
        {0, true, 0, 0.0f, 0, 25, "25"},
        // 1.01^44 taken in single precision, as the level target's power is: 329.5 x 1.5477 pays
        // 510 (a double-precision power would pay 511).
        {44, true, 0, 659.0f, 0, 1125 + 510, "1125"},
        {3, false, 0, 0.0f, 0, 0, "0"},  // nothing earned
    };
    for (const Case& c : cases) {
        Stats(c.kills, c.damage, c.headShots);
        // Starting from 1000 rather than 0 shows that the payout is added to the balance and does
        // not replace it.
        saved.SetCoin(1000);
        ingame->ShowGameStats(Slot(0), c.level, c.win);
        EXPECT_EQ(ingame->currentCoinEarned, c.total) << c.level << " " << c.win;
        EXPECT_EQ(ingame->lbLevelCoin, c.levelCoin);
        EXPECT_EQ(saved.Coin(), 1000 + c.total) << "paid at once";
        EXPECT_EQ(ingame->lbTotalCoin, fmt::format("+{}", c.total));
        EXPECT_FLOAT_EQ(ingame->levelRowColor.a, c.win ? 1.0f : 0.5f);
        EXPECT_EQ(ingame->levelRowShown, c.win) << "a lost level shows no level row";
        EXPECT_EQ(ingame->x2CoinButtonShown, c.total > 0) << "no video offer to multiply nothing";
        EXPECT_EQ(ingame->lbWinOrLose, c.win ? "You Win" : "You Lose");
        EXPECT_EQ(ingame->winOrLoseColor, c.win ? Rgba8(255, 234, 0) : Rgba8(200, 200, 200));
    }
    // The text comes from the last case in the table, which has no kills.
    EXPECT_EQ(ingame->lbMissionKill, "Last hit 0 enemies");
}

// Rows grow with 1.01^level: at levels far past play (and at any level the store can hold) each
// row is a whole number of coins from 0 up, at most the largest int, never wrapped.
TEST_F(ResultsTest, RowsStayInRangeAtAnyLevel) {
    // The levels sit around different limits. At 1600 three kills are worth about 2.5 billion,
    // past the largest int. At 9000 the power itself no longer fits a float. At 85899345 the level
    // row, 25 x 85899346 = 2147483650, is 3 too large for an int. The last value is one below the
    // top, so level + 1 still fits.
    for (const int level : {1600, 1725, 9000, 100000, 85899345, std::numeric_limits<int>::max() - 1}) {
        for (const bool win : {true, false}) {
            Stats(3, 250.0f, 1);
            ingame->ShowGameStats(Slot(0), level, win);
            for (const std::string* row : {&ingame->lbLevelCoin, &ingame->lbKillCoin, &ingame->lbDamageCoin,
                                           &ingame->lbHeadShotCoin}) {
                // Rows are text, so they are read back as long long: a row past the int range then
                // fails the comparison below, and text that is not a number throws.
                const long long coins = std::stoll(*row);
                EXPECT_GE(coins, 0) << level << " " << win << " " << *row;
                EXPECT_LE(coins, std::numeric_limits<int>::max()) << level;
            }
            EXPECT_GE(ingame->currentCoinEarned, 0) << level;
        }
    }
    // In single precision 1.01^100000 is infinite, and zero times infinity is not a number, so a
    // row with nothing earned has to come out as 0 by itself.
    Stats(0, 0.0f, 0);
    ingame->ShowGameStats(Slot(0), 100000, false);
    EXPECT_EQ(ingame->lbKillCoin, "0") << "nothing earned pays nothing, however high the level";
    EXPECT_EQ(ingame->lbDamageCoin, "0");
}

TEST_F(ResultsTest, MultiplierStaysWithinFourToTenAndTheVideoPaysOnceThenHidesItsButton) {
    Stats(1, 0.0f, 0);
    // Both bounds start at the opposite end, so each has to be reached by a real draw. With seven
    // even chances, 300 draws miss a given value about once in 10^20 runs.
    int low = 10, high = 4;
    for (int i = 0; i < 300; ++i) {
        ingame->ShowGameStats(Slot(0), 0, true);
        low = std::min(low, ingame->currentMultiplier);
        high = std::max(high, ingame->currentMultiplier);
    }
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 10);
    EXPECT_TRUE(ingame->x2CoinButtonShown);
    // Clears the 300 payouts made by the loop, so the balance below is the video's payment alone:
    // 25 + 100 = 125 earned, times the last multiplier drawn.
    saved.SetCoin(0);
    ingame->GetMoreCoinEndgame();
    Run(2.1);
    EXPECT_EQ(saved.Coin(), ingame->currentCoinEarned * ingame->currentMultiplier);
    EXPECT_FALSE(ingame->x2CoinButtonShown);
    ads->ready = false;
    ingame->ShowGameStats(Slot(0), 0, true);
    EXPECT_FALSE(ingame->x2CoinButtonShown) << "no video ready: no button";
}

// Earnings near the largest balance, and a payout whose video multiple passes the largest int,
// stop at the largest balance: a balance never wraps to about -2.1 billion.
TEST_F(ResultsTest, EarningsNearTheLargestBalanceSaturate) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Stats(3, 250.0f, 1);
    // Only 100 coins of room are left, so 588 would overshoot by 488. The video's multiple then
    // lands on a balance that is already full.
    saved.SetCoin(kTop - 100);
    ingame->ShowGameStats(Slot(0), 4, true);  // pays 588
    EXPECT_EQ(saved.Coin(), kTop);
    ingame->GetMoreCoinEndgame();
    Run(2.1);
    EXPECT_EQ(saved.Coin(), kTop);

    saved.SetCoin(0);
    // The fields are set by hand to make the product itself, about 7.2 billion, pass the int range
    // before it is added to any balance.
    ingame->currentCoinEarned = kTop / 3;
    ingame->currentMultiplier = 10;
    ingame->GetMoreCoinEndgame();
    Run(2.1);
    EXPECT_EQ(saved.Coin(), kTop);
}

TEST_F(ResultsTest, TheRatePromptComesOnceOverTheResultsOfAWonLevelFromTheThirdOn) {
    // The cases share one store and run in order: the fourth leaves the prompt owed, the fifth
    // uses it up and the sixth relies on that. Levels count from 0, so 2 is the third.
    struct Case {
        int level;
        bool win;
        bool leaveAt;  // the player leaves the results before the prompt is due
        bool prompt;
    } cases[] = {
        {0, true, false, false},  // too early in the game
        {1, true, false, false},
        {2, false, false, false},  // not after a loss
        {2, true, true, false},    // the results were left first: still owed
        {2, true, false, true},
        {5, true, false, false},  // once ever
    };
    for (const Case& c : cases) {
        game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        ingame->ShowPostGame(c.level, c.win);
        EXPECT_FALSE(ingame->rateDialogShown) << "hidden while the results come in";
        // Stops 0.1 s short of the delay; the 0.2 s further down ends 0.1 s past it.
        RunReal(IngameUI::kRatePromptDelay - 0.1);
        EXPECT_FALSE(ingame->rateDialogShown);
        if (c.leaveAt) ingame->ToMenu();
        RunReal(0.2);
        EXPECT_EQ(ingame->rateDialogShown, c.prompt) << c.level << " " << c.win;
        ingame->CloseRateDialog();
        if (!c.leaveAt) ingame->ToMenu();
    }
    // With no rating stored, the sixth case's silence comes from the prompt having been shown
    // before.
    EXPECT_EQ(store->GetInt("PlayerRate", 0), 0) << "closing it is no rating";
}

TEST_F(ResultsTest, RatingOpensTheStorePageOnceRatedThePromptNeverComes) {
    std::vector<std::vector<std::string>> opened;
    // The spawner is global and this one writes to a local vector, so it is taken out again at the
    // end of the test. Returning true reports the link as opened.
    platform::SetLinkSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    KivSO* so = scene.CreateObject("Share")->AddComponent<KivSO>();
    so->url = "market://details?id=com.limbfall.game";
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    IngameUI::RateTheGame(scene);  // the settings' rate button
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].back(), platform::DesktopLinkFor(so->url));
    EXPECT_EQ(store->GetInt("PlayerRate", 0), 1);
    ingame->ShowPostGame(3, true);
    RunReal(IngameUI::kRatePromptDelay + 0.5);
    EXPECT_FALSE(ingame->rateDialogShown) << "already rated";

    // Wiping the rating makes the prompt due again; it has not been shown yet in this store, so
    // the once-ever rule does not hold it back.
    store->SetInt("PlayerRate", 0);
    ingame->ShowPostGame(3, true);
    RunReal(IngameUI::kRatePromptDelay + 0.1);
    ASSERT_TRUE(ingame->rateDialogShown);
    ingame->RateNow();
    EXPECT_FALSE(ingame->rateDialogShown);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(store->GetInt("PlayerRate", 0), 1);
    platform::SetLinkSpawner(nullptr);
}

TEST_F(ResultsTest, TheStickmenAreNamedInTheWordTablesLanguage) {
    // The language is set before the load because the names are filled in as the level starts;
    // Replay fills them again after the switch back.
    LangMgr::Instance().isCn = true;
    game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    EXPECT_EQ(ingame->names, (std::array<std::string, 4>{"你", "敌人2", "敌人3", "敌人4"}));
    LangMgr::Instance().isCn = false;
    ingame->Replay();
    EXPECT_EQ(ingame->names, (std::array<std::string, 4>{"You", "Enemy 2", "Enemy 3", "Enemy 4"}));
}

TEST_F(ResultsTest, PowerUpCountsHideEmptyButtonsAndShowRestockedOnes) {
    saved.SetHealPowerUps(2);
    saved.SetImmoPowerUps(0);
    saved.SetFreezePowerUps(1);
    ingame->ShowPowerUpCount();
    EXPECT_TRUE(ingame->powerUpButtonShown[0]);
    EXPECT_EQ(ingame->lbPowerUpCount[0], "x2");
    EXPECT_FALSE(ingame->powerUpButtonShown[1]);
    // The new count reaches the button through the second ShowPowerUpCount call. Index 0 is the
    // heal count and index 1 the immo count.
    saved.SetImmoPowerUps(5);
    ingame->ShowPowerUpCount();
    EXPECT_TRUE(ingame->powerUpButtonShown[1]);
    EXPECT_EQ(ingame->lbPowerUpCount[1], "x5");
}

TEST_F(ResultsTest, ReviveCountdownShowsNoThanksFromFiveSecondsAndDeclinesItselfAtZero) {
    int done = 0, failed = 0;
    auto onDone = std::make_shared<CallbackList>();
    onDone->Add([&] { ++done; });
    auto onFail = std::make_shared<CallbackList>();
    onFail->Add([&] { ++failed; });
    revive->ShowPanel(onDone, onFail);
    // One step of 1/60 s takes the 10 s countdown to 9.983, shown cut down to 9.
    scene.StepFixed();
    EXPECT_EQ(revive->lbTimeCount, "9");
    EXPECT_EQ(revive->sprBarWidth, 359);  // 9.983 x 36 = 359.4
    // With the step above this is about 4.92 s in, just over five seconds left; the next 0.1 s
    // crosses that mark, and the last 5.1 s runs past zero.
    Run(4.9);
    EXPECT_FALSE(revive->nothanksbuttonShown);
    Run(0.1);
    EXPECT_TRUE(revive->nothanksbuttonShown);
    Run(5.1);
    // The failure list runs once, although the clock is carried on beyond zero.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(revive->panelShown);
    EXPECT_FALSE(revive->counting);
}

TEST_F(ResultsTest, VideoButtonStopsTheCountdownWithThePanelUpAndRunsOneList) {
    int done = 0, failed = 0;
    auto onDone = std::make_shared<CallbackList>();
    onDone->Add([&] { ++done; });
    auto onFail = std::make_shared<CallbackList>();
    onFail->Add([&] { ++failed; });
    revive->ShowPanel(onDone, onFail);
    Run(1.0);
    revive->WatchAdsToRevive();
    // Taken right after the request, so the comparison a second later shows that the clock stands
    // still while the video is pending.
    const float left = revive->timeToCount;
    Run(1.0);
    EXPECT_TRUE(revive->panelShown);
    EXPECT_FLOAT_EQ(revive->timeToCount, left);
    // Brings the wait to 2.1 s, past the video's answer: the success list runs once and the
    // failure list not at all.
    Run(1.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace lf::test
