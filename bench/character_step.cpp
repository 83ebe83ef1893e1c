// Cost of one physics step of four stickmen standing in an arena with all their behaviours (the
// frame that goes with the step included), beside the same bodies and joints in a bare Bullet
// world with no behaviours, in the same run. Also counts heap allocations per step once the
// stickmen have settled (this program replaces operator new to count them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/CountAllocations.h"
#include "content/StickmanArena.h"
#include "content/StickmanDefinition.h"
#include "engine/physics/Physics.h"

namespace {
using lf::bench::AllocationCounts;
using lf::bench::ReportAllocationsPerStep;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kStickmen = 4;
constexpr int kSettleSteps = 600;  // 10 s: standing still, buffers at their size
float StickmanZ(int i) { return -6.0f + 4.0f * static_cast<float>(i); }

void StickmenWithBehaviours(benchmark::State& state) {
    lf::Physics::ResetLayerCollisions();
    lf::content::StickmanArena arena;
    for (int i = 0; i < kStickmen; ++i) arena.AddStickman(StickmanZ(i), i);
    for (int i = 0; i < kSettleSteps; ++i) arena.StepOnce();
    const AllocationCounts before;
    for (auto _ : state) arena.StepOnce();
    ReportAllocationsPerStep(state, before, true);
    state.counters["bodies"] = static_cast<double>(arena.physics().bodyCount());
}

// The same bodies (shapes, masses, rest poses) and joints (bend limits about x, twist and side
// swing locked) on a floor, stepped by Bullet alone: no drag, no behaviours, no contact reports.
void BareBullet(benchmark::State& state) {
    using lf::content::BodyShape;
    const lf::content::StickmanDefinition def = lf::content::StickmanDefinition::Default();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(2, 0.5f, 60)));
    bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, shapes.back().get()));
    bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(bodies.back().get());
    for (int f = 0; f < kStickmen; ++f) {
        const int group = 1 << (9 + f);
        const size_t first = bodies.size();
        const btVector3 offset(0, 0, StickmanZ(f));
        for (const auto& b : def.bodies) {
            if (b.shape == BodyShape::Box)
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            else if (b.shape == BodyShape::Capsule)
                shapes.push_back(std::make_unique<btCapsuleShape>(b.size.x, b.size.y - 2 * b.size.x));
            else
                shapes.push_back(std::make_unique<btSphereShape>(b.size.x));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(b.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shapes.back().get(), inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z) + offset);
            info.m_friction = b.friction;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(bodies.back().get(), group, ~group);
        }
        for (const auto& j : def.joints) {
            btRigidBody& child = *bodies[first + static_cast<size_t>(j.body)];
            btRigidBody& parent = *bodies[first + static_cast<size_t>(j.connected)];
            const btVector3 pivot = btVector3(j.pivot.x, j.pivot.y, j.pivot.z) + offset;
            const btTransform inChild(btQuaternion::getIdentity(), pivot - child.getCenterOfMassPosition());
            const btTransform inParent(btQuaternion::getIdentity(), pivot - parent.getCenterOfMassPosition());
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(child, parent, inChild, inParent, RO_XZY);
            c->setAngularLowerLimit(btVector3(glm::radians(j.lowBend), 0, 0));
            c->setAngularUpperLimit(btVector3(glm::radians(j.highBend), 0, 0));
            world.addConstraint(c.get(), true);
            joints.push_back(std::move(c));
        }
    }
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kDt, 1, kDt);
    const AllocationCounts before;
    for (auto _ : state) world.stepSimulation(kDt, 1, kDt);
    ReportAllocationsPerStep(state, before, false);
    state.counters["bodies"] = static_cast<double>(kStickmen * lf::content::kStickmanBodyCount);
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
}

}  // namespace

BENCHMARK(StickmenWithBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
