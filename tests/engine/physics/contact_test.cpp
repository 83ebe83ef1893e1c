// Contacts: first, continuing and ended contacts with point, normal and relative velocity; who
// receives them; colliders switched off; the layer collision matrix; continuous collision.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace lf::test {
namespace {

using ContactTest = PhysicsTest;

// The ball's bottom starts 1.5 m above the floor, so it lands after sqrt(2 * 1.5 / 9.81) = 0.55 s,
// between the two half-second steps. The floor has no Rigidbody, so its recorder also checks that
// a plain collider's object gets callbacks.
TEST_F(ContactTest, FirstContinuingAndEndedContactWithNormalsTowardTheReceiver) {
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    auto* onBall = Recorder(ball->gameObject());
    auto* onFloor = Recorder(floor);
    // Falls 1.5 m: touches after about 0.55 s.
    Step(0.5);
    EXPECT_EQ(onBall->events.size(), 0u) << "no contact while falling";
    Step(0.5);
    ASSERT_EQ(onBall->Count('E'), 1);
    // This points into the recorder's vector, and the next recorded event may reallocate that
    // storage. Finish reading through it, and copy out the step number, before simulating further.
    const ContactEvent* enter = onBall->First('E');
    EXPECT_EQ(enter->other, "Floor");
    EXPECT_FALSE(enter->otherHasBody);
    EXPECT_NEAR(enter->normal.y, 1.0f, 1e-3f) << "from the floor toward the ball";
    EXPECT_NEAR(enter->point.y, 0.0f, 0.02f);
    // The impact speed is sqrt(2 * 9.81 * 1.5) = 5.42 m/s downward. Other minus own velocity is 0
    // - (-5.42), hence positive for the ball and negated for the floor.
    EXPECT_NEAR(enter->relativeVelocity.y, 5.4f, 0.3f) << "floor minus ball velocity before the touch";
    EXPECT_NEAR(enter->relativeSpeed, glm::length(enter->relativeVelocity), 1e-5f);
    ASSERT_EQ(onFloor->Count('E'), 1);
    EXPECT_EQ(onFloor->First('E')->other, "Ball");
    EXPECT_TRUE(onFloor->First('E')->otherHasBody);
    EXPECT_NEAR(onFloor->First('E')->normal.y, -1.0f, 1e-3f) << "from the ball toward the floor";
    EXPECT_NEAR(onFloor->First('E')->relativeVelocity.y, -enter->relativeVelocity.y, 1e-5f);

    // Resting: a continuing contact on every step after the first.
    const long enterStep = enter->step;
    const size_t before = onBall->events.size();
    Steps(10);
    EXPECT_EQ(onBall->events.size(), before + 10);
    // The enter step must not also report a stay, and each later step must report exactly one.
    // With an enter on step 34 and the count now at 70, that makes 36 stays.
    EXPECT_EQ(onBall->Count('S'), static_cast<int>(scene.time().fixedStepCount - enterStep));
    EXPECT_EQ(onBall->Count('X'), 0);

    // Lifted away: the contact ends at the next step, once.
    ball->transform().SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_EQ(onBall->Count('X'), 1);
    EXPECT_EQ(onFloor->Count('X'), 1);
    // Five steps drop the ball only about 4 cm from its new height, so no new touch can begin and
    // a repeated exit would show up in the count.
    Steps(5);
    EXPECT_EQ(onBall->Count('X'), 1);
}

TEST_F(ContactTest, DeactivatedObjectEndsItsContactsButHearsNothing) {
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    auto* onBall = Recorder(ball->gameObject());
    auto* onFloor = Recorder(floor);
    Step(0.2);
    ASSERT_EQ(onFloor->Count('E', "Ball"), 1);
    // Taken before the deactivation, so an exit delivered to the inactive ball would make the
    // final comparison fail.
    const size_t heard = onBall->events.size();
    ball->gameObject()->SetActive(false);
    Steps(1);
    EXPECT_EQ(onFloor->Count('X', "Ball"), 1);
    EXPECT_EQ(onBall->events.size(), heard);
}

// The foot has a collider but no Rigidbody of its own, so it belongs to the root's body. Both
// objects must hear the touch exactly once, and the root learns from thisCollider which of its
// parts was hit.
TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject* root = Object("Body", {0, 0.6f, 0});
    GameObject* foot = Object("Foot", {0, 0.3f, 0}, &root->transform());
    foot->AddComponent<SphereCollider>()->SetRadius(0.3f);
    root->AddComponent<Rigidbody>();
    auto* onRoot = Recorder(root);
    auto* onFoot = Recorder(foot);
    Step(0.5);
    ASSERT_EQ(onRoot->Count('E'), 1);
    ASSERT_EQ(onFoot->Count('E'), 1);
    EXPECT_EQ(onRoot->First('E')->thisCollider, "Foot");
    EXPECT_EQ(onFoot->First('E')->other, "Floor");
}

TEST_F(ContactTest, BodyToBodyContactNamesTheOtherBodysObject) {
    Rigidbody* low = Ball("Low", {0, 0.5f, 0});
    Rigidbody* high = Ball("High", {0, 1.6f, 0});
    auto* onHigh = Recorder(high->gameObject());
    Step(0.5);
    EXPECT_EQ(onHigh->Count('E', "Low"), 1);
    for (const auto& e : onHigh->events) {
        // The filter keeps the normal check to the pair under test. Low is underneath, so a normal
        // toward the receiver points up in enter and stay events alike.
        if (e.other == "Low") {
            EXPECT_NEAR(e.normal.y, 1.0f, 0.05f);
        }
    }
    EXPECT_NEAR(high->position().y, 1.5f, 0.05f) << "stacked";
    EXPECT_NEAR(low->position().y, 0.5f, 0.05f);
}

struct SwitchCase {
    const char* name;
    bool switchBallCollider;  // else the platform's
};

TEST_F(ContactTest, ColliderSwitchedOffLetsARestingBallFall) {
    for (const SwitchCase& c : {SwitchCase{"ball's collider", true}, SwitchCase{"platform's collider", false}}) {
        SCOPED_TRACE(c.name);
        // The platform's top is at 2.5 + 0.5 = 3, so a ball of radius 0.5 starts exactly at its
        // resting height of 3.5.
        GameObject* platform = StaticBox("Platform", {0, 2.5f, 0}, {2, 1, 2});
        Rigidbody* ball = Ball("Ball", {0, 3.5f, 0});
        auto* rec = Recorder(ball->gameObject());
        Step(1.0);
        ASSERT_NEAR(ball->position().y, 3.5f, 0.02f) << "resting";
        // The two branches have unrelated pointer types, so one is cast to the common base to give
        // the conditional expression a type.
        Collider* off = c.switchBallCollider ? static_cast<Collider*>(ball->GetComponent<SphereCollider>())
                                             : platform->GetComponent<BoxCollider>();
        off->SetEnabled(false);
        Step(0.5);
        EXPECT_LT(ball->position().y, 3.0f) << "falls";
        EXPECT_EQ(rec->Count('X', "Platform"), 1);
        // The floor and platform are not counted, so the ball is the one body. In the first case
        // it has no enabled collider at this point and must still be simulated.
        EXPECT_EQ(world.bodyCount(), 1u) << "the body stays in the simulation";
        // After half a second of falling the ball's centre is near y = 2.3, still overlapping the
        // platform, which spans 2 to 3. It has to come out through the underside to reach the
        // floor.
        off->SetEnabled(true);
        Step(1.0);
        EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "lands on the floor";
        RaycastHit hit;
        // The ball now lies below the platform on the same vertical line, so the ray would hit the
        // ball instead if the platform's collider were still off.
        EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit) && hit.collider->gameObject() == platform)
            << "the platform is back";
        // The next case reuses the same names and positions and expects a body count of 1, so
        // nothing of this round may remain.
        scene.Destroy(platform);
        scene.Destroy(ball->gameObject());
        Steps(1);
    }
}

TEST_F(ContactTest, LayerMatrixDecidesEveryPair) {
    // A pattern of ignored pairs, symmetric by construction.
    auto ignored = [](int a, int b) {
        // Ordering the pair makes the result independent of argument order. Layers 1 and 2 give 7
        // + 26 = 33, which is divisible by 3 and so ignored; layers 0 and 1 give 13, so they
        // collide.
        const int lo = std::min(a, b), hi = std::max(a, b);
        return (lo * 7 + hi * 13) % 3 == 0;
    };
    // Each pair is set once, with a <= b, while the check below reads both orders. That proves the
    // setter updates both directions.
    for (int a = 0; a < Physics::kLayerCount; ++a)
        for (int b = a; b < Physics::kLayerCount; ++b) Physics::IgnoreLayerCollision(a, b, ignored(a, b));
    for (int a = 0; a < Physics::kLayerCount; ++a)
        for (int b = 0; b < Physics::kLayerCount; ++b)
            ASSERT_EQ(Physics::GetIgnoreLayerCollision(a, b), ignored(a, b)) << a << " " << b;

    // One platform per layer b (a row along x), one ball per layer a above each: layer a's ball
    // stays on layer b's platform exactly when the pair collides.
    scene.Destroy(floor);
    // The fixture's floor has to be gone by now: its top is level with the platforms, so it would
    // catch balls that should fall through.
    Rigidbody* balls[Physics::kLayerCount][Physics::kLayerCount];
    for (int b = 0; b < Physics::kLayerCount; ++b) {
        // The row covers x from -1 to 63, enough for balls at 0, 2, ... 62, which is 32 layers.
        // More layers would need a longer platform. Rows are 2 apart but 1 deep, and the balls
        // have radius 0.3, so neighbours do not interfere.
        GameObject* platform = StaticBox("Row", {31.0f, -0.5f, 2.0f * b}, {64, 1, 1});
        platform->SetLayer(b);
        for (int a = 0; a < Physics::kLayerCount; ++a) {
            balls[a][b] = Ball("Ball", {2.0f * a, 0.3f, 2.0f * b}, 0.3f);
            balls[a][b]->gameObject()->SetLayer(a);
        }
    }
    Step(0.5);
    for (int a = 0; a < Physics::kLayerCount; ++a)
        for (int b = 0; b < Physics::kLayerCount; ++b) {
            const float y = balls[a][b]->position().y;
            if (ignored(a, b)) {
                // Free fall for 0.5 s covers about 1.2 m, taking an ignored ball from 0.3 to
                // roughly -0.9, well past this bound.
                EXPECT_LT(y, -0.5f) << "layer " << a << " fell through layer " << b;
            } else {
                EXPECT_NEAR(y, 0.3f, 0.02f) << "layer " << a << " rests on layer " << b;
            }
        }
}

TEST_F(ContactTest, ChangingTheMatrixOrALayerEndsExistingContacts) {
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    auto* rec = Recorder(ball->gameObject());
    Step(0.5);
    ASSERT_EQ(rec->Count('E'), 1);
    Physics::IgnoreLayerCollision(0, 0, true);
    Steps(1);
    EXPECT_EQ(rec->Count('X'), 1) << "the matrix change ends the touch";
    Step(0.5);
    EXPECT_LT(ball->position().y, -0.3f);

    Physics::IgnoreLayerCollision(0, 0, false);
    // Set while the ball is still on layer 0, so it has no effect yet. The later SetLayer call is
    // then the only change that can end the contact.
    Physics::IgnoreLayerCollision(0, 5, true);
    ball->transform().SetPosition({0, 0.5f, 0});
    // Moving the transform does not cancel the speed gained while falling, which could otherwise
    // spoil the resting check.
    ball->SetVelocity({0, 0, 0});
    Step(0.5);
    ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);
    ball->gameObject()->SetLayer(5);  // the floor is on layer 0
    Step(0.5);
    EXPECT_LT(ball->position().y, -0.3f) << "the new layer's filter applies at once";
}

struct FrictionCase {
    const char* name;
    float friction;
    PhysicMaterialCombine combine;
    bool compound;  // a frictionless ball inside the sliding box, first in the body
    // With the floor's 0.6, average gives (0.2 + 0.6) / 2 = 0.4, multiply 0.2 * 0.6 = 0.12 and
    // maximum 0.6. The compound gives (1.0 + 0.6) / 2 = 0.8; using its first child's zero friction
    // would give 0.3 instead.
    float mu;       // expected combined coefficient against the floor's 0.6
};

TEST_F(ContactTest, FrictionCombinesByTheCollidersModesAndChildren) {
    const FrictionCase cases[] = {
        {"average (not Bullet's product)", 0.2f, PhysicMaterialCombine::Average, false, 0.4f},
        {"multiply", 0.2f, PhysicMaterialCombine::Multiply, false, 0.12f},
        {"maximum", 0.0f, PhysicMaterialCombine::Maximum, false, 0.6f},
        {"the touching child of a compound", 1.0f, PhysicMaterialCombine::Average, true, 0.8f},
    };
    for (const FrictionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Object("Slider", {0, 0.5f, 0});
        if (c.compound) {
            // Added before the box so that it comes first among the body's shapes, which exposes
            // any lookup that takes the first child rather than the touching one.
            GameObject* core = Object("Core", {0, 0.5f, 0}, &o->transform());
            auto* ball = core->AddComponent<SphereCollider>();
            ball->SetRadius(0.3f);
            ball->SetFriction(0.0f);
        }
        auto* box = o->AddComponent<BoxCollider>();
        box->SetFriction(c.friction);
        box->SetFrictionCombine(c.combine);
        Rigidbody* rb = o->AddComponent<Rigidbody>();
        // Lets the box settle into contact first, so friction acts from the start of the slide.
        Steps(2);
        rb->SetVelocity({4, 0, 0});
        Step(3.0);
        // For 0.4 this is 16 / 7.85 = 2.04 m. For 0.12 it is 6.8 m, but stopping takes 3.4 s;
        // after 3 s the box has covered about 6.7 m, which the 12% tolerance allows.
        const float expected = 16.0f / (2.0f * c.mu * 9.81f);  // v^2 / (2 mu g)
        EXPECT_NEAR(rb->position().x, expected, 0.12f * expected);
        scene.Destroy(o);
        Steps(1);
    }
}

TEST_F(ContactTest, BouncinessCombinesLikeFriction) {
    for (PhysicMaterialCombine mode : {PhysicMaterialCombine::Average, PhysicMaterialCombine::Maximum}) {
        Rigidbody* ball = Ball("Ball", {0, 3, 0});
        auto* col = ball->GetComponent<SphereCollider>();
        col->SetBounciness(1.0f);
        col->SetBounceCombine(mode);
        float lowest = 10.0f, peak = 0.0f;
        for (int i = 0; i < 120; ++i) {
            Steps(1);
            const float y = ball->position().y;
            lowest = std::min(lowest, y);
            // The peak counts only after the ball has come down to the floor, otherwise the
            // starting height of 3 would be taken for the rebound.
            if (lowest < 0.6f) peak = std::max(peak, y);
        }
        // Falls 2.5 m; rebounds at e times the impact speed, rising e^2 times as high.
        const float e = mode == PhysicMaterialCombine::Average ? 0.5f : 1.0f;
        // Averaging gives e = 0.5 and a rise of 0.25 * 2.5 = 0.625 m; maximum gives e = 1 and the
        // full 2.5 m. Even that apex comes at about 1.4 s, within the 2 s watched.
        EXPECT_NEAR(peak - 0.5f, e * e * 2.5f, 0.15f * e * e * 2.5f) << static_cast<int>(mode);
        scene.Destroy(ball->gameObject());
        Steps(1);
    }
}

struct CcdCase {
    const char* target;
    CollisionDetectionMode mode;
    bool stopped;
};

TEST_F(ContactTest, FastSmallSphereDoesNotPassThinWallsOrLimbsWithContinuousCollision) {
    const CcdCase cases[] = {
        {"wall", CollisionDetectionMode::ContinuousDynamic, true},
        {"limb", CollisionDetectionMode::ContinuousDynamic, true},
        {"wall", CollisionDetectionMode::Discrete, false},  // the control: without it, it tunnels
    };
    for (const CcdCase& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.stopped ? " continuous" : " discrete"));
        GameObject* target;
        // Compared as a std::string because == on two const char pointers would compare addresses,
        // not text.
        if (std::string(c.target) == "wall") {
            target = StaticBox("Target", {5, 1, 0}, {0.1f, 2, 2});
        } else {
            // A lower leg: capsule r 0.07, length 0.6, mass 8, free in the air.
            Rigidbody* limb = Floating(Capsule("Target", {5, 1, 0}, 0.07f, 0.6f, 8.0f));
            target = limb->gameObject();
        }
        // The start position matters to the discrete case: steps of 1.67 m from 0.3 give 1.97,
        // 3.63 and 5.30, skipping the wall at 4.95 to 5.05. Starting at 0 would land a step at
        // 5.0, inside it.
        Rigidbody* bullet = Floating(Ball("Bullet", {0.3f, 1.1f, 0}, 0.05f, 0.1f));
        bullet->SetCollisionDetectionMode(c.mode);
        bullet->SetVelocity({100, 0, 0});  // 1.67 m per step
        auto* rec = Recorder(bullet->gameObject());
        Step(0.25);
        EXPECT_EQ(rec->Count('E', "Target") > 0, c.stopped);
        if (c.stopped) {
            // Compared with the target's current position because the limb is free to move: the
            // bullet's momentum of 0.1 * 100 can push its 8 kg along at over 1 m/s.
            EXPECT_LT(bullet->position().x, target->transform().position().x) << "stopped before the target";
        } else {
            EXPECT_GT(bullet->position().x, 6.0f);
        }
        scene.Destroy(target);
        scene.Destroy(bullet->gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace lf::test
