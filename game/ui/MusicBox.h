#pragma once
// Background music: plays the clips one after another (in order, wrapping) while the music
// setting is on, starting from a random one; switching music off stops at once, switching it on
// starts a random clip.

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/prefs/KeyWatch.h"

namespace lf {

class AudioSource;

class MusicBox : public Component {
public:
    Ref<AudioSource> musicSource;          // the source on the same object, taken at Start
    std::vector<audio::AudioClipPtr> clips;
    int currentIndex = 0;
    // Makes clip i the first time it is played when clips[i] is empty (synthesis takes a moment
    // per track, so tracks are made as they are needed rather than all at start). It may answer
    // null while the track is still being made: the box asks again each frame and plays it then.
    std::function<audio::AudioClipPtr(int index)> loadClip;

    static constexpr float kVolume = 0.75f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayMusic(int index);
    void OnMusicChange(bool flag);

private:
    int RandomIndex();
    // Music picks never draw from the game's random source, so menus cannot change a seeded level.
    Random random_{0x6d757369u};
    KeyWatch watch_;
    int waitingFor_ = -1;  // the track asked for while it is being made
};

}  // namespace lf
