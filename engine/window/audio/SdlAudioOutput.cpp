// SDL audio device feeding from the process mixer.
#include "engine/window/audio/SdlAudioOutput.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/window/Window.h"

namespace lf {

// Opens the default output in a fixed float stereo format and lets SDL's callback pull sound from
// the one process-wide mixer. Open gives the mixer a lock and unlock pair for the device before
// playback starts, and Close detaches the mixer before the device is closed. FollowPause ties the
// mixer's mute and pause to a window's events; that window must outlive the link, because Close
// and a later FollowPause reach it through the stored pointer.
SdlAudioOutput::~SdlAudioOutput() { Close(); }

void SdlAudioOutput::Callback(void*, Uint8* stream, int bytes) {
    // A frame is one float per channel, 8 bytes in stereo, so an 8192-byte buffer asks for 1024
    // frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    audio::Mixer::Instance().Mix(reinterpret_cast<float*>(stream), frames, 2);
}

bool SdlAudioOutput::Open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Logf("audio: no sound ({})", SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Logf("audio: no sound ({})", SDL_GetError());
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    // The lambdas copy the id, so the mixer's lock does not depend on this object's members.
    const SDL_AudioDeviceID id = device_;
    audio::Mixer::Instance().AttachDevice(true, [id] { SDL_LockAudioDevice(id); }, [id] { SDL_UnlockAudioDevice(id); });
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (followed_) {
        followed_->onPauseChanged.Remove(pauseListener_);
        followed_ = nullptr;
    }
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    audio::Mixer::Instance().AttachDevice(false);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

void SdlAudioOutput::FollowPause(Window& window) {
    if (followed_) followed_->onPauseChanged.Remove(pauseListener_);
    followed_ = &window;
    pauseListener_ = window.onPauseChanged.Add([](bool paused) {
        audio::Mixer::Instance().SetMasterMute(paused);
        audio::Mixer::Instance().SetPaused(paused);
    });
}

}  // namespace lf
