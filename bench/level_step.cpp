// The cost of a level's step next to Bullet's alone. Whole quick-play levels run through the real
// flow (the autopilot, four stickmen, weapons, projectiles, rounds); before every frame a bare
// Bullet world is brought to the bodies, joints and states the game's world holds and stepped
// once, so both simulate the same thing side by side in one process. Per level: the game's frame
// (behaviours, routines, our physics layer and Bullet inside it) over the bare step, by the wall
// clock and by the thread's CPU time (steadier on a loaded machine: waits for a core drop out).
//
//   taskset -c 13 build/bench/bench_level_step [--benchmark_filter=...]
//   LIMBFALL_BENCH_LEVELS=N sets the number of levels (default 6).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

int LevelCount() {
    const char* n = std::getenv("LIMBFALL_BENCH_LEVELS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_LevelStepOverBareBullet(benchmark::State& state) {
    std::vector<double> ratios, cpuRatios;
    for (auto _ : state) {
        lf::content::HeadlessLevels levels(11);
        lf::PhysicsWorld& world = *levels.scene().world;
        lf::bench::BulletMirror bare(world.impl().world, lf::physics_detail::ToBt(world.gravity()));
        double ours = 0.0, bullet = 0.0, oursCpu = 0.0, bulletCpu = 0.0, frameCpu = 0.0;
        long steps = 0;
        Clock::time_point frameStart;
        levels.beforeFrame = [&] {
            const lf::Time& t = levels.scene().scene.time();
            // The frame to come makes one physics step unless time stands still.
            if (t.timeScale > 0.0f) {
                bare.Sync();
                const double c0 = ThreadCpuSeconds();
                const Clock::time_point b0 = Clock::now();
                bare.Step(t.fixedDeltaTime);
                bullet += Seconds(Clock::now() - b0);
                bulletCpu += ThreadCpuSeconds() - c0;
                ++steps;
            }
            frameCpu = ThreadCpuSeconds();
            frameStart = Clock::now();
        };
        levels.afterFrame = [&] {
            ours += Seconds(Clock::now() - frameStart);
            oursCpu += ThreadCpuSeconds() - frameCpu;
        };
        std::printf("%6s %9s %7s %10s %10s %7s %10s\n", "level", "game s", "steps", "ours ms", "bullet ms", "ratio",
                    "cpu ratio");
        for (int level = 0; level < LevelCount(); ++level) {
            ours = bullet = oursCpu = bulletCpu = 0.0;
            steps = 0;
            const lf::content::LevelResult r = levels.PlayLevel();
            const double ratio = bullet > 0.0 ? ours / bullet : 0.0;
            const double cpuRatio = bulletCpu > 0.0 ? oursCpu / bulletCpu : 0.0;
            ratios.push_back(ratio);
            cpuRatios.push_back(cpuRatio);
            std::printf("%6d %9.2f %7ld %10.1f %10.1f %7.3f %10.3f\n", level, r.record.gameSeconds, steps, ours * 1e3,
                        bullet * 1e3, ratio, cpuRatio);
        }
        std::fflush(stdout);
    }
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = Median(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["cpu_ratio_min"] = *std::min_element(cpuRatios.begin(), cpuRatios.end());
    state.counters["cpu_ratio_median"] = Median(cpuRatios);
}
BENCHMARK(BM_LevelStepOverBareBullet)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
