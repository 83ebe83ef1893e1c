// Cost of one physics step of four stickmen standing in an arena with all their behaviours (the
// frame that goes with the step included), beside the same bodies and joints in a bare Bullet
// world with no behaviours, in the same run. Also counts heap allocations per step once the
// stickmen have settled (this program replaces operator new to count them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "bench/BareBullet.h"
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
    lf::bench::BareBullet bare(btVector3(2, 0.5f, 60));
    for (int f = 0; f < kStickmen; ++f) {
        const int group = 1 << (9 + f);
        const size_t first = bare.bodyCount();
        const btVector3 offset(0, 0, StickmanZ(f));
        for (const auto& b : def.bodies) {
            std::unique_ptr<btCollisionShape> shape;
            if (b.shape == BodyShape::Box)
                shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            else if (b.shape == BodyShape::Capsule)
                shape = std::make_unique<btCapsuleShape>(b.size.x, b.size.y - 2 * b.size.x);
            else
                shape = std::make_unique<btSphereShape>(b.size.x);
            bare.AddBody(std::move(shape), b.mass, btVector3(b.position.x, b.position.y, b.position.z) + offset, group,
                         b.friction, 0.0f);
        }
        for (const auto& j : def.joints) {
            bare.AddJoint(bare.body(first + static_cast<size_t>(j.body)),
                          bare.body(first + static_cast<size_t>(j.connected)),
                          btVector3(j.pivot.x, j.pivot.y, j.pivot.z) + offset,
                          btVector3(glm::radians(j.lowBend), 0, 0), btVector3(glm::radians(j.highBend), 0, 0), RO_XZY);
        }
    }
    for (int i = 0; i < kSettleSteps; ++i) bare.Step(kDt);
    const AllocationCounts before;
    for (auto _ : state) bare.Step(kDt);
    ReportAllocationsPerStep(state, before, false);
    state.counters["bodies"] = static_cast<double>(kStickmen * lf::content::kStickmanBodyCount);
}

}  // namespace

BENCHMARK(StickmenWithBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
