#pragma once
// A weapon in the arena and, as a template's definition, its catalogue entry. A copy in the
// arena is loose (no owner, held to the play plane), held (owner set, on the holder's layer,
// pinned to the right hand by a point joint and steered by CharacterFighting's holding forces),
// or spent (ammunition gone: dropped and destroyed 1 s later).
//
// Upgrade levels scale the statistics with single-precision powers: damage x 1.03^Level,
// cooldown x 0.97^Level, recoil x 0.98^Level; each level adds upgradeAmmo shots and makes the
// next upgrade cost 25 % more.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/Weapon_Attack_Type.h"

namespace lf {

class AudioSource;
class Bullet;
class Collider;
class Grenade;
class ParticleSystem;
class Rigidbody;

class Weapon : public Component {
public:
    // --- catalogue values (set on the template) ---
    int id = 0;                // catalogue id; key of the saved ownership level
    std::string itemName;      // shown in the shop
    int priceCoin = 0;         // coins; 0 = not sold for coins
    int baseAmmo = 10;         // shots at level 0
    int upgradeAmmo = 0;       // extra shots per upgrade level
    std::string sprName;       // shop icon sprite (also the side view drawn in the arena)
    // --- state of a copy ---
    int Level = 0;             // upgrade level, 0-based; set by SetLevel
    // --- catalogue values ---
    float damage = 10.0f;        // of one projectile at level 0
    float shootCooldown = 0.5f;  // s between two shots at level 0
    float recoilForce = 0.0f;    // impulse on the holder at level 0 (kg m/s)
    float spread = 0.0f;         // degrees, largest random tilt of a Single shot; 0 = none
    // --- state ---
    float sinceShoot = 0.0f;     // s since the last shot
    Weapon_Attack_Type attackType = Weapon_Attack_Type::Single;
    bool canShoot = false;       // the cooldown has run out
    Ref<GameObject> muzzleTransform;  // projectiles appear here; its forward is the direction of fire
    Template<Bullet> bulletTemplate;    // Single, Multiple, Burst; a bouncing bullet for Bounce
    Template<Grenade> grenadeTemplate;  // Grenade
    Ref<CharacterInformation> owner;    // the holder; none while loose
    int currentAmmo = 0;                // shots left
    Ref<ParticleSystem> muzzleFlash;    // played at every shot
    int multipleShotCount = 3;          // projectiles of one Multiple shot
    int burstShotCount = 3;             // projectiles of one Burst
    Ref<AudioSource> source;            // added at creation
    audio::AudioClipPtr shootSound;     // played at every shot
    std::vector<Ref<Collider>> cols;    // every collider of the hierarchy, collected at creation

    // Every shot of every weapon (a trigger pull that fired), for statistics and presentation.
    static Event<Weapon*>& OnAnyShot();

    // --- derived, read only ---
    int PriceUpgrade() const;  // priceCoin x 1.25^Level, nearest integer, halves to even
    bool CanBuyWithCoin() const { return priceCoin > 0; }
    int MaxAmmo() const { return baseAmmo + upgradeAmmo * Level; }
    float WeaponBaseDamage() const { return damage; }
    float WeaponDamage() const;
    float WeaponBaseShootCooldown() const { return shootCooldown; }
    float WeaponShootCooldown() const;
    float WeaponBaseRecoilForce() const { return recoilForce; }
    float WeaponRecoilForce() const;
    Rigidbody* body() const;
    // Run dry: dropped and waiting to vanish. Nobody takes it up again.
    bool spent() const { return spent_; }

    // Level = lv and a full load at that level (no longer spent).
    void SetLevel(int lv);
    // One trigger pull; false when cooling down or empty. The direction is the muzzle's (the
    // holding torque keeps it on the aim); `target` does not steer the shot.
    bool Shoot(const glm::vec3& target);
    void SingleShoot();
    void MultipleShoot(int count);
    void BurstShoot(int count);
    Routine coroBurstShot(int count);
    void GrenadeShoot();
    void BounceShoot();
    void RecoilForce();
    void DropAndDestroy();
    // Idle projectiles in this weapon's template pool, enough for a few trigger pulls (the pool
    // is shared by every copy of the weapon and grows one projectile at a time when it runs dry).
    // content's builder does it for every copy, so copies made while a round is set up bring
    // their projectiles with them; call it again at a round's set-up once the pool was cleared.
    void FillProjectilePool();
    // Makes the collision shapes this copy takes, as built and when dropped (scaled by
    // kDroppedScale), so a copy made ahead of the fight builds none in it.
    void PrepareShapes() const;
    // Scale of a weapon lying loose after its holder let go of it.
    static constexpr float kDroppedScale = 1.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // A projectile from `tpl` at the muzzle's pose tilted by tiltDeg within the play plane, armed
    // with this level's damage and the owner.
    template <class T>
    T* MakeProjectile(const Template<T>& tpl, float tiltDeg);
    glm::vec3 MuzzleForward() const;
    Transform& Muzzle() const;
    // The body the holder's recoil acts on: the holder's torso (the body the gun hangs from
    // through the arm), or its hip when it has no fighting rig.
    Rigidbody* HolderRig() const;

    bool spent_ = false;
};

// base^level in single precision (the catalogue's figures are computed this way).
float UpgradePower(float base, int level);

}  // namespace lf
