#pragma once
// The game's sounds, made by the program: short effects and sequenced chiptune music tracks, all
// synthesised deterministically (the same clip every run, on every machine), mono at 44.1 kHz.

#include "engine/audio/AudioClip.h"

namespace lf::audio {

enum class SoundEffect {
    Hit,           // a punch or kick landing
    GetHit,        // a stickman taking damage
    Jump,
    Pickup,        // picking up a weapon
    Swing,         // a punch swing
    Die,
    ShotSingle,    // one bullet
    ShotMultiple,  // a fan of bullets
    ShotBurst,     // one shot of a burst
    ShotGrenade,   // a grenade launched
    ShotBounce,    // a bouncing bullet
    Explosion,
    LaserHum,      // loops seamlessly
    ButtonClick,
    CountdownBeep,  // "3", "2", "1"
    CountdownGo,    // "Fight!"
    Count
};

const char* SoundEffectName(SoundEffect effect);

// A fresh clip of `effect`; peak at most 0.9.
AudioClipPtr SynthesizeEffect(SoundEffect effect);

// Number of music tracks; each is 30 to 60 seconds with drums, bass and lead, looping cleanly.
int MusicTrackCount();
// A fresh clip of track `index` (0..MusicTrackCount()-1; others give null); peak at most 0.85.
AudioClipPtr SynthesizeMusic(int index);

// Clips made once on first use and shared afterwards.
class SoundBank {
public:
    static SoundBank& Instance();
    AudioClipPtr Effect(SoundEffect effect);
    AudioClipPtr Music(int index);

private:
    AudioClipPtr effects_[static_cast<int>(SoundEffect::Count)];
    AudioClipPtr music_[8];
};

}  // namespace lf::audio
