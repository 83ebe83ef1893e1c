// Joints: a point joint holding a light body (with projection), ragdoll limits and the soft
// twist limit, fixed joints, and joints going away with their bodies.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/RagdollJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lf::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    // A rod hanging from the world on a ragdoll joint whose twist axis is world z.
    Rigidbody* HangingRod(RagdollJoint*& joint) {
        Rigidbody* rod = Floating(Capsule("Rod", {0, 4, 0}, 0.1f, 1.0f, 1.0f));
        rod->SetAngularDrag(2.0f);
        rod->SetDrag(2.0f);
        joint = rod->gameObject()->AddComponent<RagdollJoint>();
        joint->SetAnchor({0, 0.5f, 0});
        joint->SetAxis({0, 0, 1});
        joint->SetSwingAxis({0, 1, 0});
        return rod;
    }
};

TEST_F(JointTest, PointJointHoldsALightBodyAtThePivotAndLetsItTurn) {
    for (bool projection : {false, true}) {
        SCOPED_TRACE(projection ? "projection" : "no projection");
        Rigidbody* hand = Ball("Hand", {0, 3, 0}, 0.07f, 4.0f);
        hand->SetIsKinematic(true);
        GameObject* w = Object("Weapon", {0.3f, 3, 0});
        w->AddComponent<BoxCollider>()->SetSize({0.6f, 0.1f, 0.1f});
        Rigidbody* weapon = w->AddComponent<Rigidbody>();
        weapon->SetMass(1.0f);
        auto* joint = hand->gameObject()->AddComponent<PointJoint>();
        joint->SetAnchor(hand->transform().InverseTransformPoint(weapon->position()));
        joint->SetConnectedBody(weapon);
        joint->SetProjection(projection);
        float worstGap = 0.0f;
        for (int i = 0; i < 120; ++i) {
            const float a = 8.0f * i * kDt;  // 8 rad/s on a radius of 1: 8 m/s
            hand->transform().SetPosition({std::cos(a) - 1.0f, 3.0f + std::sin(a), 0});
            Steps(1);
            const glm::vec3 pivot = hand->transform().TransformPoint(joint->anchor());
            worstGap = std::max(worstGap, glm::distance(pivot, weapon->position()));
        }
        EXPECT_LT(worstGap, projection ? 0.1f + 1e-3f : 0.5f);
        // Angular motion is free: a spin is not stopped by the joint.
        weapon->SetAngularVelocity({0, 0, 5});
        Steps(1);
        EXPECT_GT(std::fabs(weapon->angularVelocity().z), 4.0f);
        scene.Destroy(hand->gameObject());
        scene.Destroy(w);
        Steps(1);
    }
}

TEST_F(JointTest, ProjectionClosesALargeGapAndMatchesThePivotVelocity) {
    Rigidbody* hand = Ball("Hand", {0, 3, 0}, 0.1f, 4.0f);
    hand->SetIsKinematic(true);
    Rigidbody* weapon = Ball("Weapon", {0.5f, 3, 0}, 0.1f, 1.0f);
    auto* joint = hand->gameObject()->AddComponent<PointJoint>();
    joint->SetAnchor({0.5f, 0, 0});
    joint->SetConnectedBody(weapon);
    joint->SetProjection(true);
    Steps(1);
    hand->transform().SetPosition({0, 5, 0});  // a 2 m jump in one step
    Steps(1);
    EXPECT_LT(glm::distance(weapon->position(), glm::vec3(0.5f, 5, 0)), 0.1f + 1e-3f);
}

TEST_F(JointTest, RagdollTwistAndSwingLimitsHold) {
    RagdollJoint* joint = nullptr;
    Rigidbody* rod = HangingRod(joint);
    joint->SetTwistLimits(-10, 45);
    joint->SetSwingLimits(20, 0);
    Steps(1);
    EXPECT_NEAR(joint->twistAngle(), 0.0f, 1e-3f);
    // Twist: a torque about +z turns it positively (right-hand rule) up to the high limit.
    const float I = rod->inertiaTensor().z;
    for (int i = 0; i < 120; ++i) {
        rod->AddTorque({0, 0, 40 * I}, ForceMode::Force);
        Steps(1);
    }
    EXPECT_NEAR(joint->twistAngle(), 45.0f, 2.0f);
    for (int i = 0; i < 120; ++i) {
        rod->AddTorque({0, 0, -40 * I}, ForceMode::Force);
        Steps(1);
    }
    EXPECT_NEAR(joint->twistAngle(), -10.0f, 2.0f);
    // Swing1 about y: up to 20 degrees; swing2 (about x) locked.
    const glm::vec3 axisBefore = rod->transform().up();
    for (int i = 0; i < 120; ++i) {
        rod->AddTorque({30 * I, 30 * I, 0}, ForceMode::Force);
        Steps(1);
    }
    const glm::vec3 up = rod->transform().up();
    EXPECT_LT(AngleDeg(up, axisBefore), 12.0f) << "locked swing2 keeps the rod from tilting about x";
    EXPECT_NEAR(glm::distance(rod->transform().TransformPoint({0, 0.5f, 0}), glm::vec3(0, 4.5f, 0)), 0.0f, 0.01f)
        << "the pivot stays";
}

TEST_F(JointTest, TwistLimitSpringActsOnlyBeyondTheLimitAndCanChange) {
    RagdollJoint* joint = nullptr;
    Rigidbody* rod = HangingRod(joint);
    joint->SetTwistLimits(0, 60);
    joint->SetTwistLimitSpring({4, 0});  // the knee's standing values
    // Inside the limits the twist is free: a push sets it turning and it stays where it stops.
    Steps(1);
    rod->SetAngularVelocity({0, 0, 1.5f});
    Step(2.0);
    const float inside = joint->twistAngle();
    EXPECT_GT(inside, 3.0f);
    EXPECT_LT(inside, 60.0f);
    Step(1.0);
    EXPECT_NEAR(joint->twistAngle(), inside, 0.5f) << "no spring inside the limits";

    // A steady torque beyond the limit: the spring holds it at limit + torque / stiffness.
    auto steadyOvershoot = [&](float torque) {
        for (int i = 0; i < 300; ++i) {
            rod->AddTorque({0, 0, torque}, ForceMode::Force);
            Steps(1);
        }
        return joint->twistAngle() - 60.0f;
    };
    const float torque = 1.0f;
    const float soft = steadyOvershoot(torque);
    EXPECT_NEAR(soft, glm::degrees(torque / 4.0f), 0.1f * glm::degrees(torque / 4.0f));
    joint->SetTwistLimitSpring({40, 5});  // the running values: much stiffer
    const float stiff = steadyOvershoot(torque);
    EXPECT_GT(stiff, 0.0f);
    EXPECT_LT(stiff, soft / 8.0f);
    // Released, it springs back to the limit, not to zero.
    joint->SetTwistLimitSpring({4, 0});
    Step(3.0);
    EXPECT_NEAR(joint->twistAngle(), 60.0f, 1.0f);
}

TEST_F(JointTest, AJointedFigureCollapsesAndComesToRestInOnePiece) {
    // parent, centre height, x offset, radius, length, mass, jointed end (+1 top, -1 bottom)
    struct Part {
        int parent;
        float y, x, radius, length, mass, end;
    };
    const Part parts[] = {
        {-1, 1.35f, 0, 0.15f, 0.5f, 40, 0},  {0, 1.9f, 0, 0.11f, 0.6f, 66.7f, -1},
        {1, 2.4f, 0, 0.2f, 0.4f, 26.7f, -1}, {0, 0.9f, -0.1f, 0.08f, 0.6f, 16, 1},
        {0, 0.9f, 0.1f, 0.08f, 0.6f, 16, 1}, {3, 0.3f, -0.1f, 0.07f, 0.6f, 8, 1},
        {4, 0.3f, 0.1f, 0.07f, 0.6f, 8, 1},
    };
    Physics::IgnoreLayerCollision(9, 9, true);
    std::vector<Rigidbody*> bodies;
    std::vector<RagdollJoint*> joints;
    for (const Part& p : parts) {
        Rigidbody* rb = Capsule("Part", {p.x, p.y, 0}, p.radius, p.length, p.mass);
        rb->gameObject()->SetLayer(9);
        rb->SetDrag(1.2f);
        rb->SetAngularDrag(1.27f);
        rb->SetMaxAngularVelocity(20);
        if (p.parent >= 0) {
            auto* j = rb->gameObject()->AddComponent<RagdollJoint>();
            j->SetAnchor({0, 0.5f * p.length * p.end, 0});
            j->SetConnectedBody(bodies[static_cast<size_t>(p.parent)]);
            j->SetTwistLimits(-40, 60);
            j->SetSwingLimits(10, 0);
            j->SetTwistLimitSpring({4, 0});
            joints.push_back(j);
        }
        bodies.push_back(rb);
    }
    bodies[1]->AddForce({0, 0, 300}, ForceMode::Impulse);  // topple it
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        for (Rigidbody* rb : bodies) fastest = std::max(fastest, glm::length(rb->velocity()));
    }
    EXPECT_LT(fastest, 15.0f) << "no joint blew up";
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_LT(glm::length(bodies[i]->velocity()), 0.1f) << "part " << i << " at rest";
        EXPECT_LT(bodies[i]->position().y, 0.5f) << "part " << i << " lies on the floor";
    }
    for (RagdollJoint* j : joints) {
        const glm::vec3 own = j->transform().TransformPoint(j->anchor());
        const glm::vec3 other = j->connectedBody()->transform().TransformPoint(j->connectedAnchor());
        EXPECT_LT(glm::distance(own, other), 0.02f) << "joints hold together";
    }
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBody) {
    Rigidbody* a = Ball("A", {0, 5, 0}, 0.3f, 2.0f);
    Rigidbody* b = Ball("B", {1, 5.5f, 0}, 0.3f, 1.0f);
    a->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(b);
    a->SetAngularVelocity({0, 0, 2});
    Step(0.5);
    const glm::vec3 offset = a->transform().InverseTransformPoint(b->position());
    EXPECT_NEAR(offset.x, 1.0f, 0.02f);
    EXPECT_NEAR(offset.y, 0.5f, 0.02f);
    EXPECT_LT(a->position().y, 4.5f) << "they fall together";
}

TEST_F(JointTest, JointIsDestroyedWithEitherBodyItAsksFor) {
    Rigidbody* anchor = Floating(Ball("Anchor", {0, 5, 0}, 0.2f));
    anchor->SetIsKinematic(true);
    Rigidbody* bob = Ball("Bob", {0, 4, 0}, 0.2f);
    auto* joint = anchor->gameObject()->AddComponent<PointJoint>();
    joint->SetConnectedBody(bob);
    Ref<Joint> ref = MakeRef<Joint>(joint);
    Step(0.5);
    EXPECT_NEAR(bob->position().y, 4.0f, 0.02f);
    scene.Destroy(anchor->gameObject());
    Step(0.5);
    EXPECT_FALSE(ref);
    EXPECT_LT(bob->position().y, 3.0f) << "free to fall";

    Rigidbody* holder = Ball("Holder", {5, 5, 0}, 0.2f);
    holder->SetIsKinematic(true);
    Rigidbody* held = Ball("Held", {5, 4, 0}, 0.2f);
    auto* second = holder->gameObject()->AddComponent<RagdollJoint>();
    second->SetConnectedBody(held);
    Ref<Joint> secondRef = MakeRef<Joint>(second);
    Step(0.2);
    scene.Destroy(held->gameObject());
    Step(0.2);
    EXPECT_FALSE(secondRef) << "the connected body's destruction takes the joint too";

    // The body let go of (off, unconnected) and destroyed before the next step: the joint stays,
    // and holds the next body it is given.
    Rigidbody* grip = Ball("Grip", {10, 5, 0}, 0.2f);
    grip->SetIsKinematic(true);
    Rigidbody* first = Ball("First", {10, 4, 0}, 0.2f);
    auto* kept = grip->gameObject()->AddComponent<PointJoint>();
    kept->SetConnectedBody(first);
    Ref<Joint> keptRef = MakeRef<Joint>(kept);
    Step(0.2);
    kept->SetEnabled(false);
    kept->SetConnectedBody(nullptr);
    scene.Destroy(first->gameObject());
    scene.Frame(0.0f);  // a frame without a physics step: the body goes before the joint's next sync
    Step(0.2);
    ASSERT_TRUE(keptRef) << "a joint that let go of the body is not the body's";
    Rigidbody* next = Ball("Next", {10, 4, 0}, 0.2f);
    kept->SetConnectedBody(next);
    kept->SetEnabled(true);
    Step(0.5);
    EXPECT_NEAR(next->position().y, 4.0f, 0.02f);
}

}  // namespace
}  // namespace lf::test
