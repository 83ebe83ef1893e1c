// Frame time of the scene renderer at 1280 x 720: the showcase scene (arena, four figures,
// sprites, particles, laser, background) stepped and drawn each iteration, finished on the GPU
// (Mesa's llvmpipe under Xvfb when there is no display), through the renderer's own choice of
// picture and through pictures of 100, 75, 60 and 50 % of the window's size. Reports the distribution of frame times
// (p50, p90, p99, max in milliseconds) next to the mean, and what one-off art drawing costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/DisplayMain.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/window/Art.h"
#include "engine/window/RenderShowcase.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Window.h"

namespace {

lf::Window& SharedWindow() {
    static lf::Window window;
    if (!window.isOpen()) {
        lf::WindowConfig cfg;
        cfg.title = "render bench";
        cfg.vsync = false;
        window.Open(cfg);
    }
    return window;
}

void SetPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p90_ms"] = at(0.90);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

void BM_RenderShowcaseFrame(benchmark::State& state) {
    lf::Window& window = SharedWindow();
    if (!window.isOpen()) {
        state.SkipWithError("no window");
        return;
    }
    lf::SceneRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("renderer init failed");
        return;
    }
    // The second argument: the scene picture's size in percent of the window's (0: as the
    // renderer chose for this GL: full size on a GPU, its smaller picture on a software one).
    if (state.range(1) > 0) renderer.SetTarget(static_cast<float>(state.range(1)) / 100.0f, 0);
    state.counters["target_percent"] = renderer.targetScale() * 100.0f;
    lf::Scene scene;
    lf::BuildRenderShowcase(scene, static_cast<int>(state.range(0)));
    std::vector<lf::ParticleSystem*> effects = scene.FindObjectsOfType<lf::ParticleSystem>();
    scene.SetRenderHook([&] { renderer.Draw(scene, window.drawableSize()); });
    std::vector<double> ms;
    long frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (frame++ % 45 == 0)
            for (lf::ParticleSystem* p : effects) p->Play();  // keep effects alive through the run
        scene.StepFixed();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    SetPercentiles(state, ms);
    state.counters["segments"] = renderer.stats().lineSegments;
    state.counters["particles"] = renderer.stats().particles;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_RenderShowcaseFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 100})
    ->Args({0, 75})
    ->Args({0, 60})
    ->Args({0, 50})
    ->Args({0, 25})
    ->Args({0, 10})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_BuildAtlasImage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lf::BuildAtlasImage());
}
BENCHMARK(BM_BuildAtlasImage)->Unit(benchmark::kMillisecond);

void BM_BuildBackground(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lf::BuildBackgroundImage(static_cast<int>(state.range(0)), 1024, 576));
}
BENCHMARK(BM_BuildBackground)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return lf::bench::RunOnDisplay(argc, argv, [] { SharedWindow().Close(); });
}
