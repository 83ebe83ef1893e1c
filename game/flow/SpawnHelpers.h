#pragma once
// The director's reach into weapons, projectiles and stickman bodies, kept in one place: making
// a weapon from the pool, handing it to a holder, tumbling a dropped one, clearing projectiles,
// and moving a stickman as a whole (through its tween object).

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ReadyStock.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace lf {

class CharacterInformation;
class Scene;
class Transform;
class Weapon;

namespace spawn {

// Ref<Weapon> resolved and made here, where the weapon's type is known.
Weapon* Resolve(const Ref<Weapon>& ref);
Ref<Weapon> RefTo(Weapon* weapon);
int WeaponId(const Weapon& weapon);
bool HasOwner(const Weapon& weapon);
// The first template whose id is `weaponID`, instantiated at `position` with rotation
// (0, 90, 0) and set to `level`; null when no template has that id. With `stock` (one per
// template, by index), a ready instance of that template is used when one waits.
Weapon* MakeWeapon(Scene& scene, const std::vector<Template<Weapon>>& pool, int weaponID, const glm::vec3& position,
                   int level, std::vector<ReadyStock<Weapon>>* stock = nullptr);
// Makes `stock` one per template of `pool` and tops each up to `count` ready weapons.
void FillWeaponStock(Scene& scene, const std::vector<Template<Weapon>>& pool, std::vector<ReadyStock<Weapon>>& stock,
                     size_t count);
void PickUp(CharacterInformation& holder, Weapon& weapon, bool forcePick);
// A weapon dropped without a holder tumbles: 1e6 about world x as an angular acceleration.
void Tumble(Weapon& weapon);
void DropWeapon(CharacterInformation& info);
void DestroyWeapon(Scene& scene, Weapon* weapon);
// Clears every projectile from the scene (everything with a Bullet): pooled ones go back to
// their pools, the rest are destroyed.
void DestroyProjectiles(Scene& scene);

// The transform that moves the stickman as a whole: its tween's object, else its root.
Transform& TweenTransform(CharacterInformation& info);
// Slides the stickman so that its hip ends at `hipTarget`, over `seconds` of game time.
void SlideTo(CharacterInformation& info, const glm::vec3& hipTarget, float seconds);

}  // namespace spawn
}  // namespace lf
