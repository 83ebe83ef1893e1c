#pragma once
// Plays one clip once when an animation state is entered (bound by whoever drives the state).
// Silent while the sound setting is off.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace lf {

class PlaySoundScript : public Component {
public:
    audio::AudioClipPtr soundClip;
    // The state was entered.
    void OnStateEnter();
};

}  // namespace lf
