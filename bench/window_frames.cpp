// Frame times of the game in its window: `limbfall --frame-stats` plays a level's fight on the
// autopilot for some seconds at 1280 x 720 and prints the distribution of the times between frame
// starts (how even the pacing is) and of each frame's own work (what a frame costs, without the
// wait for the next one). Reported in milliseconds. Needs a display (Xvfb is started when there
// is none); pin it to cores to measure a small machine, e.g. two:
//
//   taskset -c 12,13 build/bench/bench_window_frames
//   LIMBFALL_BENCH_SECONDS=S sets the seconds per run (default 20); LIMBFALL_GAME=path measures
//   another build of the program (one that reports no work times leaves those counters at -1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/DisplayMain.h"
#include "bench/RunGame.h"

namespace {

using lf::bench::NumberAfter;

int Seconds() {
    const char* s = std::getenv("LIMBFALL_BENCH_SECONDS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 20;
}

void BM_GameFrames(benchmark::State& state) {
    const lf::bench::ScratchHome home;
    for (auto _ : state) {
        const lf::bench::GameRun run =
            lf::bench::RunGame(home, {"--frame-stats", std::to_string(Seconds()), "--width", "1280", "--height", "720"});
        const size_t stats = run.output.find("frame stats:");
        if (!run.started || stats == std::string::npos) {
            state.SkipWithError("the game printed no frame stats");
            return;
        }
        const std::string line = run.output.substr(stats);
        state.counters["frames"] = NumberAfter(line, "frame stats: ");
        state.counters["median_ms"] = NumberAfter(line, "median ");
        state.counters["p90_ms"] = NumberAfter(line, "p90 ");
        state.counters["p99_ms"] = NumberAfter(line, "p99 ");
        const size_t workAt = run.output.find("frame work:");
        const std::string work = workAt == std::string::npos ? std::string() : run.output.substr(workAt);
        state.counters["work_median_ms"] = NumberAfter(work, "median ");
        state.counters["work_p90_ms"] = NumberAfter(work, "p90 ");
        state.counters["work_p99_ms"] = NumberAfter(work, "p99 ");
    }
}
BENCHMARK(BM_GameFrames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return lf::bench::RunOnDisplay(argc, argv); }
