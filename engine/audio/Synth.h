#pragma once
// The game's sounds, made by the program: short effects and sequenced chiptune music tracks, all
// synthesised deterministically (the same clip every run, on every machine), mono at 44.1 kHz.

#include <future>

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
    Pop,            // a button popping into view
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
    // Track `index` if it is made; otherwise starts making it on a helper thread below the game's
    // priority (a track takes a tenth of a second or so) and returns null until it is ready.
    // Without threads (the browser) it makes the track at once.
    AudioClipPtr MusicWhenReady(int index);
    // While held, MusicWhenReady starts no helper (the window holds them until its first frame
    // is up, so that they do not take the cores from it).
    void HoldHelpers(bool held) { held_ = held; }

private:
    AudioClipPtr effects_[static_cast<int>(SoundEffect::Count)];
    AudioClipPtr music_[8];
    std::future<AudioClipPtr> musicJobs_[8];
    bool held_ = false;
};

}  // namespace lf::audio
