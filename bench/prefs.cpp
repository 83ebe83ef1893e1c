// Cost of the saved state on the frame: a store write and read, and the per-frame feed of the
// Run mission (reads of target and progress, one committed write).
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "game/progress/DailyMissionController.h"
#include "tests/engine/prefs/TempStore.h"

namespace {

void BM_PrefsSetFloat(benchmark::State& state) {
    lf::test::TempStore t;
    float v = 0;
    for (auto _ : state) t.store().SetFloat("DailyMissionProgress0", v += 0.02f);
}
BENCHMARK(BM_PrefsSetFloat);

void BM_PrefsGetFloat(benchmark::State& state) {
    lf::test::TempStore t;
    t.store().SetFloat("DailyMissionProgress0", 1.5f);
    for (auto _ : state) benchmark::DoNotOptimize(t.store().GetFloat("DailyMissionProgress0", 0));
}
BENCHMARK(BM_PrefsGetFloat);

void BM_RunMissionFeedPerFrame(benchmark::State& state) {
    lf::test::TempStore t;
    lf::Scene scene;
    auto* missions = scene.CreateObject("missions")->AddComponent<lf::DailyMissionController>();
    missions->missionCount = 0;
    scene.StepFixed();
    missions->todayMissions.emplace_back(0, lf::MissionType::Kill);
    missions->todayMissions.emplace_back(1, lf::MissionType::Run);
    missions->todayMissions.back().SetAmount(1e9f);
    for (auto _ : state) missions->AddMissionProgress(lf::MissionType::Run, 5.0f / 250);
}
BENCHMARK(BM_RunMissionFeedPerFrame);

}  // namespace

BENCHMARK_MAIN();
