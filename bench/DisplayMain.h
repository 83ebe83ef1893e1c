#pragma once
// main() of the benchmarks that need a display: makes sure there is one (Xvfb when there is
// none), runs the benchmarks, then `after` (e.g. closing a shared window).
#include <functional>

#include <benchmark/benchmark.h>

#include "engine/window/TestDisplay.h"

namespace lf::bench {

inline int RunOnDisplay(int argc, char** argv, const std::function<void()>& after = {}) {
    EnsureDisplayOrReexecUnderXvfb();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after) after();
    return 0;
}

}  // namespace lf::bench
