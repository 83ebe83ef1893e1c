#pragma once
// What the controls and the opponents' brains ask of a stickman's weapon, punches and aim, in
// one place: armed or not, the held weapon's ammunition and firing kind, the attack entry
// points, the aim point, and the loose weapons of the scene.

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace lf {

class AimHelper;
class CharacterInformation;
class CharacterFighting;
class GameObject;
class Scene;
class Weapon;

namespace fighter {

// References resolved and found here, where the types are known.
CharacterFighting* Get(const Ref<CharacterFighting>& ref);
AimHelper* Get(const Ref<AimHelper>& ref);
// The stickman's CharacterFighting (on its root) and its first AimHelper (in its hierarchy).
Ref<CharacterFighting> FightingOf(const GameObject& stickman);
Ref<AimHelper> AimOf(const GameObject& stickman);

bool HasWeapon(const CharacterFighting* fighting);
// Shots left in the held weapon; -1 without one.
int CurrentAmmo(const CharacterFighting* fighting);
// The held weapon's firing kind (Weapon_Attack_Type as int); -1 without one.
int WeaponKind(const CharacterFighting* fighting);
float SincePunch(const CharacterFighting* fighting);
// CharacterFighting::Attack (shoots when armed, punches otherwise); true when a shot left or a
// punch started.
bool Attack(CharacterFighting* fighting);
// DoShoot / DoPunch; true when an attack happened.
bool DoShoot(CharacterFighting* fighting);
bool DoPunch(CharacterFighting* fighting);
// Raised by the three calls above for each trigger pull that fired (with its firing kind) and
// each punch started; statistics listen.
Event<const CharacterFighting*, int>& OnShot();
Event<const CharacterFighting*>& OnPunch();
// The camera shake of an attack: CameraShakeController.Instance.AddShake(direction).
void Shake(const glm::vec3& direction);

void TargetAim(AimHelper* aim, const glm::vec3& position);
glm::vec3 AimTargetPosition(const AimHelper* aim);
glm::vec3 AimPosition(const AimHelper* aim);
// Moves the aim target transform onto `position` (the player's automatic aim).
void MoveAimTarget(AimHelper* aim, const glm::vec3& position);

// Room for more loose weapons than a level ever has at once (LooseWeapons reserves it).
inline constexpr size_t kLooseWeaponsRoom = 32;
// Weapons without an owner in the fight `who` is in (into `out`, whose storage is reused), and a
// weapon's world position.
void LooseWeapons(const CharacterInformation& who, std::vector<Weapon*>& out);
glm::vec3 WeaponPosition(const Weapon* weapon);

// A stickman whose hip were at `hip` would stand in a laser turret's beam (its body, from below
// the hip to above it, within a little of the beam as far as the arena lets the beam go).
bool InLaserBeam(Scene& scene, const glm::vec3& hip);
// The way along z (+1 or -1) that leaves every beam sooner, 0 when neither does within a few units.
float WayOutOfLaserBeam(Scene& scene, const glm::vec3& hip);
// Walking along dir (+1 +z, -1 -z) at its present speed would take the stickman into a beam it is
// not in yet.
bool LaserBeamAhead(Scene& scene, const CharacterInformation& who, float dir);

}  // namespace fighter
}  // namespace lf
