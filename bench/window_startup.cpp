// Start-up time: from starting the game program to its first menu frame on screen. Each
// iteration starts `limbfall` (the window, the menu; LIMBFALL_STARTUP_PROBE makes it print when
// the first frame was presented and close), with its saved state in a scratch folder, and
// measures from just before the program is started. Needs a display (Xvfb is started when there
// is none). LIMBFALL_GAME=path measures another build of the program.
//
//   taskset -c 12,13 build/bench/bench_window_startup --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <string>

#include "bench/DisplayMain.h"
#include "bench/RunGame.h"

namespace {

using lf::bench::RunGame;

// Seconds from the program's start to its first frame, or a negative number.
double StartOnce(const lf::bench::ScratchHome& home) {
    const lf::bench::GameRun run = RunGame(home, {}, {"LIMBFALL_STARTUP_PROBE=1"});
    const double frameNs = lf::bench::NumberAfter(run.output, "first-frame-ns ");
    return run.started && frameNs > 0.0 ? (frameNs - static_cast<double>(run.startNs)) * 1e-9 : -1.0;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const lf::bench::ScratchHome home;
    // The first start makes the saved state; the measured ones open it as a player's would.
    if (StartOnce(home) < 0.0) {
        state.SkipWithError(("the game did not show a frame: " + lf::bench::GamePath()).c_str());
        return;
    }
    for (auto _ : state) {
        const double s = StartOnce(home);
        if (s < 0.0) {
            state.SkipWithError("the game did not show a frame");
            break;
        }
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return lf::bench::RunOnDisplay(argc, argv); }
