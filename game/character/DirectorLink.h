#pragma once
// What the stickman's components ask of the director: is this the player's stickman, where do
// damage numbers go, where does mission progress go. Every answer may be "none" (tests, scenarios
// and the menu run without a director), and callers then skip that part.

#include "game/progress/MissionType.h"

namespace lf {

class CharacterInformation;
class ShowDamage;

namespace director_link {

// True when `info` is the stickman steered by the player's controls.
bool IsPlayer(const CharacterInformation* info);
// The director's damage display, or null.
ShowDamage* DamageDisplay();
// Adds daily mission progress when there is a mission controller.
void AddMissionProgress(MissionType type, float amount);

}  // namespace director_link
}  // namespace lf
