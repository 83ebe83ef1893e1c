// The SDL sound device pulls the mixer from its own thread (SDL's dummy driver: no sound card needed).
#include "engine/window/audio/SdlAudioOutput.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/Window.h"

namespace lf {
namespace {

const bool kDisplay = (EnsureDisplayOrReexecUnderXvfb(), true);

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

// The game's window with its sound, opened and closed again and again while a loop plays: every
// close returns (a device lock left held by the mixer stalls the device's thread, and closing the
// device then waits for it for ever).
TEST(SdlAudioOutput, WindowWithSoundOpensAndClosesAHundredTimes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& mixer = audio::Mixer::Instance();
    mixer.StopAll();
    const audio::AudioClipPtr hum = audio::SoundBank::Instance().Effect(audio::SoundEffect::ButtonClick);
    WindowConfig cfg;
    cfg.width = 96;
    cfg.height = 64;
    cfg.hidden = true;
    cfg.vsync = false;
    cfg.msaaSamples = 0;
    // SDL's video stays up across the runs (each window would start and stop it otherwise, which
    // is slow and not what is tested); sound starts and stops with every device as in the game.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    for (int i = 0; i < 100; ++i) {
        Window window;
        ASSERT_TRUE(window.Open(cfg)) << "run " << i;
        SdlAudioOutput output;
        ASSERT_TRUE(output.Open()) << "run " << i;
        output.FollowPause(window);
        mixer.Play(hum, 1, true);
        window.PollEvents();
        window.SwapBuffers();
        output.Close();
        window.Close();
        EXPECT_FALSE(mixer.DeviceAttached());
        mixer.StopAll();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace lf
