// The opponents' difficulty: what each one changes in a brain, measured on the brain itself.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "tests/game/control/ControlFixture.h"

namespace lf::test {
namespace {

constexpr Difficulty kAll[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

TEST(DifficultyNames, CommandLineWordsAndSavedIndicesMapBothWaysAndAnythingElseIsRefusedOrNormal) {
    for (Difficulty d : kAll) EXPECT_EQ(DifficultyFromName(DifficultyName(d)), d);
    for (const char* word : {"", "Hard", "medium", "normal ", "3"}) EXPECT_FALSE(DifficultyFromName(word)) << word;
    EXPECT_EQ(DifficultyFromIndex(0), Difficulty::Easy);
    EXPECT_EQ(DifficultyFromIndex(2), Difficulty::Hard);
    for (int stored : {-1, 3, 1000}) EXPECT_EQ(DifficultyFromIndex(stored), Difficulty::Normal) << stored;
    const DifficultyFactors& normal = FactorsOf(Difficulty::Normal);
    EXPECT_EQ(normal.reaction, 1.0f);
    EXPECT_EQ(normal.aimError, 0.0f);
    EXPECT_EQ(normal.range, 1.0f);
}

// The wait after a level or wave start: no target is drawn before it runs out, one is right after.
TEST_F(ControlFixture, TheWaitBeforeActingFollowsTheReactionFactor) {
    for (Difficulty d : kAll) {
        SCOPED_TRACE(std::string(DifficultyName(d)));
        AIController& ai = *brains[1];
        ai.SetDifficulty(d);
        ai.ResetTarget();
        ai.ResetDelay();
        const double wait = AIController::kStartDelay * FactorsOf(d).reaction;
        scene.RunFor(wait - 0.1);
        EXPECT_EQ(ai.targetEnemy.Get(), nullptr);
        scene.RunFor(0.2);
        EXPECT_NE(ai.targetEnemy.Get(), nullptr);
        // The revenge look comes round at the same pace.
        ai.delayCheck = 0.01f;
        scene.RunFor(0.05);
        EXPECT_NEAR(ai.delayCheck, AIController::kRevengeInterval * FactorsOf(d).reaction, 0.06);
    }
}

// With punchRange 2 and rangeDelta 0.3 the band is [1.4, 2.6] at Normal, scaled by the range factor.
TEST_F(ControlFixture, TheBandAndThePunchDistanceFollowTheRangeFactor) {
    AIController& ai = *brains[1];
    ai.punchRange = 2.0f;
    ai.rangeDelta = 0.3f;
    ai.targetEnemy = MakeRef(stickmen[0]);
    fightings[1]->sincePunch = 1.0f;
    for (Difficulty d : kAll) {
        SCOPED_TRACE(std::string(DifficultyName(d)));
        ai.SetDifficulty(d);
        const float k = FactorsOf(d).range;
        EXPECT_FLOAT_EQ(ai.meleeRange(), 2.0f * k);
        struct Case {
            float distance, move;
        };
        for (const Case& c : {Case{1.4f * k - 0.05f, 1.0f}, Case{1.4f * k + 0.05f, 0.0f}, Case{2.6f * k - 0.05f, 0.0f},
                              Case{2.6f * k + 0.05f, -1.0f}}) {
            PlaceAt(0, 0.0f);
            PlaceAt(1, c.distance);
            ai.KeepRangeWithStickman();
            EXPECT_FLOAT_EQ(ai.lastMove, c.move) << "distance " << c.distance;
        }
    }
}

// The aim point over seconds of play: at the target's hip every frame unless the difficulty lets
// it stray; a stray stays within its reach, holds for a while, and covers the reach both ways.
TEST_F(ControlFixture, OnlyAnAimErrorLetsTheAimStrayAndThenWithinItsReach) {
    for (Difficulty d : kAll) {
        SCOPED_TRACE(std::string(DifficultyName(d)));
        AIController& ai = *brains[1];
        ai.SetDifficulty(d);
        ai.startDelay = 0.0f;
        ai.targetEnemy = MakeRef(stickmen[0]);
        PlaceAt(0, 0.0f);
        PlaceAt(1, 6.0f);
        const float reach = AIController::kAimErrorReach * FactorsOf(d).aimError;
        std::set<float> strays;
        float low = 0.0f, high = 0.0f;
        const int frames = static_cast<int>(8.0 / scene.time().fixedDeltaTime);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (ai.targetEnemy.Get() != stickmen[0]) ai.targetEnemy = MakeRef(stickmen[0]);
            const float stray = aims[1]->aimTarget->transform().position().y - stickmen[0]->transform().position().y;
            strays.insert(stray);
            low = std::min(low, stray);
            high = std::max(high, stray);
        }
        if (reach == 0.0f) {
            EXPECT_LT(std::max(-low, high), 1e-4f) << "aims at the hip itself";
            continue;
        }
        EXPECT_LE(std::max(-low, high), reach + 1e-3f);
        EXPECT_GT(high, 0.4f * reach);
        EXPECT_LT(low, -0.4f * reach);
        // A new stray every 0.4 s: about twenty in eight seconds, never one a frame.
        EXPECT_GE(strays.size(), 14u);
        EXPECT_LE(strays.size(), 26u);
    }
}

}  // namespace
}  // namespace lf::test
