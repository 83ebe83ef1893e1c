// Daily missions: targets and prizes, the daily draw, progress, the badge and prize collection.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/KeyWatch.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

// Runs the daily mission controller against a temporary preference store, with a settable date and
// a seeded random generator. The store carries all mission state: a mission reads and writes the
// keys of its slot, so a second controller on the same store stands for a restart of the game.
// Starting a controller compares the stored day with the clock, then draws a new set or restores
// the old one. From there tests push progress in, collect prizes, and check both the objects and
// the raw keys.
class MissionsTest : public testing::Test {
protected:
    void SetUp() override {
        // The lambda reads `today` at each call, so a test moves the calendar just by assigning
        // that field before it starts another controller.
        platform::SetClockForTests([this] { return platform::LocalDateTime{today, 8, 30, 0}; });
        Rng().Seed(11);
        scene_.SetPrefs(raw());
    }
    // The installed clock holds a pointer to this fixture, so it has to be removed before the
    // fixture is destroyed; otherwise a later clock read would go through a dangling pointer.
    void TearDown() override { platform::SetClockForTests(nullptr); }
    // A controller that has started (and so drawn or restored the day's missions).
    DailyMissionController* StartController(int slots = 3) {
        auto* c = scene_.CreateObject("missions")->AddComponent<DailyMissionController>();
        // The count has to be set before the step, because the controller draws or restores its
        // missions when it starts during StepFixed.
        c->missionCount = slots;
        scene_.StepFixed();
        return c;
    }
    // One controller with exactly these missions and targets, progress 0.
    DailyMissionController* WithMissions(std::vector<std::pair<MissionType, float>> missions) {
        // Starting with 0 slots leaves the list empty, so the missions appended below are the only
        // ones and their slot numbers match their list indexes.
        DailyMissionController* c = StartController(0);
        for (size_t i = 0; i < missions.size(); ++i) {
            c->todayMissions.emplace_back(raw(), static_cast<int>(i), missions[i].first);
            // Constructing a mission with a kind draws a random target; this overwrites it with
            // the fixed one the test needs.
            c->todayMissions.back().SetAmount(missions[i].second);
        }
        return c;
    }
    Prefs& raw() { return store_.store(); }

    platform::LocalDate today{2026, 3, 5};
    test::TempStore store_;
    PersistenData saved{store_.store()};
    // Declared last so that it is destroyed first: the scene and its components use store_, which
    // must outlive them.
    Scene scene_;
};

// Keeps slot order, so comparing two results checks which slot holds each kind as well as the set
// of kinds.
std::vector<int> KindsOf(const DailyMissionController& c) {
    std::vector<int> kinds;
    for (const Mission& m : c.todayMissions) kinds.push_back(static_cast<int>(m.type));
    return kinds;
}

TEST_F(MissionsTest, PrizeTable) {
    struct Case {
        MissionType type;
        float amount;
        int reward;
    };
    // The rows follow one rate per unit: Kill 50, Shoot 1.5, Win 150, DealDamage 0.12, Run 0.5,
    // PickUpWeapon 30, Headshot 25. For example 500 shots pay 500 x 1.5 = 750. The half cases show
    // the rounding: 1801 x 0.5 = 900.5 gives 900, while 1803 x 0.5 = 901.5 gives 902.
    const Case cases[] = {
        {MissionType::Kill, 20, 1000},      {MissionType::Kill, 18, 900},
        {MissionType::Kill, 29, 1450},      {MissionType::Shoot, 500, 750},
        {MissionType::Shoot, 400, 600},     {MissionType::Shoot, 600, 900},
        {MissionType::Win, 5, 750},         {MissionType::Win, 11, 1650},
        {MissionType::DealDamage, 7000, 840}, {MissionType::DealDamage, 6000, 720},
        {MissionType::DealDamage, 9000, 1080}, {MissionType::Run, 1800, 900},
        {MissionType::Run, 2900, 1450},     {MissionType::PickUpWeapon, 15, 450},
        {MissionType::PickUpWeapon, 30, 900}, {MissionType::Headshot, 30, 750},
        {MissionType::Headshot, 59, 1475},
        // Halves go to the even neighbour.
        {MissionType::Run, 1801, 900},      {MissionType::Run, 1803, 902},
        {MissionType::Shoot, 401, 602},     {MissionType::Shoot, 403, 604},
        // A kind outside the enum pays nothing.
        {static_cast<MissionType>(7), 100, 0}, {static_cast<MissionType>(-1), 100, 0},
        // A stored target the kind's rule cannot draw (a damaged store) reads as 0: no prize.
        {MissionType::Kill, 30, 0},         {MissionType::Kill, 17, 0},
        {MissionType::Run, 5, 0},           {MissionType::DealDamage, -7000, 0},
        {MissionType::Headshot, 1e30f, 0},
    };
    for (const Case& c : cases) {
        Mission m(raw(), 0, c.type);
        m.SetAmount(c.amount);
        EXPECT_EQ(m.Reward(), c.reward) << static_cast<int>(c.type) << " x " << c.amount;
    }
}

TEST_F(MissionsTest, DrawnTargetsCoverEachKindsRange) {
    const std::map<MissionType, std::set<float>> expected = [] {
        std::map<MissionType, std::set<float>> e;
        // The end is exclusive and the scale is applied last: span(4, 7, 100) yields 400, 500 and
        // 600. These whole numbers are exact as floats, so the sets can be compared for equality.
        auto span = [](int a, int b, int scale) {
            std::set<float> s;
            for (int i = a; i < b; ++i) s.insert(static_cast<float>(i * scale));
            return s;
        };
        e[MissionType::Kill] = span(18, 30, 1);
        e[MissionType::Shoot] = span(4, 7, 100);
        e[MissionType::Win] = span(5, 12, 1);
        e[MissionType::DealDamage] = span(6, 10, 1000);
        e[MissionType::Run] = span(18, 30, 100);
        e[MissionType::PickUpWeapon] = span(15, 31, 1);
        e[MissionType::Headshot] = span(30, 60, 1);
        return e;
    }();
    for (const auto& [kind, targets] : expected) {
        std::set<float> seen;
        // The widest range has 30 values, so 2000 draws leave practically no chance of missing
        // one, and the fixed seed keeps the outcome repeatable. Equality also rejects a target
        // outside the range.
        for (int i = 0; i < 2000; ++i) seen.insert(Mission::DrawAmount(kind));
        EXPECT_EQ(seen, targets) << static_cast<int>(kind);
    }
}

TEST_F(MissionsTest, NewMissionIsStoredAndRestoredFromItsSlot) {
    // Leftovers from an earlier mission are planted in the slot, to prove that constructing with a
    // kind resets progress and the collected mark.
    raw().SetFloat("DailyMissionProgress2", 9);
    raw().SetInt("DailyMissionCollect2", 1);
    const Mission fresh(raw(), 2, MissionType::Headshot);
    EXPECT_EQ(raw().GetInt("DailyMissionType2", -1), 6);
    EXPECT_EQ(raw().GetFloat("DailyMissionProgress2", -1), 0);
    EXPECT_EQ(raw().GetInt("DailyMissionCollect2", -1), 0);
    EXPECT_EQ(raw().GetFloat("DailyMissionAmount2", -1), fresh.Amount());
    EXPECT_EQ(fresh.PrefKeyAmount(), "DailyMissionAmount2");

    // Without a kind the constructor draws nothing and reads the slot back.
    const Mission restored(raw(), 2);
    EXPECT_EQ(restored.type, MissionType::Headshot);
    EXPECT_EQ(restored.IntType(), 6);
    EXPECT_EQ(restored.Amount(), fresh.Amount());
    EXPECT_EQ(Mission(raw(), 5).type, MissionType::Kill);  // an empty slot reads kind 0
}

TEST_F(MissionsTest, CollectedCanOnlyBeSetOnceDone) {
    // The mission can be const because its setters change the store, not the object.
    const Mission m(raw(), 0, MissionType::Kill);
    m.SetAmount(20);
    m.SetCollected(true);  // not done: nothing changes
    EXPECT_FALSE(m.Collected());
    m.SetCurrentProgress(20);
    m.SetCollected(true);
    EXPECT_TRUE(m.Collected());
    // Clearing the mark works even though the mission is done; the done check guards only setting
    // it.
    m.SetCollected(false);
    EXPECT_EQ(raw().GetInt("DailyMissionCollect0", -1), 0);
    raw().SetInt("DailyMissionCollect0", 2);  // only a stored 1 means collected
    EXPECT_FALSE(m.Collected());
}

TEST_F(MissionsTest, DescriptionsGoThroughTheWordTable) {
    LangMgr& lang = LangMgr::Instance();
    lang.init();
    lang.isCn = true;
    const Mission kill(raw(), 0, MissionType::Kill);
    kill.SetAmount(20);
    EXPECT_EQ(kill.Description(), "杀了20的敌人");
    const Mission run(raw(), 1, MissionType::Run);
    run.SetAmount(2000.5f);  // Run shows the nearest integer (half to even)
    EXPECT_EQ(run.Description(), "移动2000个单位");
    const Mission damage(raw(), 2, MissionType::DealDamage);
    damage.SetAmount(7000);
    EXPECT_EQ(damage.Description(), "7000 的伤害");
    const Mission odd(raw(), 3, MissionType::Shoot);
    odd.SetAmount(450.5f);  // other kinds show the amount as it is
    lang.isCn = false;
    EXPECT_EQ(odd.Description(), "Shoot 450.5 bullets");
    // A kind outside the enum has no text and gives an empty string.
    EXPECT_EQ(Mission(raw(), 4, static_cast<MissionType>(7)).Description(), "");
    // The language manager is shared by the whole process, so the switch made above is undone for
    // later tests.
    lang.isCn = true;
}

TEST_F(MissionsTest, FirstStartDrawsDistinctKindsAndWritesTheDay) {
    // With no day stored the result is 1970-01-01, which is earlier than the test's date and so
    // makes the first start draw.
    EXPECT_EQ(DailyMissionController::MissionDay(raw()), (platform::LocalDate{1970, 1, 1}));
    DailyMissionController* c = StartController(3);
    // The day is stored as day:month:year without zero padding.
    EXPECT_EQ(raw().GetString("MissionDay", ""), "5:3:2026");
    EXPECT_EQ(DailyMissionController::MissionDay(raw()), today);
    ASSERT_EQ(c->todayMissions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->todayMissions[static_cast<size_t>(i)].missionOrder, i);
        EXPECT_EQ(c->todayMissions[static_cast<size_t>(i)].CurrentProgress(), 0);
    }

    // Over many days every set of three has three different kinds, and every kind turns up.
    std::set<int> everSeen;
    for (int day = 6; day < 6 + 200; ++day) {
        // Months count as 28 days here, so every date exists: 6 gives 7 January and 205 gives 10
        // August 2026. Dates up to 5 March are not later than the stored day and restore the first
        // set; redraws begin at 61, which is 6 March.
        today = {2026 + day / 28 / 12, 1 + (day / 28) % 12, 1 + day % 28};
        DailyMissionController* next = StartController(3);
        const std::vector<int> kinds = KindsOf(*next);
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 3u);
        everSeen.insert(kinds.begin(), kinds.end());
    }
    EXPECT_EQ(everSeen.size(), 7u);
}

TEST_F(MissionsTest, SameDayRestoresLaterDayRedrawsEarlierDayKeeps) {
    DailyMissionController* first = StartController(3);
    // Progress is set to the mission's own target, since the kind and amount are random and
    // CollectPrize pays only for a done mission.
    first->todayMissions[1].SetCurrentProgress(first->todayMissions[1].Amount());
    first->CollectPrize(1);
    // 4 is below the smallest target of any kind (5 wins), so this mission stays open whatever was
    // drawn.
    first->todayMissions[2].SetCurrentProgress(4);
    const std::vector<int> kinds = KindsOf(*first);

    DailyMissionController* again = StartController(3);  // a second start on the same day
    EXPECT_EQ(KindsOf(*again), kinds);
    EXPECT_TRUE(again->todayMissions[1].Collected());
    EXPECT_EQ(again->todayMissions[2].CurrentProgress(), 4);

    today = {2026, 3, 1};  // the device clock went back: keep the stored set
    EXPECT_EQ(KindsOf(*StartController(3)), kinds);
    EXPECT_EQ(raw().GetString("MissionDay", ""), "5:3:2026");

    today = {2026, 3, 6};  // a later day overwrites progress and collection
    DailyMissionController* next = StartController(3);
    EXPECT_EQ(raw().GetString("MissionDay", ""), "6:3:2026");
    for (const Mission& m : next->todayMissions) {
        EXPECT_EQ(m.CurrentProgress(), 0);
        EXPECT_FALSE(m.Collected());
    }
}

TEST_F(MissionsTest, SlotCountLimits) {
    EXPECT_TRUE(StartController(0)->todayMissions.empty());
    // Each size needs a later date, because a start on the stored day restores instead of drawing.
    today = {2026, 3, 6};
    std::vector<int> all = KindsOf(*StartController(7));
    // The draw order is random; once sorted, the list must hold each of the seven kinds exactly
    // once.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    today = {2026, 3, 7};
    EXPECT_EQ(StartController(9)->todayMissions.size(), 7u);  // no kind is left for more
}

TEST_F(MissionsTest, DamagedMissionDayDrawsAFreshSet) {
    for (const char* stored : {"5:3", "x:3:2026", "31:2:2026", "", "5:3:2026x"}) {
        raw().SetString("MissionDay", stored);
        EXPECT_EQ(DailyMissionController::MissionDay(raw()), (platform::LocalDate{1970, 1, 1})) << stored;
    }
    // An unreadable day counts as 1970-01-01, so today is later and the start draws and rewrites
    // the key.
    raw().SetString("MissionDay", "5:3");
    StartController(3);
    EXPECT_EQ(raw().GetString("MissionDay", ""), "5:3:2026");
}

TEST_F(MissionsTest, ProgressFeedsTheFirstOpenMissionAndStopsAtTheTarget) {
    DailyMissionController* c = WithMissions({{MissionType::Kill, 20}, {MissionType::DealDamage, 6000}});
    for (int i = 0; i < 20; ++i) c->AddMissionProgress(MissionType::Kill, 1);
    EXPECT_TRUE(c->todayMissions[0].IsDone());
    EXPECT_EQ(c->todayMissions[0].Reward(), 1000);
    c->AddMissionProgress(MissionType::Kill, 1);  // the 21st kill adds nothing
    EXPECT_EQ(c->todayMissions[0].CurrentProgress(), 20);

    // 5990 leaves the mission open below 6000, so the next 100 is added in full and gives 6090.
    // The mission is then done, and the third addition is dropped.
    c->AddMissionProgress(MissionType::DealDamage, 5990);
    c->AddMissionProgress(MissionType::DealDamage, 100);  // the last addition may pass the target
    c->AddMissionProgress(MissionType::DealDamage, 100);
    EXPECT_EQ(c->todayMissions[1].CurrentProgress(), 6090);

    c->AddMissionProgress(MissionType::Headshot, 1);  // no such mission today
    c->AddMissionProgress(MissionType::Kill, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(c->todayMissions[0].CurrentProgress(), 20);
}

TEST_F(MissionsTest, RunProgressesInFractions) {
    DailyMissionController* c = WithMissions({{MissionType::Run, 1800}});
    const float hipSpeed = 5;  // units per second
    // One step is 5 / 250 = 0.02 units, so the first call and the 49 in the loop add up to 1.0.
    c->AddMissionProgress(MissionType::Run, hipSpeed / 250);
    EXPECT_FLOAT_EQ(c->todayMissions[0].CurrentProgress(), 0.02f);
    for (int frame = 1; frame < 50; ++frame) c->AddMissionProgress(MissionType::Run, hipSpeed / 250);
    // The tolerance covers the rounding error that builds up over 50 float additions.
    EXPECT_NEAR(c->todayMissions[0].CurrentProgress(), 1.0f, 1e-5f);
}

TEST_F(MissionsTest, PrizesArePaidOnceAndOnlyWhenDone) {
    DailyMissionController* c = WithMissions({{MissionType::Kill, 20}, {MissionType::Shoot, 500}});
    saved.SetCoin(100);
    std::vector<int> coinEvents;
    KeyWatch coinWatch;
    // Watching starts after the balance is set to 100, so only payments are recorded. The callback
    // reads the balance back, which shows that the new value is already stored when watchers are
    // told.
    coinWatch.Watch(raw(), PersistenData::kCoinKey, [&] { coinEvents.push_back(saved.Coin()); });

    EXPECT_FALSE(c->CollectPrize(1));  // not done: nothing paid, nothing marked
    EXPECT_EQ(saved.Coin(), 100);
    EXPECT_FALSE(c->CollectPrize(2));  // no such slot
    EXPECT_FALSE(c->CollectPrize(-1));

    c->todayMissions[0].SetCurrentProgress(20);
    EXPECT_TRUE(c->CollectPrize(0));
    // 100 held plus 20 kills x 50 = 1100.
    EXPECT_EQ(saved.Coin(), 1100);
    EXPECT_TRUE(c->todayMissions[0].Collected());
    EXPECT_FALSE(c->CollectPrize(0));  // already collected
    EXPECT_EQ(saved.Coin(), 1100);
    // A single event means the refused calls did not write the coin key at all, not even with an
    // unchanged value.
    EXPECT_EQ(coinEvents, std::vector<int>{1100});
}

TEST_F(MissionsTest, BadgeShowsWhileAPrizeWaits) {
    DailyMissionController* c = WithMissions({{MissionType::Kill, 20}, {MissionType::Win, 5}});
    std::vector<bool> shown;
    c->badge.Add([&](bool on) { shown.push_back(on); });

    c->CheckMissions();
    c->todayMissions[0].SetCurrentProgress(20);
    c->todayMissions[1].SetCurrentProgress(5);
    c->CheckMissions();
    EXPECT_TRUE(c->badgeShown());
    c->CollectPrize(0);  // one prize still waits
    c->CollectPrize(1);  // the last one: hidden
    // In order: the first check finds nothing done, the second finds two prizes, collecting slot 0
    // leaves one waiting, and collecting slot 1 leaves none. CollectPrize therefore raises the
    // badge event itself, and setting progress directly does not.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(c->badgeShown());

    // With no missions, a check raises no event at all, not even a false one.
    DailyMissionController* none = StartController(0);
    bool called = false;
    none->badge.Add([&](bool) { called = true; });
    none->CheckMissions();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lf
