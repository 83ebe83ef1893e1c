// AudioSource on the process mixer.
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace lf {

void AudioSource::Play() {
    auto& mixer = audio::Mixer::Instance();
    // The old voice goes first, so a restart never layers the clip over itself. Before the first
    // Play main_ is 0, an id no voice has, and this does nothing.
    mixer.Stop(main_);
    main_ = mixer.Play(clip, volume, loop);
    appliedVolume_ = volume;
}

void AudioSource::PlayOneShot(const audio::AudioClipPtr& oneShot, float volumeScale) {
    auto& mixer = audio::Mixer::Instance();
    // Ids of voices that have ended are dropped here, as no callback tells this source when a shot
    // finishes.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](audio::VoiceId id) { return !mixer.IsPlaying(id); }),
                    oneShots_.end());
    if (const audio::VoiceId id = mixer.Play(oneShot, volume * volumeScale, false)) oneShots_.push_back(id);
}

void AudioSource::Stop() {
    auto& mixer = audio::Mixer::Instance();
    mixer.Stop(main_);
    main_ = 0;
    for (audio::VoiceId id : oneShots_) mixer.Stop(id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const auto& mixer = audio::Mixer::Instance();
    if (mixer.IsPlaying(main_)) return true;
    for (audio::VoiceId id : oneShots_)
        if (mixer.IsPlaying(id)) return true;
    return false;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
    // One-shots keep the volume they started with. If the main clip has ended, main_ still holds
    // its id; SetVolume then finds no voice and changes nothing.
    if (volume != appliedVolume_ && main_ != 0) {
        audio::Mixer::Instance().SetVolume(main_, volume);
        appliedVolume_ = volume;
    }
}

}  // namespace lf
