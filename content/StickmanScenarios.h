#pragma once
// Named stickman scenarios on flat ground (walls where needed), each a StickmanArena with a
// driver that steers the stickmen every physics step the way the controls would. Directions are
// as seen on screen: the camera looks along +x and shows world -z on the right, so walk-right
// walks toward -z and walk-left toward +z.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/StickmanArena.h"

namespace lf {
class CharacterInformation;
class CharacterMovement;
}  // namespace lf

namespace lf::content {

struct ScenarioInfo {
    const char* name;
    double seconds;       // default length in game seconds
    const char* summary;  // one line
};

// stand, walk-left, walk-right, turn, jump, air-jump, run-air-jump, wall-jump, knockdown, shot-hand,
// punch-head, death, melee.
const std::vector<ScenarioInfo>& ScenarioList();
const ScenarioInfo* FindScenario(const std::string& name);

// The arena of a scenario, ready to step; null for an unknown name. The seed nudges every body
// by a tiny random velocity (below 0.01 units/s) so runs with different seeds differ the way
// real play does; seed 0 leaves the figure untouched.
std::unique_ptr<StickmanArena> MakeScenario(const std::string& name, uint64_t seed);

// A jump as the player's jump button makes it: an air jump while off the ground for 0.2 s and
// not at a wall (if one is left), otherwise a ground or wall jump that grants one air jump.
// Returns whether a jump started.
bool ControlsJump(CharacterInformation& info, CharacterMovement& movement);

// Tiny random velocities on every body of `s` from `seed` (none for seed 0).
void NudgeStickman(const Stickman& s, uint64_t seed);

// What the scenarios do, as numbers tests and runs share.
inline constexpr float kScenarioPush = 1500.0f;  // a bullet's push: knockdown on the torso, shot-hand (impulse units)
inline constexpr float kScenarioPunchPush = 1125.0f;  // a punch's push: punch-head
inline constexpr double kScenarioEventTime = 1.5;  // s: the jump, push or death happens then
inline constexpr float kMeleeDirection = 1.0f;      // melee: the player holds toward +z (screen left)

// Where the melee scenario's three opponents start (z); the player starts at 0.
const std::vector<float>& MeleeOpponentZ();

}  // namespace lf::content
