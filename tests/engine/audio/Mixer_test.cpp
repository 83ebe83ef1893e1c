// The mixer and AudioSource: overlapping one-shots, stop, loops, clip ends, mute, pause, voice limit.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace lf::audio {
namespace {

// Pulls samples from the mixer by hand and compares them with exact numbers. Clips hold one
// constant value, so the expected output is plain arithmetic on that value, the volume and the
// voices still running. The mixer is one shared instance, so the fixture resets it around each
// test. Voices advance when samples are pulled or time is ticked.
AudioClipPtr Constant(float value, size_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->samples.assign(frames, value);
    return c;
}

struct MixerFixture : ::testing::Test {
    Mixer& mixer = Mixer::Instance();
    // A mute, pause or voice left by an earlier test would change the sums. An attached device is
    // not reset here, so a test that attaches one has to detach it itself.
    void SetUp() override {
        mixer.StopAll();
        mixer.SetMasterMute(false);
        mixer.SetPaused(false);
        mixer.SetMasterVolume(1);
    }
    void TearDown() override { SetUp(); }
    std::vector<float> Pull(int frames, int channels = 1) {
        // The limited mix cannot produce -9, so a sample that Mix leaves unwritten shows up
        // instead of passing for silence.
        std::vector<float> out(static_cast<size_t>(frames * channels), -9.0f);
        mixer.Mix(out.data(), frames, channels);
        return out;
    }
};

TEST_F(MixerFixture, VoicesAddUpAndFinishedClipsEnd) {
    mixer.Play(Constant(0.25f, 100), 1.0f, false);
    mixer.Play(Constant(0.25f, 50), 0.5f, false);
    auto out = Pull(120, 2);
    // 0.25 x 1 + 0.25 x 0.5 = 0.375. Samples are interleaved: frame n of a stereo pull starts at
    // index 2n.
    EXPECT_FLOAT_EQ(out[0], 0.375f);
    EXPECT_FLOAT_EQ(out[1], 0.375f);     // every channel gets the mono mix
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f);  // the short one ended
    EXPECT_FLOAT_EQ(out[2 * 110], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST_F(MixerFixture, OutputIsLimitedLoopsWrapAndMuteSilences) {
    const VoiceId loud = mixer.Play(Constant(0.8f, 10), 1.0f, true);
    mixer.Play(Constant(0.8f, 10), 1.0f, true);
    auto out = Pull(35);
    // Two voices sum to 1.6 and are held at 1. The 35 frames pass the end of the 10-frame clips
    // three times.
    for (float x : out) EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(mixer.IsPlaying(loud));
    mixer.SetMasterMute(true);
    for (float x : Pull(20)) EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(loud));  // muted, still running
    mixer.Stop(loud);
    mixer.SetMasterMute(false);
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.8f);
}

TEST_F(MixerFixture, HeadlessTickAdvancesVoicesPauseHoldsThem) {
    const VoiceId v = mixer.Play(Constant(0.1f, kSampleRate / 2), 1.0f, false);  // half a second
    mixer.SetPaused(true);
    mixer.Tick(1.0f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.SetPaused(false);
    // 20 ticks make about 0.33 s of the half-second clip; the 12 after them bring it to 0.53 s,
    // past its end.
    for (int i = 0; i < 20; ++i) mixer.Tick(1.0f / 60);
    EXPECT_TRUE(mixer.IsPlaying(v));
    for (int i = 0; i < 12; ++i) mixer.Tick(1.0f / 60);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

// The device's lock is held across every change and let go after it, detaching included: a
// lock left held stalls the device's thread, and closing the device then never returns.
TEST_F(MixerFixture, DeviceLockIsReleasedAfterEveryChangeAndOnDetach) {
    int depth = 0, taken = 0;
    // Depth returns to 0 only if each lock is matched by an unlock, while taken only grows. Both
    // callbacks refer to these locals, so the device must be detached before the test returns.
    mixer.AttachDevice(true, [&] { ++depth, ++taken; }, [&] { --depth; });
    EXPECT_EQ(depth, 0);
    const VoiceId v = mixer.Play(Constant(0.1f, 100), 1.0f, false);
    mixer.SetVolume(v, 0.5f);
    mixer.Stop(v);
    EXPECT_EQ(depth, 0);
    const int beforeDetach = taken;
    mixer.AttachDevice(false);
    EXPECT_GT(taken, beforeDetach) << "detaching must wait for the device's thread";
    EXPECT_EQ(depth, 0) << "detaching left the device locked";
    EXPECT_FALSE(mixer.DeviceAttached());
    mixer.Play(Constant(0.1f, 100), 1.0f, false);  // no lock once detached
    EXPECT_EQ(depth, 0);
}

TEST_F(MixerFixture, FullMixerReplacesTheOldestOneShotNotALoop) {
    const VoiceId music = mixer.Play(Constant(0.01f, 1000), 1.0f, true);
    std::vector<VoiceId> shots;
    // With the loop already playing, this asks for one voice more than the limit. The loop is the
    // oldest voice, yet the last shot displaces shots[0].
    for (size_t i = 0; i < Mixer::kMaxVoices; ++i) shots.push_back(mixer.Play(Constant(0.01f, 1000), 1.0f, false));
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
    EXPECT_EQ(mixer.Play(Constant(0, 0), 1, false), 0u);
}

TEST_F(MixerFixture, AudioSourceOneShotsOverlapAndStopEndsThemAll) {
    Scene scene;
    auto* source = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    source->volume = 0.5f;
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(Constant(0.2f, 100));
    source->PlayOneShot(Constant(0.2f, 100));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.2f);  // two at half volume
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.ActiveVoices(), 0u);

    source->clip = Constant(0.4f, 100);
    source->loop = true;
    source->Play();
    source->Play();  // restarts, does not stack
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    source->volume = 1.0f;
    scene.StepFixed();  // volume changes reach the playing clip
    // 0.4 x 1; at the earlier volume of 0.5 this would read 0.2.
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.4f);
    scene.Destroy(source->gameObject());
    scene.StepFixed();
    EXPECT_EQ(mixer.ActiveVoices(), 0u);  // destroyed sources fall silent
}

}  // namespace
}  // namespace lf::audio
