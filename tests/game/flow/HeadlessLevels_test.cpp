// A handful of whole levels through the director's real flow with the real stickmen, weapons and
// arenas: each ends in a win or a loss in time, bodies stay finite and on the plane, a won level
// raises the saved level, and the same seed plays the same levels.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/HeadlessLevels.h"

namespace lf::test {
namespace {

std::vector<content::LevelResult> Play(uint64_t seed, int count) {
    std::vector<content::LevelResult> out;
    content::HeadlessLevels levels(seed);  // on a fresh store in memory of its own
    for (int i = 0; i < count; ++i) out.push_back(levels.PlayLevel());
    return out;
}

TEST(HeadlessLevels, SeededLevelsEndInTimeOnThePlaneAndReplayIdentically) {
    const auto first = Play(3, 3);
    int level = 0;
    for (const content::LevelResult& r : first) {
        EXPECT_TRUE(r.record.ended) << "level " << r.record.level;
        EXPECT_LE(r.record.gameSeconds, 600.0);
        EXPECT_FALSE(r.record.nonFinite);
        EXPECT_LE(r.record.maxAbsX, 0.01f);
        EXPECT_EQ(r.record.level, level) << "each level starts from the saved number";
        level = r.levelAfter;
        EXPECT_EQ(r.levelAfter, r.record.level + (r.record.won ? 1 : 0));
    }
    const auto again = Play(3, 3);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const LevelRecord& a = first[i].record;
        const LevelRecord& b = again[i].record;
        EXPECT_EQ(a.won, b.won);
        EXPECT_EQ(a.rounds, b.rounds);
        EXPECT_EQ(a.kills, b.kills);
        EXPECT_EQ(a.damage, b.damage);
        EXPECT_EQ(a.deaths, b.deaths);
        EXPECT_EQ(a.shots, b.shots);
        EXPECT_EQ(a.gameSeconds, b.gameSeconds);
    }
}

}  // namespace
}  // namespace lf::test
