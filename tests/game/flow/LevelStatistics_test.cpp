// What the level report counts, with stand-in stickmen.
#include <gtest/gtest.h>

#include "game/character/DamageCause.h"
#include "game/combat/CharacterFighting.h"
#include "game/flow/LevelStatistics.h"
#include "tests/game/flow/DirectorFixture.h"

namespace lf::test {
namespace {

class StatisticsTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        stats = game->gameObject()->AddComponent<LevelStatistics>();
        stats->game = MakeRef(game);
        scene.StepFixed();
    }
    int Deaths(DamageCause c) { return stats->current()->deaths[static_cast<size_t>(c)]; }
    LevelStatistics* stats = nullptr;
};

TEST_F(StatisticsTest, DeathsAreCountedByTheDealersTagOrReadFromTheHit) {
    QuickplayMode::SetLevel(20);
    StartFight();
    LetHitsLand();
    ASSERT_NE(stats->current(), nullptr);
    EXPECT_EQ(stats->current()->level, 20);
    Kill(1, -1);  // 1000 without an attacker: a kill wall
    {
        DamageCauseScope cause(DamageCause::Laser);
        Kill(2, -1);
    }
    Slot(0)->GetComponent<CharacterFighting>()->sincePunch = 5.0f;
    Kill(3, 0);  // nothing to read it from: no projectile, blast or punch under way
    EXPECT_EQ(Deaths(DamageCause::KillWall), 1);
    EXPECT_EQ(Deaths(DamageCause::Laser), 1);
    EXPECT_EQ(Deaths(DamageCause::Other), 1);
}

TEST_F(StatisticsTest, SlowMotionRoundsRevivesAndTheOutcomeAreRecorded) {
    QuickplayMode::SetLevel(20);
    StartFight();
    LetHitsLand();
    for (int i = 1; i <= 3; ++i) Kill(i, -1);
    RunReal(1.02);
    Run(0.85 + 2.8);
    EXPECT_EQ(stats->current()->slowmoRounds, 1);
    EXPECT_EQ(stats->current()->paceErrors, 0);
    LetHitsLand();
    Kill(0, 1);
    Run(1.6);
    revive->WatchAdsToRevive();
    Run(2.1);
    EXPECT_EQ(stats->current()->reviveOffers, 1);
    EXPECT_EQ(stats->current()->revives, 1);
    Run(5.0);  // the revive's 5 s of immortality run out
    LetHitsLand();
    Kill(0, 1);
    Run(3.2);
    const LevelRecord& r = *stats->current();
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.rounds, 2);
    int deaths = 0;
    for (int n : r.deaths) deaths += n;
    EXPECT_EQ(deaths, 5);
    EXPECT_GT(r.gameSeconds, 10.0);
}

}  // namespace
}  // namespace lf::test
