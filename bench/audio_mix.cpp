// Sound costs: one device callback's mix with many voices, and making the clips at start.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

using namespace lf::audio;

void BM_MixDeviceBuffer(benchmark::State& state) {
    auto& mixer = Mixer::Instance();
    // The mixer is a shared instance, so voices left from an earlier run would add to the count
    // measured here.
    mixer.StopAll();
    const auto voices = static_cast<int>(state.range(0));
    mixer.Play(SoundBank::Instance().Music(0), 0.75f, true);
    // The music is the first voice, so this starts at 1: an argument of 16 gives one music voice
    // and 15 hums.
    for (int i = 1; i < voices; ++i)
        mixer.Play(SoundBank::Instance().Effect(SoundEffect::LaserHum), 0.5f, true);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024, 2);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts frames, not floats: each call fills 1024 frames of 2 channels, 2048 values.
    state.SetItemsProcessed(state.iterations() * 1024);
    mixer.StopAll();
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(16)->Arg(48);

void BM_SynthesizeAllEffects(benchmark::State& state) {
    // One iteration makes the whole set, so the reported time is for all effects together.
    for (auto _ : state)
        for (int i = 0; i < static_cast<int>(SoundEffect::Count); ++i)
            benchmark::DoNotOptimize(SynthesizeEffect(static_cast<SoundEffect>(i)));
}
BENCHMARK(BM_SynthesizeAllEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusicTrack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthesizeMusic(static_cast<int>(state.range(0))));
}
// Runs once each for tracks 0, 1 and 2, with separate results.
BENCHMARK(BM_SynthesizeMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
