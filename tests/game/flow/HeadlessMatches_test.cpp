// Whole versus matches of computer seats through the director's real flow with the real
// stickmen, weapons and arenas: each ends with a winner in time, the score adds up, bodies stay
// finite, and the same seed plays the same matches.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "content/HeadlessMatches.h"

namespace lf::test {
namespace {

std::vector<content::MatchResult> Play(uint64_t seed, const VersusSetup& setup, int count) {
    std::vector<content::MatchResult> out;
    content::HeadlessMatches matches(seed);
    for (int i = 0; i < count; ++i) out.push_back(matches.PlayMatch(setup));
    return out;
}

TEST(HeadlessMatches, SeededMatchesEndWithAWinnerAndReplayIdentically) {
    const VersusSetup setup = content::ComputerMatch(3, Difficulty::Normal, 2);
    const auto first = Play(5, setup, 2);
    for (const content::MatchResult& m : first) {
        ASSERT_TRUE(m.ended);
        EXPECT_FALSE(m.record.nonFinite);
        ASSERT_GE(m.results.winner, 0);
        EXPECT_LT(m.results.winner, 3) << "only the fighting seats can win";
        EXPECT_EQ(m.results.seats[static_cast<size_t>(m.results.winner)].roundsWon, 2);
        EXPECT_EQ(static_cast<int>(m.roundWinners.size()), m.results.rounds);
        int scored = 0;
        for (const VersusSeatResult& s : m.results.seats) scored += s.roundsWon;
        EXPECT_EQ(scored, m.results.rounds - static_cast<int>(std::count(m.roundWinners.begin(), m.roundWinners.end(), -1)))
            << "every round but a draw scores once";
        EXPECT_EQ(m.results.seats[3].roundsWon + m.results.seats[3].kills, 0) << "the empty seat took no part";
    }
    const auto again = Play(5, setup, 2);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].roundWinners, again[i].roundWinners);
        EXPECT_EQ(first[i].gameSeconds, again[i].gameSeconds);
        EXPECT_EQ(first[i].record.deaths, again[i].record.deaths);
        EXPECT_EQ(first[i].record.killsByKind, again[i].record.killsByKind);
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(first[i].results.seats[s].kills, again[i].results.seats[s].kills);
            EXPECT_EQ(first[i].results.seats[s].damage, again[i].results.seats[s].damage);
        }
    }
}

}  // namespace
}  // namespace lf::test
