// The daily reward across calendar days (with the test clock), its double collection through a
// watched video, collection once; the daily mission rows and their collect button; the coin counter.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/progress/Mission.h"
#include "game/ui/DailyMissionUI.h"
#include "game/ui/DirectorView.h"
#include "game/ui/MenuVisualEffectController.h"
#include "game/ui/ShopCoinUI.h"
#include "tests/game/shop/ShopFixture.h"

namespace lf::test {
namespace {

using platform::LocalDate;

// Drives the daily reward card, the mission rows and the coin counter on a whole built menu, and
// checks the widgets against the saved data. Each test starts from a fresh store on a clock fixed
// at 5 March 2026. A test changes the saved data or the date, then asks for the card again,
// presses a button or calls the screen's method directly. Time passes only in the frames run by
// StepFixed, Run and Click, so animations and video answers need frames before they can be
// checked.
class DailyRewardTest : public ShopFixture {
protected:
    std::string DayText(size_t i) const { return reward->rewardItems.at(i).lbDay->text(); }
    std::string AmountText(size_t i) const { return reward->rewardItems.at(i).lbAmount->text(); }
    std::string Back(size_t i) const { return reward->rewardItems.at(i).spriteBG->spriteName(); }
    int Reward(int day) const { return reward->rewards.at(static_cast<size_t>(day)); }
};

TEST_F(DailyRewardTest, FirstStartOffersDayOneWithTheMenuAndItIsCollectedOnce) {
    // The progress is the index of the last day collected, and -1 means none; collecting the first
    // day makes it 0.
    EXPECT_EQ(saved.DailyRewardProgress(), -1);
    ASSERT_TRUE(Visible("PanelDailyReward")) << "the menu at start offers it";
    EXPECT_EQ(reward->rewardDay, 0);
    EXPECT_EQ(DayText(0), "Today");
    EXPECT_EQ(AmountText(0), "+" + std::to_string(Reward(0)));
    EXPECT_EQ(reward->rewardItems[0].lbDay->color(), Rgba8(255, 234, 0));
    EXPECT_EQ(Back(0), "khung_nho_chon");
    EXPECT_EQ(DayText(1), "Day 2");
    EXPECT_EQ(reward->rewardItems[1].lbAmount->color(), Color(1.0f));
    EXPECT_EQ(Back(1), "khung-1");

    saved.SetCoin(10);
    Run(2.0);  // the entrance animation in real time
    Click("BtnCollectReward");
    EXPECT_EQ(saved.Coin(), 10 + Reward(0));
    EXPECT_EQ(saved.DailyRewardProgress(), 0);
    EXPECT_EQ(saved.DailyRewardDay(), (LocalDate{2026, 3, 5}));
    EXPECT_FALSE(Visible("PanelDailyReward"));
    // The panel is gone, so no press could do this; the direct call checks that Collect itself
    // refuses a day already recorded.
    reward->Collect();
    EXPECT_EQ(saved.Coin(), 10 + Reward(0)) << "collected once";
    EXPECT_FALSE(reward->CheckToShowDailyReward()) << "not twice on one calendar day";
    game->LoadMenu(false);
    EXPECT_FALSE(Visible("PanelDailyReward"));
}

TEST_F(DailyRewardTest, DaysFollowTheLastCollectionAcrossDatesAndTheCycleStartsAgainAfterItsEnd) {
    reward->Collect();  // day 1 on 5 March
    SetToday({2026, 3, 6});
    ASSERT_TRUE(reward->CheckToShowDailyReward());
    EXPECT_EQ(reward->rewardDay, 1);
    EXPECT_EQ(DayText(0), "Day 1");
    EXPECT_EQ(AmountText(0), "Rewarded ");
    EXPECT_EQ(reward->rewardItems[0].lbAmount->color(), Rgba8(115, 110, 80));
    EXPECT_EQ(DayText(1), "Today");
    // Close withdraws the offer without touching the record. The progress stays 0, so the next
    // menu offers index 1 again.
    reward->Close();
    EXPECT_EQ(saved.DailyRewardProgress(), 0) << "closing saves nothing";
    game->LoadMenu(false);
    EXPECT_TRUE(reward->offered()) << "offered again at the next menu";
    EXPECT_EQ(reward->rewardDay, 1);

    SetToday({2026, 4, 20});  // days missed do not reset the cycle
    reward->Close();
    ASSERT_TRUE(reward->CheckToShowDailyReward());
    // The last record is index 0 on 5 March. 46 days later the offer is still 0 + 1 = 1, not an
    // index counted from the dates.
    EXPECT_EQ(reward->rewardDay, 1);
    reward->Collect();

    const int last = reward->dayCount() - 1;
    // Writes the last index straight into the record rather than collecting day by day. The next
    // date is later, so a reward is due, and last + 1 would lie past the table, so the offer wraps
    // to 0.
    saved.SaveRewardProgress(last);
    SetToday({2026, 4, 21});
    ASSERT_TRUE(reward->CheckToShowDailyReward());
    EXPECT_EQ(reward->rewardDay, 0) << "after the last day: day 1 again";
    EXPECT_EQ(DayText(0), "Today");
    for (int i = 1; i <= last; ++i) {
        EXPECT_EQ(DayText(static_cast<size_t>(i)), "Day " + std::to_string(i + 1));
        EXPECT_EQ(reward->rewardItems[static_cast<size_t>(i)].lbDay->color(), Color(1.0f));
    }

    // A clock set back (an earlier date than the record) offers nothing.
    reward->Collect();
    SetToday({2026, 1, 1});
    EXPECT_FALSE(reward->CheckToShowDailyReward());
}

TEST_F(DailyRewardTest, DoubleCollectionPaysTwiceAfterAWatchedVideoAndSavesTheSameDay) {
    saved.SetCoin(0);
    ads->answer = StandInRewardedVideo::Answer::Decline;
    Run(2.0);
    Click("BtnCollectX2");
    EXPECT_TRUE(reward->videoPending());
    // The video's answer is still due. If a single collection passed here, the day could be paid
    // once now and doubled afterwards.
    reward->Collect();
    EXPECT_EQ(saved.Coin(), 0) << "no single collection while the video plays";
    Run(2.5);
    EXPECT_EQ(saved.Coin(), 0) << "no video, no coins";
    EXPECT_TRUE(reward->offered());
    EXPECT_EQ(saved.DailyRewardProgress(), -1);

    ads->answer = StandInRewardedVideo::Answer::Watch;
    reward->CollectX2();
    // The second press comes while the first video is pending and must not start another. The
    // declined video counted 1, so the total is 2; without the guard it would be 3.
    reward->CollectX2();
    Run(2.5);
    EXPECT_EQ(ads->shown, 2) << "one video per press until it answers";
    EXPECT_EQ(saved.Coin(), 2 * Reward(0));
    EXPECT_EQ(saved.DailyRewardProgress(), 0);
    EXPECT_FALSE(Visible("PanelDailyReward"));

    ads->ready = false;  // no video loaded: no double button
    SetToday({2026, 3, 6});
    ASSERT_TRUE(reward->CheckToShowDailyReward());
    EXPECT_FALSE(Visible("BtnCollectX2"));
    EXPECT_TRUE(Visible("BtnCollectReward"));
}

TEST_F(DailyRewardTest, NoCycleOrADamagedRecordOffersSafely) {
    reward->Close();
    // Taken at its word, -7 + 1 would give index -6, outside the reward table. The offer falls
    // back to index 0 instead.
    saved.SaveRewardProgress(-7);  // a record that is not a day of the cycle
    SetToday({2026, 3, 6});
    ASSERT_TRUE(reward->CheckToShowDailyReward());
    EXPECT_EQ(reward->rewardDay, 0);
    reward->Close();
    // With an empty table there is no amount to read for day 0, so Show must offer nothing and
    // Collect must leave the record alone.
    reward->rewards.clear();
    reward->Show(0);
    EXPECT_FALSE(reward->offered());
    reward->Collect();
    EXPECT_EQ(saved.DailyRewardProgress(), -1) << "the damaged record still reads as none";
}

class DailyMissionTest : public ShopFixture {
protected:
    DailyMissionUI* ui() const { return shopScreens.missions; }
    DailyMissionRow& Row(size_t i) const { return ui()->items.at(i); }
};

TEST_F(DailyMissionTest, RowsShowProgressCollectOnceAndTheCollectedState) {
    ASSERT_EQ(missions->todayMissions.size(), 3u);
    // Fixed mission types replace the day's own three, so each row below has a known state. The
    // references are taken after this assignment, because replacing the list could leave earlier
    // ones dangling.
    missions->todayMissions = {Mission(*store, 0, MissionType::Win), Mission(*store, 1, MissionType::Kill),
                               Mission(*store, 2, MissionType::PickUpWeapon)};
    const Mission& half = missions->todayMissions[0];
    half.SetAmount(5.0f);
    half.SetCurrentProgress(2.5f);
    const Mission& done = missions->todayMissions[1];
    done.SetAmount(18.0f);
    done.SetCurrentProgress(18.0f);
    const Mission& taken = missions->todayMissions[2];
    taken.SetAmount(15.0f);
    taken.SetCurrentProgress(15.0f);
    taken.SetCollected(true);

    reward->Close();
    scene.StepFixed();
    Click("BtnDailyMission");
    ASSERT_TRUE(Visible("PanelDailyMission"));
    EXPECT_EQ(Row(0).missionProgress->text(), "[FF0000FF]2[-][ffffff]/5[-]") << "2.5 rounds to the even 2";
    EXPECT_FALSE(Row(0).clickable());
    EXPECT_EQ(Row(0).missionDesc->text(), half.Description());
    EXPECT_EQ(Row(0).missionReward->text(), std::to_string(half.Reward()));
    EXPECT_EQ(Row(0).sprMission->spriteName(), "mission" + std::to_string(half.IntType()));
    EXPECT_EQ(Row(1).missionProgress->text(), "Collect Reward");
    EXPECT_EQ(Row(1).missionProgress->color(), Rgba8(255, 234, 0));
    EXPECT_TRUE(Row(1).clickable());
    EXPECT_EQ(Row(2).missionProgress->text(), "Collected");
    EXPECT_FALSE(Row(2).clickable());

    saved.SetCoin(100);
    // The row is not clickable, so the method is called directly to check that collecting tests
    // the progress itself: 2.5 of 5 is not enough.
    Row(0).CollectPrize();
    EXPECT_EQ(saved.Coin(), 100) << "an unfinished mission pays nothing";
    EXPECT_EQ(Row(0).missionProgress->text(), "[FF0000FF]2[-][ffffff]/5[-]");
    Click(Row(1).sprButton.Get());
    EXPECT_EQ(saved.Coin(), 100 + done.Reward());
    EXPECT_EQ(Row(1).missionProgress->text(), "Collected");
    EXPECT_EQ(Row(1).missionProgress->color(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(Row(1).clickable());
    Row(1).CollectPrize();
    EXPECT_EQ(saved.Coin(), 100 + done.Reward()) << "paid once";

    Click("BtnCloseMissions");
    EXPECT_FALSE(Visible("PanelDailyMission"));
    EXPECT_TRUE(Visible("BtnPlay"));
}

TEST_F(DailyMissionTest, ScreensOverTheMenuSilenceItsDemoAndTheBadgePopsWhileAPrizeWaits) {
    const MenuVisualEffectController& demo = *screens.visualEffect;
    EXPECT_FALSE(demo.CanPlaySound()) << "the first start's daily reward card covers the menu";
    reward->Close();
    scene.StepFixed();
    EXPECT_TRUE(demo.CanPlaySound());
    const std::pair<const char*, const char*> screensOverMenu[] = {
        {"BtnShop", "BtnCloseShop"}, {"BtnDailyMission", "BtnCloseMissions"}, {"BtnSettings", "BtnClose"}};
    // The day's reward was closed, not collected, so returning to the menu offers it again. Its
    // card would keep the demo silent, which is why it is closed before the sound is checked.
    for (const auto& [open, close] : screensOverMenu) {
        Click(open);
        EXPECT_FALSE(demo.CanPlaySound()) << open;
        Click(close);
        reward->Close();  // offered again with the menu
        scene.StepFixed();
        EXPECT_TRUE(demo.CanPlaySound()) << close;
    }

    Widget* badge = Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf());
    const Mission& done = missions->todayMissions[0];
    done.SetCurrentProgress(done.Amount());
    missions->CheckMissions();
    // One frame alone, so that the badge is caught while still small. Half a second later it must
    // stand at full size.
    scene.StepFixed();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_LT(badge->localScale().x, 0.5f) << "it pops from small";
    Run(0.5);
    EXPECT_FLOAT_EQ(badge->localScale().x, 1.0f);
    missions->CollectPrize(0);
    EXPECT_FALSE(badge->activeSelf()) << "nothing left waiting";
}

class CoinCounterTest : public ShopFixture {
protected:
    ShopCoinUI* coin() const { return shopScreens.coin; }
    // Frames until the counter shows the balance, checking each step.
    std::vector<int> Steps() {
        std::vector<int> seen;
        // The limit of 100 frames ends the loop if the counter never reaches the balance; the
        // caller's check then fails instead of the test hanging. A counter already at the balance
        // gives an empty list.
        for (int i = 0; i < 100 && coin()->currentCoinShow != saved.Coin(); ++i) {
            scene.StepFixed();
            seen.push_back(coin()->currentCoinShow);
        }
        return seen;
    }
};

TEST_F(CoinCounterTest, ChangesCountOverAboutFifteenFramesAndStopExactly) {
    saved.SetCoin(1000);
    Steps();
    ASSERT_EQ(coin()->currentCoinShow, 1000);

    saved.SetCoin(1030);
    std::vector<int> up = Steps();
    // The step is set once from the whole difference: 30 / 15 = 2, giving 1002, 1004 and so on to
    // 1030 in 15 frames. Taken anew each frame it would fall to 28 / 15 = 1 and need more frames.
    ASSERT_EQ(up.size(), 15u);
    for (size_t i = 0; i < up.size(); ++i) EXPECT_EQ(up[i], 1000 + 2 * static_cast<int>(i + 1));

    saved.SetCoin(930);
    // The difference of 100 gives a step of 100 / 15 = 6 in whole numbers. Sixteen steps reach
    // 934, and a full seventeenth would pass the balance at 928, so it stops at 930.
    std::vector<int> down = Steps();
    ASSERT_EQ(down.size(), 17u);  // 16 steps of 6, then the last 4
    EXPECT_EQ(down[0], 1024);
    EXPECT_EQ(down.back(), 930);
    EXPECT_EQ(coin()->lbCoin->text(), "930");

    saved.SetCoin(937);  // fewer than fifteen: one coin a frame rather than never
    EXPECT_EQ(Steps().size(), 7u);
    EXPECT_EQ(coin()->lbCoin->text(), "937");
}

TEST_F(CoinCounterTest, TheDirectorShowsTheCounterInTheMenuAndHidesItInPlay) {
    Widget* counter = coin()->coinTopRight.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(Visible(counter));
    DirectorView::Of(*game)->menuSide.showCoinTopRight(false);
    EXPECT_FALSE(Visible(counter));
    // hideMenu has to leave the counter as it stands, so the counter is switched on again first;
    // the last check needs it visible beforehand.
    DirectorView::Of(*game)->menuSide.showCoinTopRight(true);
    DirectorView::Of(*game)->menuSide.hideMenu();
    EXPECT_TRUE(Visible(counter)) << "also over the results, with the menu hidden";
}

}  // namespace
}  // namespace lf::test
