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

TEST_F(StatisticsTest, DeathsAreCountedByTheCauseTheHitCarriesOrReadFromTheHit) {
    QuickplayMode::SetLevel(*store, 20);
    StartFight();
    LetHitsLand();
    ASSERT_NE(stats->current(), nullptr);
    EXPECT_EQ(stats->current()->level, 20);
    Kill(1, -1);  // 1000 without an attacker: a kill wall
    HealthOf(2)->TakeDamage(DamageInfomation::Hit(1000.0f, {}, DamageCause::Laser));
    Slot(0)->GetComponent<CharacterFighting>()->sincePunch = 5.0f;
    Kill(3, 0);  // nothing to read it from: no projectile, blast or punch under way
    EXPECT_EQ(Deaths(DamageCause::KillWall), 1);
    EXPECT_EQ(Deaths(DamageCause::Laser), 1);
    EXPECT_EQ(Deaths(DamageCause::Other), 1);
}

TEST_F(StatisticsTest, KillWallAndHazardDeathsNobodyIsCreditedForAreUnforcedFalls) {
    QuickplayMode::SetLevel(*store, 20);
    StartFight();
    LetHitsLand();
    HealthOf(2)->TakeDamage(10.0f, Slot(0), false);
    HealthOf(3)->TakeDamage(10.0f, Slot(2), false);
    // the player, on spikes nobody pushed it to
    HealthOf(0)->TakeDamage(DamageInfomation::Hit(1000.0f, {}, DamageCause::Hazard));
    Kill(1, -1);  // a kill wall, never hit
    Run(4.0);
    Kill(2, -1);  // a kill wall 4 s after the player's hit: the player's kill
    Run(2.0);
    Kill(3, -1);  // a kill wall 6 s after its last hit: nobody's
    const LevelRecord& r = *stats->current();
    EXPECT_EQ(Deaths(DamageCause::KillWall), 3);
    EXPECT_EQ(r.unforcedFalls, 3);
    EXPECT_EQ(r.enemyUnforcedFalls, 2);
}

TEST_F(StatisticsTest, SlowMotionRoundsRevivesAndTheOutcomeAreRecorded) {
    QuickplayMode::SetLevel(*store, 20);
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
    AcceptOffer();  // the video watched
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
