#pragma once
// What a stickman in a fight asks of whoever runs the fight. The director fills it in on every
// stickman it spawns (CharacterInformation::director) and clears it when it goes; a stickman
// without one (tests, scenarios, the menu showcase) skips what it would ask.
//
// The questions name the stickman they are about rather than "the player", so that a fight of
// several people's stickmen can answer them seat by seat.

#include <cstddef>
#include <span>

#include "engine/core/Ref.h"
#include "game/progress/MissionType.h"

namespace lf {

class CharacterInformation;
class Weapon;

class DirectorLink {
public:
    // A fight has at most this many seats.
    static constexpr size_t kMaxFighters = 4;

    // `who` did something the daily missions count (ran, picked up a weapon); the director
    // credits it when play in that stickman's seat earns mission progress.
    virtual void AddMissionProgress(const CharacterInformation& who, MissionType type, float amount) = 0;
    // The stickmen of the fight, one per seat in seat order (the asker among them); a seat may be
    // empty and its stickman dead or destroyed, so callers check each.
    virtual std::span<const Ref<CharacterInformation>> Fighters() const = 0;
    // The weapons the director put into the fight, held or loose (destroyed ones read as none).
    virtual std::span<const Ref<Weapon>> FightWeapons() const = 0;
    // `who` used a power-up of `kind` (0 heal, 1 immortal, 2 freeze).
    virtual void PowerUpUsed(const CharacterInformation& who, int kind) = 0;

protected:
    ~DirectorLink() = default;
};

}  // namespace lf
