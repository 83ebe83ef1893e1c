// The cost of a level's step next to Bullet's alone. Whole quick-play levels run through the real
// flow (the autopilot, four stickmen, weapons, projectiles, rounds); before every frame a bare
// Bullet world is brought to the bodies, joints and states the game's world holds and stepped
// once, so both simulate the same thing side by side in one process. Per level: the game's frame
// (behaviours, routines, our physics layer and Bullet inside it) over the bare step.
//
//   taskset -c 13 build/bench/bench_level_step [--benchmark_filter=...]
//   LIMBFALL_BENCH_LEVELS=N sets the number of levels (default 6).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BulletMirror.h"
#include "content/GameScene.h"
#include "content/HeadlessLevels.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/Game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int LevelCount() {
    const char* n = std::getenv("LIMBFALL_BENCH_LEVELS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_LevelStepOverBareBullet(benchmark::State& state) {
    lf::Prefs::SetCurrent(lf::Prefs::OpenInMemory());
    std::vector<double> ratios;
    for (auto _ : state) {
        lf::content::HeadlessLevels levels(11);
        lf::PhysicsWorld& world = *levels.scene().world;
        lf::bench::BulletMirror bare(world.impl().world, lf::physics_detail::ToBt(world.gravity()));
        double ours = 0.0, bullet = 0.0;
        long steps = 0;
        Clock::time_point frameStart;
        levels.beforeFrame = [&] {
            const lf::Time& t = levels.scene().scene.time();
            // The frame to come makes one physics step unless time stands still.
            if (t.timeScale > 0.0f) {
                bare.Sync();
                const Clock::time_point b0 = Clock::now();
                bare.Step(t.fixedDeltaTime);
                bullet += Seconds(Clock::now() - b0);
                ++steps;
            }
            frameStart = Clock::now();
        };
        levels.afterFrame = [&] { ours += Seconds(Clock::now() - frameStart); };
        std::printf("%6s %9s %7s %10s %10s %7s\n", "level", "game s", "steps", "ours ms", "bullet ms", "ratio");
        for (int level = 0; level < LevelCount(); ++level) {
            ours = bullet = 0.0;
            steps = 0;
            const lf::content::LevelResult r = levels.PlayLevel();
            const double ratio = bullet > 0.0 ? ours / bullet : 0.0;
            ratios.push_back(ratio);
            std::printf("%6d %9.2f %7ld %10.1f %10.1f %7.3f\n", level, r.record.gameSeconds, steps, ours * 1e3,
                        bullet * 1e3, ratio);
        }
        std::fflush(stdout);
    }
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = Median(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_LevelStepOverBareBullet)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
