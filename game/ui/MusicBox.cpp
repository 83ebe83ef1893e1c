// Background music player.
#include "game/ui/MusicBox.h"

#include "engine/audio/AudioSource.h"
#include "game/progress/PersistenData.h"

namespace lf {

// The watch is set even when music is off, so that switching it on later can start a track.
void MusicBox::Start() {
    musicSource = MakeRef(GetComponent<AudioSource>());
    const PersistenData saved = PersistenData::Of(*this);
    watch_.Watch(saved.store(), PersistenData::kMusicKey, [this, saved] { OnMusicChange(saved.Music()); });
    if (saved.Music()) PlayMusic(RandomIndex());
}

void MusicBox::Update() {
    // While a track is pending, nothing else is tried; PlayMusic clears waitingFor_ once the clip
    // arrives.
    if (waitingFor_ >= 0) {
        PlayMusic(waitingFor_);
        return;
    }
    AudioSource* source = musicSource.Get();
    // The setting is a stored value: read it only once the track has ended.
    if (!source || clips.empty() || source->isPlaying() || !PersistenData::Of(*this).Music()) return;
    currentIndex = (currentIndex + 1) % static_cast<int>(clips.size());
    PlayMusic(currentIndex);
}

// The watch's callback captures this object, so it must not outlive it.
void MusicBox::OnDestroy() { watch_.Stop(); }

int MusicBox::RandomIndex() { return clips.empty() ? 0 : random_.Range(0, static_cast<int>(clips.size())); }

void MusicBox::PlayMusic(int index) {
    AudioSource* source = musicSource.Get();
    if (!source || index < 0 || index >= static_cast<int>(clips.size())) return;
    currentIndex = index;
    // A reference, so a clip made by loadClip is stored in the list and is not made again next
    // time.
    audio::AudioClipPtr& clip = clips[static_cast<size_t>(index)];
    if (!clip && loadClip) clip = loadClip(index);
    // If the loader answers null for track 2, waitingFor_ becomes 2 and the source is left alone
    // until a later call gets the clip. With no loader there is nothing to wait for.
    waitingFor_ = clip || !loadClip ? -1 : index;
    if (waitingFor_ >= 0) return;
    source->clip = clip;
    source->loop = false;
    source->volume = kVolume;
    source->Play();
}

void MusicBox::OnMusicChange(bool flag) {
    if (flag) {
        PlayMusic(RandomIndex());
    } else {
        // Without this, a track still being made would start playing after music was switched off.
        waitingFor_ = -1;
        if (AudioSource* source = musicSource.Get()) source->Stop();
    }
}

}  // namespace lf
