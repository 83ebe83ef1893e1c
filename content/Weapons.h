#pragma once
// The weapons of the game and what they fire: the weapon pool (templates the director spawns,
// ids equal to their index) and the catalogue's list of their definitions, the projectile
// templates (bullets, bouncing bullets, grenades with their blast), the exploding crate, the
// laser and laser turret, and the camera rig that shakes. Tunables live in the tables of
// Weapons.cpp.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Template.h"
#include "game/combat/Weapon_Attack_Type.h"

namespace lf {
class Bullet;
class GameObject;
class Grenade;
class Scene;
class Transform;
class Weapon;
}  // namespace lf

namespace lf::content {

inline constexpr int kWeaponCount = 10;

// The pool and the catalogue. Definitions sit on inactive objects of the scene (children of one
// "WeaponTemplates" object) and live as long as it; `definitions[i]` is `pool[i].definition`.
struct WeaponCatalogue {
    std::vector<Template<Weapon>> pool;  // for Game::weaponPool
    std::vector<Weapon*> definitions;    // for Storage::weapons, in shop order
};
WeaponCatalogue MakeWeaponCatalogue(Scene& scene);

// Every row of the weapon table has finite, positive values where it must (checked by tests).
bool WeaponTableIsValid();

// One weapon of the table, built at the origin (as the pool's builders do). Null for an id
// outside 0..kWeaponCount-1.
Weapon* BuildWeapon(Scene& scene, int id);

// Projectile templates (no definitions: only builders).
Template<Bullet> StraightBulletTemplate(float speed = 100.0f);
Template<Bullet> BounceBulletTemplate(int bounceCount, float speed);
// radius and force of the grenade's blast; the blast's damage is the weapon's.
Template<Grenade> GrenadeTemplate(int bounceCount, float speed, float blastRadius, float blastForce);

// The exploding crate under `parent` (world root when null) at a world position; its name
// contains "Bomb" so an arena's slide leaves it dynamic. `autoBlow` starts its countdown.
GameObject* BuildBombCrate(Scene& scene, Transform* parent, const glm::vec3& position, bool autoBlow = false,
                           float explodeAfter = 0.0f);
// The box rain's template (Game::explodingBox): a definition object and the builder.
Template<GameObject> ExplodingBoxTemplate(Scene& scene);

// A harmless beam from `position` along `direction` (kept in the play plane).
GameObject* BuildLaser(Scene& scene, Transform* parent, const glm::vec3& position, const glm::vec3& direction,
                       float maxDistance = 50.0f);
// A turret at `position` whose beam leaves through a start point 0.4 units along `direction`
// and burns body parts it meets.
GameObject* BuildLaserTurret(Scene& scene, Transform* parent, const glm::vec3& position, const glm::vec3& direction,
                             float maxDistance = 50.0f);

// The camera rig at `position`, looking along world +x: a rigid body (no gravity, no
// collider) held at rest by a damped spring, with the scene's CameraShakeController. The
// window side puts the Camera on it (or on a child).
GameObject* BuildCameraRig(Scene& scene, const glm::vec3& position);

}  // namespace lf::content
