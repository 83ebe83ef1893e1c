// The quick-play session: level figures, points and the arena rotation.
#include "game/flow/QuickplayMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/flow/Map.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

// Drives a QuickplayMode against a temporary Prefs store and arenas built as Map components in a
// scene. The level and the last played group live in the store, while the points, the group order
// and the current arena live in the session object. ResetSessionData opens a level by clearing the
// points and choosing an arena, then NextMap moves on from there, so the rotation tests call them
// in that order.
class QuickplayTest : public testing::Test {
protected:
    // Seeding before each test keeps its draws from Rng() independent of the tests that ran
    // earlier.
    void SetUp() override { Rng().Seed(5); }
    // Arena templates with these (id, backgroundID) pairs, in order.
    std::vector<Map*> Pool(std::vector<std::pair<int, int>> arenas) {
        std::vector<Map*> pool;
        for (auto [id, background] : arenas) {
            Map* m = scene_.CreateObject("arena")->AddComponent<Map>();
            m->id = id;
            // Tests that use GroupOf need a background equal to id / 10, such as arena 21 with
            // background 2.
            m->backgroundID = background;
            pool.push_back(m);
        }
        return pool;
    }
    // The group of an arena id in these tests: id / 10.
    static int GroupOf(int id) { return id / 10; }

    test::TempStore store_;
    // Takes its address from store_, so it has to be declared after it: members initialise in
    // declaration order.
    Prefs* const store = &store_.store();
    Scene scene_;
};

TEST_F(QuickplayTest, LevelFigures) {
    QuickplayMode s(*store, Pool({{0, 0}}));
    struct Case {
        int level;
        float target;
        float enemyHealth;
    };
    // Both figures compound from 100, the target by 5% a level and the health by 1%: level 10
    // gives 100 x 1.05^10 = 162.889 and 100 x 1.01^10 = 110.462.
    const Case cases[] = {{0, 100, 100}, {1, 105, 101}, {10, 162.889f, 110.462f}, {20, 265.330f, 122.019f}};
    for (const Case& c : cases) {
        // The session already exists here, so the getters must read the stored level on each call
        // rather than keep the one from construction.
        QuickplayMode::SetLevel(*store, c.level);
        EXPECT_NEAR(s.GetLevelTarget(), c.target, 0.001f) << c.level;
        EXPECT_NEAR(s.GetLevelEnemyHealth(), c.enemyHealth, 0.001f) << c.level;
    }
    QuickplayMode::SetLevel(*store, 10);
    EXPECT_NEAR(s.GetLevelTarget(), 162.9f, 0.05f);
    EXPECT_NEAR(s.GetLevelEnemyHealth(), 110.5f, 0.05f);
    QuickplayMode::SetLevel(*store, 20);
    EXPECT_NEAR(s.GetLevelTarget(), 265.3f, 0.05f);
    // The power is a float of the float base: 100 x (float)pow((double)1.05f, 20).
    EXPECT_EQ(s.GetLevelTarget(), 100.0f * static_cast<float>(std::pow(static_cast<double>(1.05f), 20.0)));
    EXPECT_EQ(s.GetPlayerBaseHealth(), 150);
    EXPECT_EQ(store_.store().GetInt("QuickPlayLevel", -1), 20);
}

// Past the levels anyone plays the figures grow beyond a float; they stay finite (the largest
// float) and keep growing up to there, so no target turns infinite and no health turns NaN.
TEST_F(QuickplayTest, LevelFiguresStayFiniteAtAnyLevel) {
    QuickplayMode s(*store, Pool({{0, 0}}));
    float lastTarget = 0.0f, lastHealth = 0.0f;
    // 100 x 1.05^level passes the largest float, about 3.4e38, between 1724 and 1725. At 1800 the
    // power alone still fits but its product with 100 does not. The health crosses between 8000
    // and 9000.
    for (const int level : {1000, 1724, 1725, 1800, 8000, 9000, 100000, std::numeric_limits<int>::max() - 1}) {
        QuickplayMode::SetLevel(*store, level);
        const float target = s.GetLevelTarget(), health = s.GetLevelEnemyHealth();
        EXPECT_TRUE(std::isfinite(target)) << level;
        EXPECT_TRUE(std::isfinite(health)) << level;
        // Not strictly greater, because levels past the limit all give the same capped value.
        EXPECT_GE(target, lastTarget) << level;
        EXPECT_GE(health, lastHealth) << level;
        lastTarget = target;
        lastHealth = health;
    }
    EXPECT_EQ(lastTarget, std::numeric_limits<float>::max());
    s.currentLevelPoint = 1e30f;
    EXPECT_FALSE(s.IsCompleted());
}

TEST_F(QuickplayTest, PointsAndCompletion) {
    QuickplayMode s(*store, Pool({{0, 0}}));
    std::vector<std::pair<float, float>> events;
    s.OnLevelPointChange.Add([&](float points, float target) { events.emplace_back(points, target); });

    s.ResetSessionData();
    // Points go on counting past the target; nothing clamps them at 100.
    for (int i = 0; i < 3; ++i) s.EnemyDie(true);  // three kills at level 0: 300 >= 100
    EXPECT_EQ(s.CurrentLevelPoint(), 300);
    EXPECT_TRUE(s.IsCompleted());

    s.ResetSessionData();  // back to 0 without an event
    EXPECT_EQ(s.currentLevelPoint, 0);
    // A kill passed true is worth 100 and one passed false 50, so these three make 100 + 50 + 50 =
    // 200.
    s.EnemyDie(true);
    s.EnemyDie(false);
    s.EnemyDie(false);
    EXPECT_EQ(s.CurrentLevelPoint(), 200);
    // Each pair holds the new total, not the gain. A reset that raised the event would put {0,
    // 100} before the fourth pair.
    EXPECT_EQ(events, (std::vector<std::pair<float, float>>{
                          {100, 100}, {200, 100}, {300, 100}, {100, 100}, {150, 100}, {200, 100}}));

    QuickplayMode::SetLevel(*store, 20);
    s.ResetSessionData();
    s.EnemyDie(true);
    s.EnemyDie(true);
    EXPECT_FALSE(s.IsCompleted());  // 200 < 265.3
    EXPECT_NEAR(events.back().second, 265.33f, 0.01f);
    s.SetCurrentLevelPoint(265.33f);
    EXPECT_TRUE(s.IsCompleted());

    QuickplayMode quiet(*store, Pool({{0, 0}}));
    quiet.EnemyDie(false);  // no subscriber: the points still change
    EXPECT_EQ(quiet.CurrentLevelPoint(), 50);
}

TEST_F(QuickplayTest, GroupsAndArenasFromThePoolInOrder) {
    std::vector<Map*> pool = Pool({{20, 2}, {0, 0}, {21, 2}, {10, 1}});
    // The null entry must be skipped without taking an index, which leaves arenas 20, 0, 21, 10
    // and puts 21 at index 2.
    pool.insert(pool.begin() + 1, nullptr);
    QuickplayMode s(*store, pool);
    // Groups stand in order of first appearance, and group 2 is listed once although it has two
    // arenas.
    EXPECT_EQ(s.playingGroup, (std::vector<int>{2, 0, 1}));
    ASSERT_EQ(s.levelByGroup.size(), 4u);
    EXPECT_EQ(s.levelByGroup[2].groupID, 2);
    EXPECT_EQ(s.levelByGroup[2].levelID, 21);
}

TEST_F(QuickplayTest, GroupsComeRoundInAFixedCycleWithinALevel) {
    // The groups hold two, one and three arenas, so the cycle must not depend on group size.
    QuickplayMode s(*store, Pool({{0, 0}, {1, 0}, {10, 1}, {20, 2}, {21, 2}, {22, 2}}));
    for (int level = 0; level < 20; ++level) {
        s.ResetSessionData();
        std::vector<int> groups{GroupOf(s.currentMapID)};
        EXPECT_EQ(QuickplayMode::LastPlayedGroup(*store), groups[0]);
        for (int round = 1; round < 9; ++round) {
            s.NextMap();
            // Counting from 1 again at each level shows that the reset also returns mapCount to
            // zero.
            EXPECT_EQ(s.mapCount, round);
            groups.push_back(GroupOf(s.currentMapID));
            EXPECT_EQ(QuickplayMode::LastPlayedGroup(*store), groups.back());  // saved at once
        }
        EXPECT_EQ(std::set<int>(groups.begin(), groups.begin() + 3).size(), 3u);
        // Only groups repeat with period three; the arena drawn within a group may differ.
        for (size_t i = 3; i < groups.size(); ++i) EXPECT_EQ(groups[i], groups[i - 3]);
    }
}

TEST_F(QuickplayTest, ANewLevelOpensWithAnotherGroupAndTheOrderIsUniform) {
    QuickplayMode s(*store, Pool({{0, 0}, {10, 1}, {20, 2}}));
    std::map<std::vector<int>, int> orders;
    const int levels = 6000;
    for (int i = 0; i < levels; ++i) {
        const int last = QuickplayMode::LastPlayedGroup(*store);
        s.ResetSessionData();
        EXPECT_NE(GroupOf(s.currentMapID), last);
        // Undo the opening choice's rotation to see the shuffled order itself.
        std::vector<int> order = s.playingGroup;
        // Rotating through reverse iterators moves the last element to the front: {1, 2, 0}
        // becomes {0, 1, 2}.
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
        ++orders[order];
        QuickplayMode::SetLastPlayedGroup(*store, -1);  // no group to avoid: the order is the shuffle's
    }
    ASSERT_EQ(orders.size(), 6u);  // every permutation of three groups
    // Each order is expected 1000 times, give or take 150, about five standard deviations for a
    // uniform shuffle.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, levels / 6, levels / 6 * 0.15);
}

TEST_F(QuickplayTest, SingleGroupDrawsFromItsArenasWithRepeats) {
    QuickplayMode s(*store, Pool({{30, 3}, {31, 3}}));
    // The saved group is the only one there is, so avoiding it is impossible and the reset must
    // still choose an arena.
    QuickplayMode::SetLastPlayedGroup(*store, 3);
    s.ResetSessionData();
    std::vector<int> ids{s.currentMapID};
    for (int i = 0; i < 40; ++i) {
        s.NextMap();
        ids.push_back(s.currentMapID);
    }
    bool repeated = false;
    for (size_t i = 1; i < ids.size(); ++i) repeated |= ids[i] == ids[i - 1];
    EXPECT_TRUE(repeated);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{30, 31}));
}

TEST_F(QuickplayTest, EmptyPoolChoosesNoArena) {
    QuickplayMode s(*store, {});
    s.ResetSessionData();
    EXPECT_EQ(s.currentMapID, -1);
    s.NextMap();
    EXPECT_EQ(s.currentMapID, -1);
    // No arena means no group to save, so the stored value stays at its default.
    EXPECT_EQ(QuickplayMode::LastPlayedGroup(*store), -1);
}

}  // namespace
}  // namespace lf
