// One-shot sound on a state entry.
#include "game/ui/PlaySoundScript.h"

#include "engine/audio/Mixer.h"
#include "game/progress/PersistenData.h"

namespace lf {

void PlaySoundScript::OnStateEnter() {
    if (soundClip && PersistenData::Of(*this).Sound()) audio::Mixer::Instance().Play(soundClip, 1.0f, false);
}

}  // namespace lf
