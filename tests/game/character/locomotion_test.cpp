// Standing, walking, turning, jumping, knock-down and death of the default stickman, measured
// over seconds of game time at the 1/60 s physics step.
#include <cmath>
#include <string>

#include "StickmanFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollJoint.h"
#include "game/character/CharacterPart.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStanding.h"

namespace lf::test {
namespace {

TEST_P(SeededStickmanTest, StandsAloneForAMinute) {
    Stickman& s = Spawn(0.0f, 0, GetParam());
    const float rest = Hip(s).y;
    long frames = 0, upright = 0;
    float maxDrift = 0.0f, maxX = 0.0f;
    Step(60.0, [&] {
        ++frames;
        upright += Upright(s) ? 1 : 0;
        maxDrift = std::max(maxDrift, std::fabs(Hip(s).z));
        maxX = std::max(maxX, std::fabs(Hip(s).x));
    });
    EXPECT_GE(upright, frames * 99 / 100);
    EXPECT_LT(maxDrift, 1.0f);
    EXPECT_LT(maxX, 1e-4f);
    EXPECT_NEAR(Hip(s).y, rest, 0.15f * rest);
    EXPECT_TRUE(s.info->isAlive);
}

struct WalkCase {
    float direction;
    uint64_t seed;
};
class WalkTest : public StickmanTest, public ::testing::WithParamInterface<WalkCase> {};

// From standing, toward +z (the way it faces) and toward -z (turning first): the hip answers the
// key within 0.15 s, the figure reaches its top speed and runs upright, never sinking into a
// lunge or a kneel.
TEST_P(WalkTest, AnswersAtOnceAndRunsUprightAtTheTopSpeed) {
    const float dir = GetParam().direction;
    Stickman& s = Spawn(0.0f, 0, GetParam().seed);
    Step(0.5);
    s.step->PlayRunAnimation();
    const float rest = content::StickmanDefinition::Default().restHipHeight();
    const float z0 = Hip(s).z;
    const double t0 = now();
    double answered = -1.0;
    bool headAbove = true;
    float z25 = 0.0f, lowestHip = Hip(s).y;
    long steps = 0;
    Step(4.0, [&] {
        s.movement->Move(dir);
        headAbove = headAbove && Head(s).y > Hip(s).y;
        lowestHip = std::min(lowestHip, Hip(s).y);
        if (answered < 0.0 && (Hip(s).z - z0) * dir >= 0.2f) answered = now() - t0;
        if (++steps == 150) z25 = Hip(s).z;
    });
    const float distance = (Hip(s).z - z0) * dir;
    const float lateSpeed = (Hip(s).z - z25) * dir / 1.5f;
    EXPECT_GE(answered, 0.0);
    EXPECT_LE(answered, 0.15) << "s to 0.2 units of hip travel";
    EXPECT_TRUE(headAbove);
    EXPECT_GT(lowestHip, 0.75f * rest);
    EXPECT_NEAR(lateSpeed, kTopSpeed, 0.1f * kTopSpeed);
    // From rest: most of the way at top speed after the start.
    EXPECT_GT(distance, 0.75f * 4.0f * kTopSpeed);
    EXPECT_LT(distance, 4.0f * kTopSpeed);
    EXPECT_GT(Facing(s) * dir, 0.7f);  // faces where it walks
}
INSTANTIATE_TEST_SUITE_P(BothWays, WalkTest,
                         ::testing::Values(WalkCase{1.0f, 1}, WalkCase{1.0f, 2}, WalkCase{1.0f, 3},
                                           WalkCase{1.0f, 4}, WalkCase{-1.0f, 1}, WalkCase{-1.0f, 2},
                                           WalkCase{-1.0f, 3}, WalkCase{-1.0f, 4}));

// Width of the hip's outline on screen: the extent of its collider along the walking axis.
float HipOutlineWidth(const Stickman& s) {
    const GameObject& hip = *s.object(B::Hip);
    const glm::quat q = hip.transform().rotation();
    if (const auto* box = hip.GetComponent<BoxCollider>()) {
        const glm::vec3 h = box->size() * 0.5f;
        float w = 0.0f;
        for (int k = 0; k < 3; ++k) {
            glm::vec3 axis(0.0f);
            axis[k] = 1.0f;
            w += 2.0f * h[k] * std::fabs((q * axis).z);
        }
        return w;
    }
    if (const auto* cap = hip.GetComponent<CapsuleCollider>()) {
        glm::vec3 axis(0.0f);
        axis[cap->direction()] = 1.0f;
        const float half = std::max(0.0f, cap->height() * 0.5f - cap->radius());
        return 2.0f * (half * std::fabs((q * axis).z) + cap->radius());
    }
    return 0.0f;
}

// A reversal while running at speed, and a start toward -z while facing +z (turning first).
struct TurnCase {
    const char* name;
    double runFirst;  // s of running toward +z before walking toward -z
    uint64_t seed;
};
class TurnTest : public StickmanTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsWithinTheTurnTimeWithoutDroppingIntoACrouch) {
    Stickman& s = Spawn(0.0f, 0, GetParam().seed);
    Step(0.5);
    s.step->PlayRunAnimation();
    Step(GetParam().runFirst, [&] { s.movement->Move(1.0f); });
    ASSERT_GT(Facing(s), 0.7f);
    const float rest = content::StickmanDefinition::Default().restHipHeight();
    double turned = -1.0;
    float lowestHip = Hip(s).y, lowestHead = Head(s).y;
    const float outline = HipOutlineWidth(s);
    float widest = outline;
    bool headAbove = true;
    const double t0 = now();
    Step(1.2, [&] {
        s.movement->Move(-1.0f);
        if (turned < 0.0 && Facing(s) < -0.5f) turned = now() - t0;
        widest = std::max(widest, HipOutlineWidth(s));
        lowestHip = std::min(lowestHip, Hip(s).y);
        lowestHead = std::min(lowestHead, Head(s).y);
        headAbove = headAbove && Head(s).y > Hip(s).y;
    });
    // Turned, but not snapped round: a snap turn is what flings the legs apart.
    EXPECT_GE(turned, 0.3);
    EXPECT_LE(turned, 0.8);
    EXPECT_LT(Facing(s), -0.7f);
    // The stumble this guards against sank the hip to 0.54 of its height and the head to 1.65.
    EXPECT_GT(lowestHip, 0.75f * rest);
    EXPECT_GT(lowestHead, 1.8f);
    EXPECT_TRUE(headAbove);
    // Seen from the side the hip keeps much the same outline while it turns round: a square
    // hip shows its diagonal halfway (1.41 times as wide); the flat plate hip it replaces showed
    // its broad side, three times as wide as it stood.
    EXPECT_LT(widest, 1.5f * outline);
}
INSTANTIATE_TEST_SUITE_P(ReverseAndStart, TurnTest,
                         ::testing::Values(TurnCase{"reverse", 1.5, 1}, TurnCase{"reverse", 1.5, 2},
                                           TurnCase{"reverse", 1.5, 3}, TurnCase{"reverse", 1.5, 4},
                                           TurnCase{"reverse", 1.5, 5}, TurnCase{"reverse", 1.5, 6},
                                           TurnCase{"start", 0.0, 1}, TurnCase{"start", 0.0, 2},
                                           TurnCase{"start", 0.0, 3}, TurnCase{"start", 0.0, 4},
                                           TurnCase{"start", 0.0, 5}, TurnCase{"start", 0.0, 6}),
                         [](const ::testing::TestParamInfo<TurnCase>& i) {
                             return std::string(i.param.name) + std::to_string(i.param.seed);
                         });

TEST_F(StickmanTest, RunningGaitSwitchesLegs) {
    Stickman& s = Spawn();
    s.step->PlayRunAnimation();
    int switches = 0;
    float side = s.step->side;
    Step(3.0, [&] {
        s.movement->Move(1.0f);
        if (s.step->side != side) ++switches;
        side = s.step->side;
    });
    EXPECT_GE(switches, 4);  // several steps in 3 s
    s.step->StopRunAnimation();
    EXPECT_FALSE(s.step->running);
}

TEST_F(StickmanTest, GroundJumpThenOneAirJump) {
    Stickman& s = Spawn();
    Step(1.0);
    const float rest = Hip(s).y;
    ASSERT_TRUE(content::ControlsJump(*s.info, *s.movement));
    float peak = rest;
    bool groundedEarly = false;
    Step(0.45, [&] {
        peak = std::max(peak, Hip(s).y);
        // After each frame's check sinceJumped has grown by a step: a check made at 0.2 s or less.
        const float atCheck = s.info->sinceJumped - 1.0f / 60.0f;
        if (s.info->sinceJumped > 0.0f && atCheck <= 0.2f) groundedEarly = groundedEarly || s.info->isGrounded;
    });
    EXPECT_GE(peak - rest, 1.5f);
    EXPECT_FALSE(groundedEarly);  // the 0.2 s lockout
    EXPECT_FALSE(s.info->isGrounded);
    EXPECT_EQ(s.info->jumpTick, 1);

    const float before = Hip(s).y;
    ASSERT_TRUE(content::ControlsJump(*s.info, *s.movement));  // the air jump
    EXPECT_EQ(s.info->jumpTick, 0);
    float peak2 = before;
    Step(0.4, [&] { peak2 = std::max(peak2, Hip(s).y); });
    EXPECT_GT(peak2 - before, 0.5f);
    EXPECT_FALSE(content::ControlsJump(*s.info, *s.movement));  // none left in the air
    bool landed = false;
    Step(2.5, [&] { landed = landed || s.info->isGrounded; });
    EXPECT_TRUE(landed);
    EXPECT_TRUE(Upright(s)) << "standing again after the landing";
}

// Double jumps on flat ground, standing and running, the air jump at a different moment in each
// try: most land on the feet, the trunk upright all the way down, and stand again soon after.
struct DoubleJumpCase {
    const char* name;
    bool running;
};
class DoubleJumpTest : public StickmanTest, public ::testing::WithParamInterface<DoubleJumpCase> {};

TEST_P(DoubleJumpTest, MostLandOnTheFeet) {
    constexpr int kTries = 20;
    int onFeet = 0;
    for (int seed = 1; seed <= kTries; ++seed) {
        SetUp();
        Stickman& s = Spawn(0.0f, 0, static_cast<uint64_t>(seed));
        const float dir = seed % 2 ? 1.0f : -1.0f;
        const auto steer = [&] {
            if (GetParam().running) s.movement->Move(dir);
        };
        if (GetParam().running) s.step->PlayRunAnimation();
        Step(GetParam().running ? 1.5 : 1.0, steer);
        ASSERT_TRUE(content::ControlsJump(*s.info, *s.movement));
        const float airJumpAt = 0.25f + 0.35f * static_cast<float>(seed - 1) / (kTries - 1);
        bool airJumped = false, headAbove = true;
        double landedAt = -1.0, standingAt = -1.0;
        int uprightRun = 0;
        Step(5.0, [&] {
            steer();
            if (!airJumped && s.info->sinceJumped >= airJumpAt) airJumped = content::ControlsJump(*s.info, *s.movement);
            if (standingAt >= 0.0) return;
            // The trunk, hip to head, stays within 45 degrees of upright: no tumble.
            const glm::vec3 trunk = Head(s) - Hip(s);
            headAbove = headAbove && trunk.y > std::fabs(trunk.z);
            if (airJumped && landedAt < 0.0 && s.info->isGrounded) landedAt = now();
            uprightRun = landedAt >= 0.0 && Upright(s) ? uprightRun + 1 : 0;
            if (uprightRun >= 18) standingAt = now() - 0.3;  // upright for 0.3 s from then
        });
        ASSERT_TRUE(airJumped);
        // On its feet: the trunk upright all the way down, standing again soon after landing.
        const bool stood = standingAt >= 0.0 && standingAt - landedAt <= 2.0;
        onFeet += headAbove && stood ? 1 : 0;
    }
    EXPECT_GE(onFeet, kTries * 8 / 10) << onFeet << " of " << kTries << " on the feet";
}
INSTANTIATE_TEST_SUITE_P(FlatGround, DoubleJumpTest,
                         ::testing::Values(DoubleJumpCase{"standing", false}, DoubleJumpCase{"running", true}),
                         [](const ::testing::TestParamInfo<DoubleJumpCase>& i) { return std::string(i.param.name); });

// Standing and in the air the arms are held up in front in a guard, apart from the body.
TEST_P(SeededStickmanTest, HoldsItsGuardStandingAndInTheAir) {
    Stickman& s = Spawn(0.0f, 0, GetParam());
    // The hands' distance in front of the torso's axis (along the facing) and their height.
    const auto guardOf = [&](B hand) {
        const glm::vec3 h = s.body(hand)->position(), t = s.body(B::Torso)->position();
        return glm::vec2((h.z - t.z) * Facing(s), h.y);
    };
    float leastAhead = 1e9f, lowest = 1e9f;
    const auto measure = [&] {
        for (B hand : {B::HandLeft, B::HandRight}) {
            const glm::vec2 g = guardOf(hand);
            leastAhead = std::min(leastAhead, g.x);
            lowest = std::min(lowest, g.y - Hip(s).y);
        }
    };
    Step(1.0);
    Step(1.0, measure);
    ASSERT_TRUE(content::ControlsJump(*s.info, *s.movement));
    Step(0.8, measure);  // rising and at the top
    EXPECT_GT(leastAhead, 0.2f) << "hands in front of the body";
    EXPECT_GT(lowest, 0.4f) << "hands above the hip";
}

// Dead, the arms drop the guard and the knees their stance limits, so the body lies limp; revived,
// both are taken up again.
TEST_F(StickmanTest, AliveLimitsAreLetGoWhenDead) {
    Stickman& s = Spawn();
    Step(1.0);
    const RagdollJoint* shoulder = s.object(B::UpperArmLeft)->GetComponent<RagdollJoint>();
    const RagdollJoint* knee = s.object(B::LowerLegLeft)->GetComponent<RagdollJoint>();
    const glm::vec2 guard(shoulder->lowTwistLimit(), shoulder->highTwistLimit());
    const glm::vec2 stance(knee->lowTwistLimit(), knee->highTwistLimit());
    s.health->Die(nullptr);
    Step(3.0);
    EXPECT_EQ(glm::vec2(shoulder->lowTwistLimit(), shoulder->highTwistLimit()), glm::vec2(-180.0f, 180.0f));
    EXPECT_GT(knee->highTwistLimit(), stance.y);
    s.health->Respawn(100.0f);
    Step(1.0);  // taken up around the loose limbs, then closed in
    EXPECT_EQ(glm::vec2(shoulder->lowTwistLimit(), shoulder->highTwistLimit()), guard);
    EXPECT_EQ(glm::vec2(knee->lowTwistLimit(), knee->highTwistLimit()), stance);
}

TEST_F(StickmanTest, WallJumpLeavesTheWallAlongItsNormal) {
    arena().AddWall(2.0f, 6.0f);
    Stickman& s = Spawn();
    s.step->PlayRunAnimation();
    bool jumped = false, wallJumped = false;
    glm::vec3 normal(0.0f);
    float zAtJump = 0.0f, vzBefore = 0.0f, vzAfter = 0.0f, peakY = 0.0f;
    int after = -1;
    Step(3.0, [&] {
        if (wallJumped) {
            ++after;
            if (after == 1) vzAfter = s.body(B::Hip)->velocity().z;
            if (after == 30) peakY = Hip(s).y;
            if (after == 30) zAtJump -= Hip(s).z;  // distance moved off the wall in 0.5 s
            return;
        }
        s.movement->Move(1.0f);
        if (!jumped && Hip(s).z > 0.9f && s.info->isGrounded) jumped = content::ControlsJump(*s.info, *s.movement);
        if (jumped && !s.info->isGrounded && s.info->sinceJumped > 0.25f && s.info->sinceWall < 0.05f &&
            s.info->wallNormal != glm::vec3(0.0f)) {
            normal = s.info->wallNormal;
            zAtJump = Hip(s).z;
            vzBefore = s.body(B::Hip)->velocity().z;
            wallJumped = content::ControlsJump(*s.info, *s.movement);
            EXPECT_EQ(s.info->wallNormal, glm::vec3(0.0f)) << "the jump forgets the wall";
            after = 0;
        }
    });
    ASSERT_TRUE(wallJumped);
    EXPECT_NEAR(normal.z, -1.0f, 0.1f);  // the wall at +z faces -z
    const float j = content::StickmanDefinition::Default().jumpForceMultiplier;
    EXPECT_LT(vzAfter - vzBefore, -0.25f * j);  // pushed off along the normal (0.35 J at the push)
    EXPECT_GT(zAtJump, 0.1f);                   // and away from the wall
    EXPECT_GT(peakY, 1.5f);         // while rising
}

TEST_P(SeededStickmanTest, KnockedOverByAPushThenStandsUpAgain) {
    Stickman& s = Spawn(0.0f, 0, GetParam());
    Step(1.0);
    s.part(B::Torso)->TakeDamage(DamageInfomation::Hit(10.0f, {}, DamageCause::Other),
                                 glm::vec3(0.0f, 0.0f, -content::kScenarioPush));
    float lowestHip = Hip(s).y, mostTilt = 0.0f;
    double upAt = -1.0;
    int uprightRun = 0;
    const double t0 = now();
    Step(3.0, [&] {
        lowestHip = std::min(lowestHip, Hip(s).y);
        mostTilt = std::max(mostTilt, AngleDeg(s.object(B::Torso)->transform().up(), kWorldUp));
        uprightRun = Upright(s) ? uprightRun + 1 : 0;
        if (upAt < 0.0 && uprightRun >= 30) upAt = now() - t0 - 0.5;  // upright for 0.5 s from then
    });
    // Floored: the torso went over past 60 degrees and the hip came down below half its height.
    EXPECT_GT(mostTilt, 60.0f);
    EXPECT_LT(lowestHip, 0.5f * content::StickmanDefinition::Default().restHipHeight());
    EXPECT_TRUE(s.info->isAlive);
    EXPECT_GE(upAt, 0.0) << "never stood up again";
    EXPECT_LE(upAt, 3.0);
}

TEST_F(StickmanTest, DeadStickmanCollapsesAndComesToRest) {
    Stickman& s = Spawn();
    Step(1.0);
    s.health->Die(nullptr);
    // Killed in perfect balance, the body can stand a second or two on its straight legs before
    // it topples.
    Step(5.0);
    EXPECT_LT(Head(s).y, 0.6f);
    EXPECT_LT(Hip(s).y, 0.5f);
    float fastest = 0.0f;
    Step(1.0, [&] {
        for (GameObject* o : s.bodies) fastest = std::max(fastest, glm::length(o->GetComponent<Rigidbody>()->velocity()));
    });
    EXPECT_LT(fastest, 0.05f);
    EXPECT_FALSE(s.step->running);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededStickmanTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace lf::test
