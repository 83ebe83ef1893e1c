// Synthesised sounds: every clip sounds, stays in range, has a sensible length and is the same
// every time it is made.
#include "engine/audio/Synth.h"

#include <cmath>

#include <gtest/gtest.h>

namespace lf::audio {
namespace {

// Measures peak, loudness and finiteness of generated clips and holds them to fixed bounds.
// Effects are walked by enum value from 0 up to Count, and music by track index, so a newly added
// sound is tested without changes here. Determinism is checked by synthesising again and comparing
// every sample, and distinctness by comparing clips pairwise.
struct Stats {
    float peak = 0;
    double rms = 0;
    bool finite = true;
};

Stats Measure(const AudioClip& clip) {
    Stats s;
    double sum = 0;
    for (float x : clip.samples) {
        // A NaN compares false inside std::max and so leaves the peak as it was; without this flag
        // the peak bounds could pass on a broken clip.
        if (!std::isfinite(x)) s.finite = false;
        s.peak = std::max(s.peak, std::abs(x));
        sum += static_cast<double>(x) * x;
    }
    // An empty clip gets an rms of 0, which fails the loudness checks, rather than the NaN of 0 /
    // 0.
    s.rms = clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
    return s;
}

TEST(Synth, EveryEffectIsAudibleBoundedShortAndDeterministic) {
    for (int i = 0; i < static_cast<int>(SoundEffect::Count); ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        const AudioClipPtr clip = SynthesizeEffect(effect);
        ASSERT_TRUE(clip) << i;
        const Stats st = Measure(*clip);
        EXPECT_TRUE(st.finite) << clip->name;
        EXPECT_LE(st.peak, 0.9f + 1e-6f) << clip->name;
        EXPECT_GT(st.peak, 0.5f) << clip->name;
        EXPECT_GT(st.rms, 0.02) << clip->name;
        EXPECT_GT(clip->length(), 0.03) << clip->name;
        EXPECT_LE(clip->length(), 1.5) << clip->name;
        EXPECT_EQ(SynthesizeEffect(effect)->samples, clip->samples) << clip->name;
        EXPECT_STRNE(SoundEffectName(effect), "");
    }
    // Count is one past the last effect and yields no clip.
    EXPECT_EQ(SynthesizeEffect(SoundEffect::Count), nullptr);
}

TEST(Synth, EffectsDifferFromEachOther) {
    for (int a = 0; a < static_cast<int>(SoundEffect::Count); ++a)
        for (int b = a + 1; b < static_cast<int>(SoundEffect::Count); ++b)
            EXPECT_NE(SoundBank::Instance().Effect(static_cast<SoundEffect>(a))->samples,
                      SoundBank::Instance().Effect(static_cast<SoundEffect>(b))->samples)
                << a << " " << b;
}

TEST(Synth, LaserHumLoopsWithoutAJump) {
    const auto& s = SoundBank::Instance().Effect(SoundEffect::LaserHum)->samples;
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When looping, the last sample is followed by the first. That seam may be at most half as
    // large again as the steepest step inside the clip, since a bigger one would be heard as a
    // click.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.5f);
}

TEST(Synth, MusicTracksAreLongLoudEnoughDistinctAndDeterministic) {
    ASSERT_GE(MusicTrackCount(), 3);
    std::vector<AudioClipPtr> tracks;
    for (int i = 0; i < MusicTrackCount(); ++i) {
        const AudioClipPtr clip = SoundBank::Instance().Music(i);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), 30.0) << clip->name;
        EXPECT_LE(clip->length(), 60.0) << clip->name;
        const Stats st = Measure(*clip);
        EXPECT_TRUE(st.finite);
        EXPECT_LE(st.peak, 0.85f + 1e-6f);
        EXPECT_GT(st.rms, 0.05) << clip->name;
        // Sound all the way through: no second of the track is silent.
        for (size_t start = 0; start + kSampleRate <= clip->samples.size(); start += kSampleRate) {
            float secondPeak = 0;
            // Only whole seconds are examined; a remainder shorter than kSampleRate samples at the
            // end of the track is not checked.
            for (size_t k = start; k < start + kSampleRate; ++k) secondPeak = std::max(secondPeak, std::abs(clip->samples[k]));
            EXPECT_GT(secondPeak, 0.1f) << clip->name << " at " << start / kSampleRate << " s";
        }
        for (const auto& other : tracks) EXPECT_NE(other->samples, clip->samples);
        tracks.push_back(clip);
    }
    EXPECT_EQ(SynthesizeMusic(0)->samples, tracks[0]->samples);
    // Both ends of the index range are tested: valid tracks run from 0 to the count less one.
    EXPECT_EQ(SynthesizeMusic(MusicTrackCount()), nullptr);
    EXPECT_EQ(SynthesizeMusic(-1), nullptr);
}

}  // namespace
}  // namespace lf::audio
