// Rigid bodies: force modes, gravity, drag, the angular clamp, mass properties, the kinematic
// switch, transforms moved by game code, constant forces.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/ConstantForce.h"
#include "engine/physics/PointJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lf::test {
namespace {

using RigidbodyTest = PhysicsTest;

struct ModeCase {
    ForceMode mode;
    float linearPerUnit;   // expected dv for a unit force on a body of mass 2
    float angularPerUnit;  // expected dw for a unit torque on that body (I = 0.2)
};

TEST_F(RigidbodyTest, ForceModesAccumulateAndApplyAtTheNextStep) {
    // Mass 2, sphere radius 0.5: I = 0.4 m r^2 = 0.2 about every axis.
    const ModeCase cases[] = {
        {ForceMode::Force, kDt / 2.0f, kDt / 0.2f},
        {ForceMode::Acceleration, kDt, kDt},
        {ForceMode::Impulse, 0.5f, 5.0f},
        {ForceMode::VelocityChange, 1.0f, 1.0f},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Floating(Ball("Ball", {0, 10, 0}, 0.5f, 2.0f));
        Steps(1);
        rb->AddForce({3, 0, 0}, c.mode);
        rb->AddForce({1, 0, 0}, c.mode);  // sums with the first
        rb->AddTorque({0, 0, 2}, c.mode);
        EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)) << "nothing happens before the step";
        const bool atOnce = c.mode == ForceMode::Impulse || c.mode == ForceMode::VelocityChange;
        EXPECT_NEAR(rb->pendingVelocityChange().x, atOnce ? 4.0f * c.linearPerUnit : 0.0f, 1e-5f);
        Steps(1);
        EXPECT_EQ(rb->pendingVelocityChange(), glm::vec3(0.0f));
        EXPECT_NEAR(rb->velocity().x, 4.0f * c.linearPerUnit, 1e-4f * 4.0f * c.linearPerUnit);
        EXPECT_NEAR(rb->angularVelocity().z, 2.0f * c.angularPerUnit, 1e-4f * 2.0f * c.angularPerUnit);
        const glm::vec3 v = rb->velocity();
        Steps(1);
        EXPECT_EQ(rb->velocity(), v) << "applied once, then cleared";
        scene.Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, RelativeForceAndForceAtPosition) {
    Rigidbody* rb = Floating(Ball("Ball", {0, 10, 0}, 0.5f, 2.0f));
    rb->transform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    Steps(1);
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);  // local forward is world +x now
    rb->AddForceAtPosition({0, 0, 1}, {1, 10, 0}, ForceMode::VelocityChange);  // (1,0,0) x (0,0,1) = (0,-1,0)
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().y, -1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, GravityThenDragAsTheReferenceEngine) {
    Rigidbody* falling = Ball("Falling", {0, 20, 0});
    falling->SetAngularDrag(0);
    Rigidbody* dragged = Floating(Ball("Dragged", {5, 20, 0}));
    dragged->SetDrag(0.5f);
    dragged->SetAngularDrag(0.5f);
    dragged->SetVelocity({10, 0, 0});
    dragged->SetAngularVelocity({0, 4, 0});
    Step(1.0);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler: y drops by g dt^2 (1 + 2 + ... + 60).
    EXPECT_NEAR(falling->position().y, 20.0f - 9.81f * 1830.0f / 3600.0f, 1e-3f);
    // v *= (1 - d dt) each step: 10 (1 - 0.5/60)^60 = 6.053 (Bullet's own damping would give 5.0).
    const float expected = 10.0f * std::pow(1.0f - 0.5f / 60.0f, 60.0f);
    EXPECT_NEAR(dragged->velocity().x, expected, 1e-3f);
    EXPECT_NEAR(dragged->angularVelocity().y, 0.4f * expected, 1e-3f);
}

TEST_F(RigidbodyTest, AngularSpeedIsClampedEachStepBeforeTheSolver) {
    Rigidbody* rb = Floating(Ball("Spinner", {0, 10, 0}));
    rb->SetMaxAngularVelocity(5.0f);
    rb->SetAngularVelocity({0, 30, 40});
    Steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 5.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y / rb->angularVelocity().z, 0.75f, 1e-4f) << "direction kept";
    rb->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 5.0f, 1e-4f);
    EXPECT_NEAR(rb->maxAngularVelocity(), 5.0f, 0.0f);
}

TEST_F(RigidbodyTest, MassPropertiesComeFromTheColliders) {
    // Capsule r 0.1, height 0.8 (cylinder 0.6), along y: exact solid inertia, not Bullet's box estimate.
    Rigidbody* cap = Floating(Capsule("Limb", {0, 5, 0}, 0.1f, 0.8f, 3.0f));
    const float r = 0.1f, h = 0.6f, pi = glm::pi<float>();
    const float vc = pi * r * r * h, vs = 4.0f / 3.0f * pi * r * r * r;
    const float mc = 3.0f * vc / (vc + vs), ms = 3.0f - mc;
    const float across = mc * (h * h / 12 + r * r / 4) + ms * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
    const float along = mc * r * r / 2 + ms * 0.4f * r * r;
    EXPECT_NEAR(cap->inertiaTensor().x, across, 1e-5f);
    EXPECT_NEAR(cap->inertiaTensor().y, along, 1e-6f);
    EXPECT_NEAR(cap->inertiaTensor().z, across, 1e-5f);

    // Two equal boxes, one on a child object: the centre of mass lies between them.
    GameObject* root = Object("Compound", {0, 5, 3});
    root->AddComponent<BoxCollider>();
    GameObject* child = Object("Part", {2, 5, 3}, &root->transform());
    child->AddComponent<BoxCollider>();
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-5f);
    rb->SetCenterOfMass({0.5f, 0, 0});
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(RigidbodyTest, KinematicSwitchKeepsJointsAndIgnoresForces) {
    // A kinematic anchor with a ball hanging 1 below it on a point joint at the anchor's centre.
    Rigidbody* anchor = Ball("Anchor", {0, 6, 0}, 0.2f, 2.0f);
    Rigidbody* bob = Ball("Bob", {0, 5, 0}, 0.2f, 1.0f);
    anchor->gameObject()->AddComponent<PointJoint>()->SetConnectedBody(bob);
    anchor->SetIsKinematic(true);
    bob->SetVelocity({3, 0, 0});
    Step(0.25);
    EXPECT_GT(bob->position().x, 0.3f) << "the pendulum swings";
    Step(0.75);
    EXPECT_EQ(anchor->position(), glm::vec3(0, 6, 0)) << "gravity does not move a kinematic body";
    EXPECT_NEAR(glm::distance(bob->position(), anchor->position()), 1.0f, 0.02f) << "and hangs on";
    anchor->AddForce({0, 1000, 0}, ForceMode::Impulse);
    Step(0.5);
    EXPECT_EQ(anchor->position(), glm::vec3(0, 6, 0));

    // The transform drives a kinematic body, and the joint follows.
    bob->SetDrag(3.0f);
    anchor->transform().SetPosition({0, 7, 0});
    Step(2.0);
    EXPECT_NEAR(anchor->position().y, 7.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bob->position(), anchor->position()), 1.0f, 0.02f);

    // Back to dynamic: it falls from rest, still jointed.
    anchor->SetIsKinematic(false);
    EXPECT_EQ(anchor->velocity(), glm::vec3(0.0f));
    Step(0.5);
    EXPECT_LT(anchor->position().y, 6.5f);
    EXPECT_NEAR(glm::distance(bob->position(), anchor->position()), 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByItsTransformPushesDynamicOnes) {
    GameObject* pusher = StaticBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* k = pusher->AddComponent<Rigidbody>();
    k->SetIsKinematic(true);
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    Step(0.5);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + glm::vec3(3 * kDt, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(k->velocity().x, 3.0f, 1e-3f) << "it moves with its transform's velocity";
    EXPECT_GT(ball->position().x, 0.9f) << "the ball was pushed ahead of the box";
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, TransformSetByGameCodeTeleportsTheBody) {
    Rigidbody* rb = Ball("Ball", {0, 5, 0});
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    rb->transform().SetPosition({10, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10.0f + kDt, 1e-4f) << "moved there, velocity kept";
    EXPECT_NEAR(rb->transform().position().x, rb->position().x, 1e-5f);
    // A body pose set directly reaches the transform at the next step.
    rb->SetPosition({-3, 5, 0});
    EXPECT_NEAR(rb->position().x, -3.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->transform().position().x, -3.0f + kDt, 1e-4f);

    // A kinematic body jumped far by its transform (a frozen figure put on its spawn point) does
    // not hit what is there with the speed of the jump.
    rb->SetIsKinematic(true);
    Rigidbody* bystander = Ball("Bystander", {20, 0.5f, 0});
    Step(0.5);
    rb->transform().SetPosition({19.2f, 0.5f, 0});
    Steps(1);
    EXPECT_LT(glm::length(rb->velocity()), 1e-3f);
    EXPECT_LT(glm::length(bystander->velocity()), 5.0f);
    rb->SetPosition({0, 8, 0});
    EXPECT_NEAR(rb->transform().position().y, 8.0f, 1e-5f) << "a kinematic body's transform moves at once";
}

TEST_F(RigidbodyTest, ChildBodiesKeepTheirOwnPoseWhenTheParentIsWrittenBack) {
    Rigidbody* parent = Ball("Parent", {0, 5, 0});
    GameObject* childObject = Object("Child", {3, 5, 0}, &parent->transform());
    childObject->AddComponent<SphereCollider>();
    Rigidbody* child = Floating(childObject->AddComponent<Rigidbody>());
    Step(0.5);
    EXPECT_LT(parent->position().y, 4.0f);
    EXPECT_NEAR(child->position().y, 5.0f, 1e-4f) << "the floating child does not fall with its parent";
    EXPECT_NEAR(childObject->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ConstantForceActsEveryStepWhileEnabled) {
    Rigidbody* rb = Ball("Hover", {0, 5, 0}, 0.5f, 2.0f);
    rb->SetAngularDrag(0);
    auto* cf = rb->gameObject()->AddComponent<ConstantForce>();
    cf->force = {0, 9.81f * 2.0f, 0};  // cancels gravity
    cf->relativeTorque = {0, 0.2f, 0};  // 1 rad/s^2 about the body's y
    Step(1.0);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().y, 1.0f, 0.01f);
    cf->SetEnabled(false);
    Step(0.5);
    EXPECT_LT(rb->position().y, 4.0f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeMotionAlongAndAboutWorldAxes) {
    Rigidbody* rb = Floating(Ball("Ball", {0, 5, 0}));
    rb->SetConstraints(kFreezePositionX | kFreezeRotationY);
    rb->AddForce({5, 5, 5}, ForceMode::VelocityChange);
    rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Step(0.5);
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().x, 1.0f, 1e-4f);
    // Contacts respect them too: dropped onto a slope, it slides only within the y-z plane.
    GameObject* slope = StaticBox("Slope", {0, 1, 0}, {4, 0.2f, 4});
    slope->transform().SetRotation(glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 0, 1))));
    Rigidbody* slider = Ball("Slider", {0, 2, 0}, 0.3f);
    slider->SetConstraints(kFreezePositionX);
    Step(1.0);
    EXPECT_NEAR(slider->position().x, 0.0f, 1e-4f);
    EXPECT_GT(std::fabs(slider->position().z), 0.2f) << "while it rolls down along z";
}

TEST_F(RigidbodyTest, DisabledObjectLeavesTheSimulationAndComesBack) {
    Rigidbody* rb = Ball("Ball", {0, 5, 0});
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 1u);
    rb->gameObject()->SetActive(false);
    Step(0.5);
    EXPECT_EQ(world.bodyCount(), 0u);
    const float y = rb->transform().position().y;
    rb->gameObject()->SetActive(true);
    Step(0.5);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_LT(rb->position().y, y - 0.5f);
}

}  // namespace
}  // namespace lf::test
