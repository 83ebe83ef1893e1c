// Cost of the saved state on the frame: store reads and writes on a store file (the game's real
// case), and the per-frame feed of the Run mission (reads of target and progress, one committed
// write). Every call into the C allocator is counted (allocs_per_call), SQLite's included.
#include <benchmark/benchmark.h>

#include "bench/CountAllocations.h"
#include "engine/core/Scene.h"
#include "game/progress/DailyMissionController.h"
#include "tests/engine/prefs/TempStore.h"

namespace {

// Sets allocs_per_call from the allocations since `before` over the state's iterations.
void ReportAllocationsPerCall(benchmark::State& state, const lf::bench::AllocationCounts& before) {
    const lf::bench::AllocationCounts now;
    state.counters["allocs_per_call"] =
        static_cast<double>(now.all - before.all) / static_cast<double>(state.iterations());
}

// A store file holding a few keys of each type, as the game's would.
struct FilledStore {
    lf::test::TempStore t;
    FilledStore() {
        t.store().SetInt("Sound", 1);
        t.store().SetInt("HealPowerUps", 3);
        t.store().SetFloat("DailyMissionProgress0", 1.5f);
        t.store().SetString("MissionDay", "5:3:2026");
        t.store().SetString("AdventureStars", "3:3:2:1:-1:-1:-1:-1");
    }
    lf::Prefs& store() { return t.store(); }
};

// A changed value each call: each is a committed write.
void BM_PrefsSetFloat(benchmark::State& state) {
    FilledStore s;
    float v = 0;
    for (int i = 0; i < 100; ++i) s.store().SetFloat("DailyMissionProgress0", v += 0.02f);  // warm
    const lf::bench::AllocationCounts before;
    for (auto _ : state) s.store().SetFloat("DailyMissionProgress0", v += 0.02f);
    ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_PrefsSetFloat);

// One store call per iteration on a filled store file.
template <class Call>
void BM_StoreCall(benchmark::State& state, Call call) {
    FilledStore s;
    const lf::bench::AllocationCounts before;
    for (auto _ : state) call(s.store());
    ReportAllocationsPerCall(state, before);
}
// The value already stored, as a counter written again unchanged.
BENCHMARK_CAPTURE(BM_StoreCall, SetIntUnchanged, [](lf::Prefs& p) { p.SetInt("HealPowerUps", 3); });
BENCHMARK_CAPTURE(BM_StoreCall, GetInt, [](lf::Prefs& p) { benchmark::DoNotOptimize(p.GetInt("Sound", 1)); });
BENCHMARK_CAPTURE(BM_StoreCall, GetFloat,
                  [](lf::Prefs& p) { benchmark::DoNotOptimize(p.GetFloat("DailyMissionProgress0", 0)); });
// An absent key, read as its default.
BENCHMARK_CAPTURE(BM_StoreCall, GetIntAbsent,
                  [](lf::Prefs& p) { benchmark::DoNotOptimize(p.GetInt("FreezePowerUps", 3)); });
// A string longer than the small-string buffer: the returned std::string allocates by design.
BENCHMARK_CAPTURE(BM_StoreCall, GetString,
                  [](lf::Prefs& p) { benchmark::DoNotOptimize(p.GetString("AdventureStars", "")); });

void BM_RunMissionFeedPerFrame(benchmark::State& state) {
    lf::test::TempStore t;
    lf::Scene scene;
    auto* missions = scene.CreateObject("missions")->AddComponent<lf::DailyMissionController>();
    missions->missionCount = 0;
    scene.StepFixed();
    missions->todayMissions.emplace_back(0, lf::MissionType::Kill);
    missions->todayMissions.emplace_back(1, lf::MissionType::Run);
    missions->todayMissions.back().SetAmount(1e9f);
    for (int i = 0; i < 100; ++i) missions->AddMissionProgress(lf::MissionType::Run, 5.0f / 250);  // warm
    const lf::bench::AllocationCounts before;
    for (auto _ : state) missions->AddMissionProgress(lf::MissionType::Run, 5.0f / 250);
    ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_RunMissionFeedPerFrame);

}  // namespace

BENCHMARK_MAIN();
