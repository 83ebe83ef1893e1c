#pragma once
// A sound emitter on a scene object: one main clip (Play/Stop, optionally looping) plus any number
// of overlapping one-shots. Sounds are not positional. Voices stop when the component is disabled
// or destroyed.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace lf {

class AudioSource : public Component {
public:
    AudioSource() { oneShots_.reserve(kOneShotsReserved); }

    audio::AudioClipPtr clip;  // the main clip Play() starts
    float volume = 1.0f;       // 0..1; changes apply to what is playing
    bool loop = false;         // the main clip starts over at its end
    bool playOnAwake = false;  // Play() when the component is enabled

    // Starts the main clip from its beginning (restarting it if it plays).
    void Play();
    // Plays `oneShot` once at volume * volumeScale, overlapping whatever plays.
    void PlayOneShot(const audio::AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // True while the main clip or any one-shot of this source sounds.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Room for as many one-shots as the mixer can sound, made with the source so a shot during
    // play never grows the list.
    static constexpr size_t kOneShotsReserved = audio::Mixer::kMaxVoices;
    audio::VoiceId main_ = 0;
    std::vector<audio::VoiceId> oneShots_;
    float appliedVolume_ = 1.0f;
};

}  // namespace lf
