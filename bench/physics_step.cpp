// Cost of one physics step for ragdoll-like figures of jointed capsules: in our world (force
// sums, drag, contacts diffed and delivered, transforms written back) against the same bodies in
// a bare Bullet world. Also counts heap allocations per step once the scene has settled (this
// program replaces operator new to count them).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/BareBullet.h"
#include "bench/CountAllocations.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"

namespace {

using lf::bench::AllocationCounts;
using lf::bench::ReportAllocationsPerStep;

constexpr float kDt = 1.0f / 60.0f;

// One figure: a torso chain with head, two legs and two arms of two capsules each (10 bodies),
// standing; parent index, centre, radius, length (caps included), mass, and which end is jointed
// to the parent (+1 top, -1 bottom).
struct Part {
    int parent;
    float x, y, radius, length, mass, end;
};
constexpr Part kFigure[] = {
    {-1, 0.0f, 1.35f, 0.15f, 0.5f, 40.0f, 0},     // hip
    {0, 0.0f, 1.90f, 0.11f, 0.6f, 66.7f, -1},     // torso
    {1, 0.0f, 2.40f, 0.20f, 0.4f, 26.7f, -1},     // head
    {0, -0.07f, 0.90f, 0.08f, 0.6f, 16.0f, 1},    // upper legs
    {0, 0.07f, 0.90f, 0.08f, 0.6f, 16.0f, 1},
    {3, -0.07f, 0.30f, 0.07f, 0.6f, 8.0f, 1},     // lower legs
    {4, 0.07f, 0.30f, 0.07f, 0.6f, 8.0f, 1},
    {1, -0.25f, 1.97f, 0.06f, 0.45f, 10.7f, 1},   // upper arms
    {1, 0.25f, 1.97f, 0.06f, 0.45f, 10.7f, 1},
    {7, -0.25f, 1.55f, 0.05f, 0.40f, 6.7f, 1},    // forearm
};
constexpr int kParts = sizeof(kFigure) / sizeof(kFigure[0]);

void OurWorld(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    lf::Physics::ResetLayerCollisions();
    lf::Scene scene;
    lf::PhysicsWorld world(scene);
    lf::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<lf::BoxCollider>()->SetSize({100, 1, 100});
    for (int f = 0; f < figures; ++f) {
        const int layer = 8 + f % 20;
        lf::Physics::IgnoreLayerCollision(layer, layer, true);
        std::vector<lf::Rigidbody*> bodies;
        for (const Part& p : kFigure) {
            lf::GameObject* o = scene.CreateObject("Part");
            o->SetLayer(layer);
            o->transform().SetPosition({p.x, p.y, 3.0f * f});
            auto* c = o->AddComponent<lf::CapsuleCollider>();
            c->SetRadius(p.radius);
            c->SetHeight(p.length);
            lf::Rigidbody* rb = o->AddComponent<lf::Rigidbody>();
            rb->SetMass(p.mass);
            rb->SetDrag(1.2f);
            rb->SetAngularDrag(1.27f);
            rb->SetMaxAngularVelocity(20.0f);
            if (p.parent >= 0) {
                auto* j = o->AddComponent<lf::RagdollJoint>();
                j->SetAnchor({0, 0.5f * p.length * p.end, 0});
                j->SetConnectedBody(bodies[static_cast<size_t>(p.parent)]);
                j->SetTwistLimits(-40, 40);
                j->SetSwingLimits(20, 10);
            }
            bodies.push_back(rb);
        }
    }
    for (int i = 0; i < 600; ++i) world.StepSimulation(kDt);  // settle: Bullet's arrays reach their size
    const AllocationCounts before;
    for (auto _ : state) world.StepSimulation(kDt);
    ReportAllocationsPerStep(state, before, true);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["contact_pairs"] = static_cast<double>(world.contactPairCount());
    scene.Clear();
}

void BareBullet(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    lf::bench::BareBullet bare(btVector3(50, 0.5f, 50));
    for (int f = 0; f < figures; ++f) {
        const int group = 1 << (8 + f % 20);
        const size_t first = bare.bodyCount();
        for (const Part& p : kFigure) {
            btRigidBody& child =
                bare.AddBody(std::make_unique<btCapsuleShape>(p.radius, p.length - 2 * p.radius), p.mass,
                             btVector3(p.x, p.y, 3.0f * f), group, 0.5f, 0.02f);
            if (p.parent < 0) continue;
            bare.AddJoint(child, bare.body(first + static_cast<size_t>(p.parent)),
                          btVector3(p.x, p.y + 0.5f * p.length * p.end, 3.0f * f), btVector3(-0.7f, -0.35f, -0.17f),
                          btVector3(0.7f, 0.35f, 0.17f));
        }
    }
    for (int i = 0; i < 600; ++i) bare.Step(kDt);
    const AllocationCounts before;
    for (auto _ : state) bare.Step(kDt);
    ReportAllocationsPerStep(state, before, false);
    state.counters["bodies"] = static_cast<double>(figures * kParts);
}

}  // namespace

BENCHMARK(OurWorld)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBullet)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
