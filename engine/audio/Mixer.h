#pragma once
// Mixes every playing voice into the output. The game thread starts and stops voices; the audio
// device pulls mixed frames from its own thread through Mix(), and installs a lock (SDL's audio
// lock) so both sides never touch the voices at once. Without a device (headless), Tick() advances
// the voices by the frame's real time so clips still end when they would have.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lf::audio {

using VoiceId = uint64_t;  // 0 is no voice

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 48;

    Mixer() { voices_.reserve(kMaxVoices); }  // the table never grows while sounds play

    static Mixer& Instance();

    // Starts `clip` at `volume` (0..1); a full mixer replaces its oldest non-looping voice.
    // Returns 0 for an empty clip.
    VoiceId Play(AudioClipPtr clip, float volume, bool loop);
    void Stop(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    bool IsPlaying(VoiceId id) const;
    void StopAll();
    std::size_t ActiveVoices() const;

    // Silence on the output; voices keep advancing (focus loss, the sound setting of a device).
    void SetMasterMute(bool muted);
    bool MasterMute() const { return muted_; }
    void SetMasterVolume(float volume);
    // Paused voices neither advance nor sound (the window pauses while minimised).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Device side: `frames` frames of `channels` interleaved floats, the mono mix copied to every
    // channel. Called with the device lock held.
    void Mix(float* out, int frames, int channels);
    // The device opened (true) or closed; while one is attached Tick() does nothing.
    void AttachDevice(bool attached, std::function<void()> lock = {}, std::function<void()> unlock = {});
    bool DeviceAttached() const { return deviceAttached_; }
    // Once per frame with the real frame time: advances voices when no device pulls them.
    void Tick(float realDeltaSeconds);
    // Advances every voice by `seconds` without output.
    void Advance(double seconds);

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        std::size_t position = 0;
        float volume = 1;
        bool loop = false;
    };
    struct Guard {
        const Mixer& m;
        explicit Guard(const Mixer& mixer) : m(mixer) {
            if (m.lock_) m.lock_();
        }
        ~Guard() {
            if (m.unlock_) m.unlock_();
        }
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves a voice on by `frames`; false once a non-looping voice has finished.
    static bool Step(Voice& v, std::size_t frames);
    void RemoveFinished();

    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    VoiceId lastId_ = 0;
    float masterVolume_ = 1;
    bool muted_ = false;
    bool paused_ = false;
    bool deviceAttached_ = false;
    double tickRemainder_ = 0;
    std::function<void()> lock_, unlock_;
};

}  // namespace lf::audio
