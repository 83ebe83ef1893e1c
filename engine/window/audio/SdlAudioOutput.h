#pragma once
// The sound device: an SDL audio device whose callback pulls mixed frames from audio::Mixer. SDL
// holds the device lock while the callback runs; the mixer takes the same lock for every change
// the game thread makes, so the two never race.

#include <SDL.h>

#include "engine/core/Event.h"

namespace lf {

class Window;

class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default output at 44.1 kHz, float stereo (SDL converts when the hardware differs)
    // and starts it. False (and a log line) when there is no usable device; the game then runs
    // silent and the mixer keeps advancing through Tick().
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }

    // Mutes and pauses the mixer while `window` is paused (focus lost or minimised).
    void FollowPause(Window& window);

private:
    static void Callback(void* user, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    bool ownsSubsystem_ = false;
    Window* followed_ = nullptr;
    Event<bool>::Id pauseListener_ = 0;
};

}  // namespace lf
