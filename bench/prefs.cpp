// Cost of the saved state: store reads and writes on a store file (the game's real case), a
// window move's placement writes, the per-frame feed of the Run mission (reads of target and
// progress, one write that waits for the next commit), and the bytes the store writes to its
// files over 100 headless levels. Every call into the C allocator is counted (allocs_per_call),
// SQLite's included.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/CountAllocations.h"
#include "content/HeadlessLevels.h"
#include "engine/core/Log.h"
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

// One move or resize of the game window as its placement is written: four changed values, held
// for the next commit (what the window does, Soon) or each committed at once (Now, for contrast).
void BM_WindowPlacementWrite(benchmark::State& state) {
    FilledStore s;
    const auto when = state.range(0) == 0 ? lf::Prefs::Commit::Soon : lf::Prefs::Commit::Now;
    int x = 0;
    const lf::bench::AllocationCounts before;
    for (auto _ : state) {
        ++x;
        s.store().SetInt("WindowX", x, when);
        s.store().SetInt("WindowY", x / 2, when);
        s.store().SetInt("WindowWidth", 800 + x % 400, when);
        s.store().SetInt("WindowHeight", 450 + x % 200, when);
    }
    ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_WindowPlacementWrite)->ArgName("now")->Arg(0)->Arg(1);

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
    scene.SetPrefs(t.store());
    auto* missions = scene.CreateObject("missions")->AddComponent<lf::DailyMissionController>();
    missions->missionCount = 0;
    scene.StepFixed();
    missions->todayMissions.emplace_back(t.store(), 0, lf::MissionType::Kill);
    const lf::Mission& run = missions->todayMissions.emplace_back(t.store(), 1, lf::MissionType::Run);
    run.SetAmount(2900.0f);
    for (int i = 0; i < 100; ++i) missions->AddMissionProgress(lf::MissionType::Run, 5.0f / 250);  // warm
    const lf::bench::AllocationCounts before;
    for (auto _ : state) {
        missions->AddMissionProgress(lf::MissionType::Run, 5.0f / 250);
        if (run.CurrentProgress() > 2800.0f) run.SetCurrentProgress(0.0f, lf::Prefs::Commit::Soon);
    }
    ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_RunMissionFeedPerFrame);

// This process's write counters from /proc/self/io: bytes passed to write calls (wchar) and
// bytes of page cache it dirtied (write_bytes, what reaches the disk).
struct IoCounters {
    double wchar = 0, writeBytes = 0;
    IoCounters() {
        std::ifstream io("/proc/self/io");
        std::string name;
        double value = 0;
        while (io >> name >> value) {
            if (name == "wchar:") wchar = value;
            if (name == "write_bytes:") writeBytes = value;
        }
    }
};

// What the store writes over 100 quick-play levels played headless on a store file (the log is
// silenced: only the store writes). The counters are totals over the 100 levels.
void BM_StoreBytesOver100Levels(benchmark::State& state) {
    constexpr int kLevels = 100;
    for (auto _ : state) {
        lf::LogSink old = lf::SetLogSink([](std::string_view) {});
        lf::test::TempStore t;
        const IoCounters before;
        {
            lf::content::HeadlessLevels levels(1, 600.0, &t.store());
            for (int i = 0; i < kLevels; ++i) levels.PlayLevel();
        }
        lf::Prefs::SetCurrent(nullptr);  // closing folds the log into the file
        const IoCounters after;
        state.counters["written_bytes"] = after.wchar - before.wchar;
        state.counters["disk_bytes"] = after.writeBytes - before.writeBytes;
        state.counters["written_bytes_per_level"] = (after.wchar - before.wchar) / kLevels;
        lf::SetLogSink(std::move(old));
    }
}
BENCHMARK(BM_StoreBytesOver100Levels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
