// The world as a whole: repeatable runs, static geometry that moves, components made before the
// world, a full contact buffer.
#include <cstring>
#include <memory>

#include "engine/physics/RagdollJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lf::test {
namespace {

using WorldTest = PhysicsTest;

// A small busy scene: a pile of mixed bodies, a jointed chain, a moving kinematic paddle.
std::vector<float> RunBusyScene(int steps) {
    // Scene and world are local, so every call builds its bodies anew in the same order. The world
    // is declared second and is therefore destroyed before the scene it refers to.
    Scene scene;
    PhysicsWorld world(scene);
    auto make = [&](const char* name, glm::vec3 p) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(p);
        return o;
    };
    make("Floor", {0, -0.5f, 0})->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
        // The pieces start 0.7 apart in height, from 0.6 up to 16.7, with small offsets in x and z
        // that repeat after four and three pieces. The stack is uneven and collapses into a pile.
        GameObject* o = make("Piece", {0.31f * (i % 4), 0.6f + 0.7f * i, 0.23f * (i % 3)});
        if (i % 3 == 0) {
            o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.4f, 0.6f});
        } else if (i % 3 == 1) {
            o->AddComponent<SphereCollider>()->SetRadius(0.3f);
        } else {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetHeight(0.9f);
            c->SetRadius(0.15f);
        }
        o->transform().SetRotation(glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 2, 3))));
        Rigidbody* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(1.0f + 0.5f * (i % 5));
        bodies.push_back(rb);
    }
    Rigidbody* previous = nullptr;
    // Six links hang at x = 3, from y = 4 down to 1.5. Their spacing of 0.5 equals the capsule
    // height, so neighbours meet end to end.
    for (int i = 0; i < 6; ++i) {
        GameObject* o = make("Link", {3, 4.0f - 0.5f * i, 0});
        o->AddComponent<CapsuleCollider>()->SetRadius(0.08f);
        o->GetComponent<CapsuleCollider>()->SetHeight(0.5f);
        Rigidbody* rb = o->AddComponent<Rigidbody>();
        if (previous) {
            auto* j = o->AddComponent<RagdollJoint>();
            // The anchor is the link's upper end. For the second link that is 3.5 + 0.25 = 3.75,
            // the same point as the lower end of the first, 4 - 0.25.
            j->SetAnchor({0, 0.25f, 0});
            j->SetConnectedBody(previous);
            j->SetTwistLimitSpring({40, 5});
        } else {
            // The first link has nothing above it to hang from, so it is kinematic and carries the
            // chain.
            rb->SetIsKinematic(true);
        }
        bodies.push_back(rb);
        previous = rb;
    }
    bodies.front()->SetVelocity({0, 0, 2});
    for (int s = 0; s < steps; ++s) {
        // Index 24 is the first link, as the 24 pieces were added before it. Its path depends on
        // the step number alone, not on a clock, which keeps runs comparable.
        previous = bodies[24];
        previous->transform().SetPosition({3, 4, 0.5f * std::sin(0.05f * s)});
        // A force lasts for one step, so it is given again each time round.
        bodies[3]->AddForce({1, 0, 0}, ForceMode::Force);
        scene.StepFixed();
    }
    std::vector<float> state;
    for (Rigidbody* rb : bodies) {
        const glm::vec3 p = rb->position(), v = rb->velocity(), w = rb->angularVelocity();
        const glm::quat q = rb->rotation();
        // Thirteen floats per body, for 24 pieces and 6 links, make 390 values. The length does
        // not depend on the number of steps.
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}) state.push_back(f);
    }
    scene.Clear();
    return state;
}

TEST(WorldDeterminism, TheSameSceneSteppedTwiceFromFreshWorldsIsBitIdentical) {
    Physics::ResetLayerCollisions();
    const std::vector<float> a = RunBusyScene(180);
    const std::vector<float> b = RunBusyScene(180);
    // The comparison below reads a.size() floats from both buffers, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And the run did something: the pile moved.
    const std::vector<float> shorter = RunBusyScene(90);
    EXPECT_NE(std::memcmp(a.data(), shorter.data(), a.size() * sizeof(float)), 0);
}

TEST_F(WorldTest, StaticGeometryFollowsItsTransform) {
    GameObject* platform = StaticBox("Platform", {0, 2, 0}, {2, 0.2f, 2});
    // The platform's top is at 2.1, so a ball of radius 0.5 rests with its centre at 2.6.
    Rigidbody* ball = Ball("Ball", {0, 2.6f, 0});
    Step(0.5);
    ASSERT_NEAR(ball->position().y, 2.6f, 0.02f);
    // An arena piece sliding upward lifts what stands on it.
    for (int i = 0; i < 60; ++i) {
        // Moving by kDt each step is a speed of 1 unit per second, so 60 steps raise the platform
        // by 1 to y = 3.
        platform->transform().SetPosition(platform->transform().position() + glm::vec3(0, kDt, 0));
        Steps(1);
    }
    EXPECT_NEAR(ball->position().y, 3.6f, 0.1f);
    RaycastHit hit;
    // The ray at (0.8, 0.8) passes about 1.13 from the ball's axis, clear of its radius, but still
    // inside the platform's half width of 1. It meets the top at 3 + 0.1.
    ASSERT_TRUE(Physics::Raycast({0.8f, 10, 0.8f}, {0, -1, 0}, 20, hit));
    EXPECT_NEAR(hit.point.y, 3.1f, 1e-3f) << "queries see the moved geometry";
    // Slid away sideways: the ball drops.
    platform->transform().SetPosition({10, 3, 0});
    // Half a second of free fall is about 1.2 units, enough to take the ball from 3.6 to below 3.
    Step(0.5);
    EXPECT_LT(ball->position().y, 3.0f);
}

TEST(WorldAdoption, ComponentsMadeBeforeTheWorldJoinIt) {
    Physics::ResetLayerCollisions();
    Scene scene;
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject* ball = scene.CreateObject("Ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    // The world is made after the components it has to take in. It is held by pointer so that it
    // can be destroyed before the scene further down.
    auto world = std::make_unique<PhysicsWorld>(scene);
    scene.RunFor(2.0);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f) << "fell and landed on the ground";
    EXPECT_EQ(PhysicsWorld::Of(scene), world.get());
    // The world may go first: the components are let go and stay harmless.
    world.reset();
    EXPECT_EQ(scene.physics(), nullptr);
    // With no world attached the scene must still run and then clear its objects without touching
    // the one that is gone.
    scene.RunFor(0.1);
    scene.Clear();
}

TEST(WorldLimits, AFullContactBufferDropsPointsAndSaysSo) {
    Physics::ResetLayerCollisions();
    Scene scene;
    PhysicsSettings settings;
    // The limit is set far below what the scene needs: about 27 boxes rest on the ground, and each
    // needs at least one point.
    settings.maxContactPoints = 16;
    PhysicsWorld world(scene, settings);
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 30; ++i) {
        GameObject* o = scene.CreateObject("Box");
        // Boxes one unit wide stand 1.5 apart, so they touch the ground but not each other. The
        // last two, at x = 22 and 23.5, are past its edge at 20.
        o->transform().SetPosition({1.5f * i - 20, 0.5f, 0});
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
    }
    scene.RunFor(0.5);
    EXPECT_GT(world.droppedContactPoints(), 0);
    // A pair with contact has at least one point, so 16 points can hold at most 16 pairs.
    EXPECT_LE(world.contactPairCount(), 16u);
    scene.Clear();
}

}  // namespace
}  // namespace lf::test
