// The SDL sound device pulls the mixer from its own thread (SDL's dummy driver: no sound card needed).
#include "engine/window/audio/SdlAudioOutput.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace lf {
namespace {

TEST(SdlAudioOutput, DeviceCallbackAdvancesVoicesAndCloseDetaches) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& mixer = audio::Mixer::Instance();
    mixer.StopAll();
    SdlAudioOutput output;
    ASSERT_TRUE(output.Open());
    EXPECT_TRUE(mixer.DeviceAttached());
    const audio::VoiceId click = mixer.Play(audio::SoundBank::Instance().Effect(audio::SoundEffect::ButtonClick), 1, false);
    mixer.Tick(10.0f);  // with a device attached the frame loop does not advance voices
    EXPECT_TRUE(mixer.IsPlaying(click));
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ended = !mixer.IsPlaying(click);
    }
    EXPECT_TRUE(ended) << "the device never pulled the 50 ms click";
    output.Close();
    EXPECT_FALSE(mixer.DeviceAttached());
}

}  // namespace
}  // namespace lf
