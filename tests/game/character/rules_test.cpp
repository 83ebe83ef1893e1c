// The locomotion rules one at a time, where the bodies' velocities show them exactly: walking
// pushes, jump velocities, extra gravity, balance and step switching, pause, freeze, the play
// plane, the template's validation, and run-to-run determinism.
#include <cmath>

#include "StickmanFixture.h"
#include "content/StickmanDefinition.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "game/character/CharacterBalance.h"
#include "game/character/CharacterPart.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStanding.h"
#include "game/combat/CharacterFighting.h"

namespace lf::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A stickman floating without gravity, 5 units up: no contacts, so joints only move momentum
// around and every push shows in the bodies' velocities.
class FloatingTest : public StickmanTest {
protected:
    Stickman& Float() {
        arena().physics().SetGravity(glm::vec3(0.0f));
        Stickman& s = Spawn();
        s.root->transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
        Step(kDt);  // starts everything
        s.root->GetComponent<CharacterFighting>()->sincePunch = 1.0f;  // no punch under way
        for (GameObject* o : s.bodies) {
            Rigidbody* rb = o->GetComponent<Rigidbody>();
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
        return s;
    }
    static float MomentumZ(const Stickman& s) {
        float p = 0.0f;
        for (GameObject* o : s.bodies) {
            const Rigidbody* rb = o->GetComponent<Rigidbody>();
            p += rb->mass() * rb->velocity().z;
        }
        return p;
    }
    static void SetAllVelocities(const Stickman& s, const glm::vec3& v) {
        for (GameObject* o : s.bodies) o->GetComponent<Rigidbody>()->SetVelocity(v);
    }
    static float Drag() { return 1.0f - content::StickmanDefinition::Default().drag * kDt; }
};

// The hip's extra push drives it from the feet: only while the stickman is grounded (held so
// here; the floating figure touches nothing).
TEST_F(FloatingTest, MoveScalesEveryBodyByTheOutfitButNotTheHipsExtraPush) {
    const content::StickmanDefinition def = content::StickmanDefinition::Default();
    for (const int modifier : {0, 50}) {
        for (const bool grounded : {false, true}) {
            Stickman& s = Float();
            s.info->activeOutfit.speedModifier = modifier;
            s.info->isGrounded = grounded;
            s.movement->Move(0.0f);  // sign of 0 is +1
            EXPECT_FALSE(s.rotation->lookingRight);
            Step(kDt);
            const float k = 1.0f + modifier / 100.0f;
            // At rest the whole start push is on too.
            const float hip = grounded ? def.body(B::Hip).mass * CharacterMovement::kMovePush : 0.0f;
            const float expected =
                (def.totalMass() * (def.forceMultiplier + def.startForceMultiplier) * k + hip) * kDt * kDt * Drag();
            EXPECT_NEAR(MomentumZ(s), expected, 1e-3f * expected) << modifier << " " << grounded;
        }
    }
}

// The start push is whole while the hip is still or moving the other way, fades with the hip's
// speed the asked way and is gone from startForceUntil on.
TEST_F(FloatingTest, StartPushFadesWithTheSpeedTheAskedWay) {
    const content::StickmanDefinition def = content::StickmanDefinition::Default();
    ASSERT_GT(def.startForceMultiplier, 0.0f);
    const float until = def.startForceUntil;
    const struct {
        float hipSpeed;  // along the asked direction, +z
        float share;     // of the start push
    } cases[] = {{-2.0f, 1.0f}, {0.0f, 1.0f}, {0.5f * until, 0.5f}, {until, 0.0f}, {2.0f * until, 0.0f}};
    for (const auto& c : cases) {
        Stickman& s = Float();
        SetAllVelocities(s, glm::vec3(0.0f, 0.0f, c.hipSpeed));
        const float before = MomentumZ(s);
        s.movement->Move(1.0f);
        Step(kDt);
        const float expected =
            (before + def.totalMass() * (def.forceMultiplier + c.share * def.startForceMultiplier) * kDt * kDt) * Drag();
        EXPECT_NEAR(MomentumZ(s), expected, 1e-3f * std::fabs(expected) + 1e-3f) << c.hipSpeed;
    }
}

TEST_F(FloatingTest, MoveDoesNothingWhilePunching) {
    Stickman& s = Float();
    s.root->GetComponent<CharacterFighting>()->sincePunch = 0.1f;
    s.movement->Move(-1.0f);
    EXPECT_FALSE(s.rotation->lookingRight) << "not even turning";
    Step(kDt);
    EXPECT_NEAR(MomentumZ(s), 0.0f, 1e-4f);
    s.root->GetComponent<CharacterFighting>()->sincePunch = 0.3f;
    s.movement->Move(-1.0f);
    EXPECT_TRUE(s.rotation->lookingRight);
}

// A half turn of a floating figure with frames at 30, 60 and 144 Hz: the facing torque spins the
// hip up toward the turn speed and no further, whatever the frame rate.
class FloatingTurnTest : public FloatingTest, public ::testing::WithParamInterface<float> {};

TEST_P(FloatingTurnTest, FacingTorqueHoldsTheYawToTheTurnSpeedAtAnyFrameRate) {
    Stickman& s = Float();
    const float limit = 6.0f;
    s.rotation->maxTurnSpeed = limit;
    s.body(B::Hip)->SetAngularVelocity(glm::vec3(0.0f, 0.1f, 0.0f));  // off the dead centre
    s.rotation->lookingRight = true;                                    // now face -z
    const float hz = GetParam();
    float fastest = 0.0f;
    for (int i = 0; i < static_cast<int>(1.5f * hz); ++i) {
        scene().Frame(1.0f / hz);
        fastest = std::max(fastest, std::fabs(s.body(B::Hip)->angularVelocity().y));
    }
    EXPECT_LE(fastest, 1.05f * limit);
    EXPECT_GT(fastest, 0.6f * limit);  // the joints hold the light round hip back from the limit
    EXPECT_LT(Facing(s), -0.9f);
}
INSTANTIATE_TEST_SUITE_P(FrameRates, FloatingTurnTest, ::testing::Values(30.0f, 60.0f, 144.0f));

// Lying, the facing torque lets the hip be: about world up it would only roll the figure onto
// its side, where its joints bend along the floor and it cannot get up.
TEST_F(FloatingTest, FacingTorqueLeavesALyingHipAlone) {
    for (const float tilt : {70.0f, 90.0f}) {
        Stickman& s = Float();
        const glm::quat over = EulerToQuat(glm::vec3(tilt, 0.0f, 0.0f));  // the whole figure, tipped onto its face
        const glm::vec3 pivot = Hip(s);
        for (GameObject* o : s.bodies) {
            Rigidbody* rb = o->GetComponent<Rigidbody>();
            rb->SetPosition(pivot + over * (rb->position() - pivot));
            rb->SetRotation(over * rb->rotation());
        }
        s.body(B::Hip)->SetAngularVelocity(glm::vec3(0.0f, 0.1f, 0.0f));
        s.rotation->lookingRight = true;  // the target behind: an upright hip would turn round
        // Measured while the hip lies tipped past 60 degrees (the floating figure rights itself).
        float fastest = 0.0f;
        int lying = 0;
        for (int i = 0; i < 30; ++i) {
            arena().StepOnce();
            if (s.object(B::Hip)->transform().up().y >= CharacterRotation::kLyingUp) continue;
            ++lying;
            fastest = std::max(fastest, std::fabs(s.body(B::Hip)->angularVelocity().y));
        }
        ASSERT_GT(lying, 5) << tilt;
        EXPECT_LT(fastest, 0.5f) << tilt;
    }
}

TEST_F(FloatingTest, JumpVelocitiesFromGroundWallAndForced) {
    const float j = content::StickmanDefinition::Default().jumpForceMultiplier;
    struct Case {
        bool force, wall, forceWall;
        glm::vec3 expected;  // every body's velocity change, before drag, from (0, -3, 2)
    };
    const Case cases[] = {
        {false, false, false, {0.0f, j, 2.0f}},
        {false, true, false, {0.0f, 0.85f * j, 2.0f - 0.35f * j}},
        {true, false, false, {0.0f, 0.3f * j, 2.0f}},
        {true, true, true, {0.0f, 0.3f * 0.85f * j, 2.0f - 0.3f * 0.35f * j}},
    };
    for (const Case& c : cases) {
        Stickman& s = Float();
        SetAllVelocities(s, glm::vec3(0.0f, -3.0f, 2.0f));
        if (c.wall) s.info->wallNormal = glm::vec3(0.0f, 0.0f, -1.0f);
        s.movement->Jump(c.force, c.forceWall);
        EXPECT_EQ(s.info->wallNormal, glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(s.standing->gravity, 0.25f);
        Step(kDt);
        for (GameObject* o : s.bodies) {
            const glm::vec3 v = o->GetComponent<Rigidbody>()->velocity();
            EXPECT_NEAR(v.y, c.expected.y * Drag(), 0.02f) << o->name;
            EXPECT_NEAR(v.z, c.expected.z * Drag(), 0.02f) << o->name;
        }
        EXPECT_NEAR(s.standing->gravity, 0.25f + kDt, 1e-5f) << "grows in the air from 0.25";
    }
}

TEST_F(FloatingTest, ExtraGravitySkipsBodiesUnderAnIgnoreRigidbodyParent) {
    for (const bool ignore : {false, true}) {
        arena().physics().SetGravity(glm::vec3(0.0f));
        Stickman& s = Spawn();
        if (ignore) s.root->tag = "IgnoreRigidbody";
        for (GameObject* o : s.bodies)
            if (auto* knee = o->GetComponent<ConstantForce>()) knee->force = glm::vec3(0.0f);
        s.root->transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
        Step(1.0);
        const float vy = s.body(B::Torso)->velocity().y;
        if (ignore)
            EXPECT_NEAR(vy, 0.0f, 1e-4f);
        else
            EXPECT_LT(vy, -0.003f);  // dt^2 x air time a step: small, growing with the air time
        EXPECT_NEAR(s.standing->gravity, 1.0f + kDt, 0.02f);
    }
}

// Four loose spheres as the legs of a balance component, without gravity.
class BalanceTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        arena().physics().SetGravity(glm::vec3(0.0f));
        GameObject* o = scene().CreateObject("legs");
        info = o->AddComponent<CharacterInformation>();
        balance = o->AddComponent<CharacterBalance>();
        balance->info = MakeRef(info);
        for (int i = 0; i < 4; ++i) {
            GameObject* b = scene().CreateObject("leg", &o->transform());
            b->transform().SetPosition(glm::vec3(0.0f, 5.0f, 3.0f * static_cast<float>(i)));
            b->AddComponent<SphereCollider>()->SetRadius(0.1f);
            legs[i] = b->AddComponent<Rigidbody>();
            legs[i]->SetUseGravity(false);
        }
        balance->leftLeg = MakeRef(legs[0]);
        balance->rightLeg = MakeRef(legs[1]);
        balance->leftKnee = MakeRef(legs[2]);
        balance->rightKnee = MakeRef(legs[3]);
        Step(kDt);
    }
    // Tilts the upper legs by turning their transforms (degrees about x); the bodies follow at
    // the next step, and the balance reads the transforms.
    void Tilt(float left, float right) {
        legs[0]->transform().SetRotation(EulerToQuat(glm::vec3(left, 0.0f, 0.0f)));
        legs[1]->transform().SetRotation(EulerToQuat(glm::vec3(right, 0.0f, 0.0f)));
    }
    glm::vec3 PushOn(int knee) {
        for (Rigidbody* rb : legs) rb->SetVelocity(glm::vec3(0.0f));
        balance->StayBalanced();
        arena().physics().StepSimulation(kDt);
        return legs[knee]->velocity();
    }
    CharacterInformation* info = nullptr;
    CharacterBalance* balance = nullptr;
    Rigidbody* legs[4] = {};
};

TEST_F(BalanceTest, PushesTheMoreUprightLegsKneeAlongTheHorizontalLean) {
    const float perUnit = CharacterBalance::kPush * kDt * kDt;  // velocity change per unit of lean
    Tilt(20.0f, 20.0f);  // a tie pushes the right knee
    const glm::vec3 lean = 2.0f * (EulerToQuat(glm::vec3(20.0f, 0, 0)) * kWorldUp);
    glm::vec3 v = PushOn(3);
    EXPECT_NEAR(v.z, lean.z * perUnit, 0.02f * std::fabs(lean.z * perUnit));
    EXPECT_FLOAT_EQ(v.y, 0.0f) << "the vertical part is dropped";
    EXPECT_EQ(legs[2]->velocity(), glm::vec3(0.0f));
    Tilt(10.0f, 30.0f);  // the left leg is more upright
    v = PushOn(2);
    EXPECT_GT(std::fabs(v.z), 0.0f);
    EXPECT_EQ(legs[3]->velocity(), glm::vec3(0.0f));
    Tilt(0.0f, 0.0f);  // upright legs: no push
    EXPECT_NEAR(glm::length(PushOn(3)), 0.0f, 1e-6f);
}

TEST_F(StickmanTest, StepSwitchesOnlyWhenSpreadLateAndGrounded) {
    Stickman& s = Spawn();
    Step(kDt);
    struct Case {
        float spread, counter, sinceGrounded;
        bool running, switches;
    };
    const float wide = s.step->legAngle + 10.0f, narrow = s.step->legAngle - 10.0f;
    const float late = s.step->switchTime + 0.05f, early = s.step->switchTime - 0.05f;
    const Case cases[] = {
        {wide, late, 0.05f, true, true},  {narrow, late, 0.05f, true, false}, {wide, early, 0.05f, true, false},
        {wide, late, 0.15f, true, false}, {wide, late, 0.05f, false, false},
    };
    for (const Case& c : cases) {
        s.object(B::UpperLegLeft)->transform().SetRotation(EulerToQuat(glm::vec3(c.spread * 0.5f, 0, 0)));
        s.object(B::UpperLegRight)->transform().SetRotation(EulerToQuat(glm::vec3(-c.spread * 0.5f, 0, 0)));
        s.step->counter = c.counter - kDt;  // Update adds the frame time first
        s.step->running = c.running;
        s.info->sinceGrounded = c.sinceGrounded;
        s.step->side = 1.0f;
        s.step->Update();
        EXPECT_EQ(s.step->side, c.switches ? -1.0f : 1.0f) << c.spread << " " << c.counter << " " << c.sinceGrounded;
    }
}

TEST_F(StickmanTest, PausedWorldGetsNoLift) {
    Stickman& s = Spawn();
    Step(0.5);
    const float gravityBefore = s.standing->gravity;
    scene().time().timeScale = 0.05f;  // below 0.1 counts as paused: physics still steps
    const float head0 = Head(s).y;
    for (int i = 0; i < 60; ++i) scene().StepFixed();
    EXPECT_LT(Head(s).y, head0 - 0.5f) << "nothing holds it up";
    EXPECT_FLOAT_EQ(s.standing->gravity, gravityBefore);
    scene().time().timeScale = 1.0f;
}

TEST_F(StickmanTest, FrozenStickmanHangsAndComesBack) {
    Stickman& s = Spawn();
    Step(0.5);
    s.root->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));  // lifted into the air
    s.info->Freeze(false);
    Step(0.5);
    EXPECT_NEAR(Hip(s).y, 3.0f + content::StickmanDefinition::Default().restHipHeight(), 0.05f);
    for (GameObject* o : s.bodies) {
        EXPECT_TRUE(o->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_FALSE(o->GetComponent<Collider>()->enabled());
    }
    s.info->DeFreeze();
    EXPECT_FALSE(s.info->freeze);
    Step(2.0);
    EXPECT_TRUE(Upright(s)) << "fell, landed and stands";
    for (GameObject* o : s.bodies) EXPECT_TRUE(o->GetComponent<Collider>()->enabled());
}

TEST_F(StickmanTest, SidewaysShoveNeverTakesItOutOfThePlane) {
    Stickman& s = Spawn();
    Step(0.5);
    s.part(B::Torso)->TakeDamage(DamageInfomation{}, glm::vec3(800.0f, 0.0f, 0.0f));
    float maxX = 0.0f, maxOut = 0.0f;
    Step(2.0, [&] {
        maxX = std::max(maxX, std::fabs(Hip(s).x));
        maxOut = std::max(maxOut, std::fabs((s.body(B::Hip)->rotation() * kWorldUp).x));
    });
    EXPECT_LT(maxX, 1e-4f);
    EXPECT_LT(maxOut, 0.01f);  // the hip's up stays in the plane (within 0.6 degrees)
    EXPECT_TRUE(Upright(s));
}

TEST(StickmanDefinitionTest, DefaultIsSoundAndBrokenOnesSayWhy) {
    EXPECT_TRUE(content::StickmanDefinition::Default().Validate().empty());
    using Break = void (*)(content::StickmanDefinition&);
    const Break breaks[] = {
        [](content::StickmanDefinition& d) { d.body(B::Head).mass = 0.0f; },
        [](content::StickmanDefinition& d) { d.body(B::Torso).size.x = NAN; },
        [](content::StickmanDefinition& d) { d.joints[0].lowBend = 40.0f; },
        [](content::StickmanDefinition& d) { d.joints[1].connected = d.joints[1].body; },
        [](content::StickmanDefinition& d) { d.standForceCurve[1].time = 3.0f; },
        [](content::StickmanDefinition& d) { d.drag = -1.0f; },
        [](content::StickmanDefinition& d) { d.limitErrorReduction = 0.0f; },
    };
    for (Break b : breaks) {
        content::StickmanDefinition d = content::StickmanDefinition::Default();
        b(d);
        EXPECT_FALSE(d.Validate().empty());
    }
}

TEST(ScenarioTest, SameSeedSameRunAndUnknownNamesRefused) {
    auto run = [](uint64_t seed) {
        auto arena = content::MakeScenario("knockdown", seed);
        arena->Step(3.0);
        return arena->stickman(0).body(B::Head)->position();
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
    EXPECT_EQ(content::MakeScenario("moonwalk", 1), nullptr);
    for (const content::ScenarioInfo& i : content::ScenarioList()) EXPECT_NE(content::MakeScenario(i.name, 1), nullptr);
}

}  // namespace
}  // namespace lf::test
