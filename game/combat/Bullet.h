#pragma once
// A straight projectile: a rigid body flying along its forward axis at constant speed within the
// play plane, on its shooter's layer (so it passes through the shooter), with continuous
// collision so it cannot pass a limb or a thin wall between two steps. Its first decisive
// contact deals its damage (through the body part hit) or sets off a crate, then it is gone.
// A pooled projectile (one taken from a weapon's template) is gone by being deactivated and
// returned to its pool; it is idle again once its impact effect is over, and never within the
// frame it was spent in.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Ref.h"
#include "game/combat/Weapon_Attack_Type.h"

namespace lf {

class CharacterInformation;
class ParticleSystem;
class Rigidbody;

class Bullet : public Component, public Reusable {
public:
    float speed = 100.0f;              // units/s
    glm::vec3 moveDirection{0.0f};     // forward axis at SetBullet
    float damage = 0.0f;               // set by SetBullet
    Ref<CharacterInformation> shooter; // credited with its hits; may be none
    Ref<ParticleSystem> hitpar;        // optional impact effect on anything but a part or a crate
    // Firing kind of the weapon that made it (statistics only; Single when made elsewhere).
    Weapon_Attack_Type kind = Weapon_Attack_Type::Single;
    // s a projectile may fly without a decisive contact (one that left the arena through a gap);
    // then it is removed (a grenade explodes).
    float maxLifetime = 5.0f;

    // Push given to a body part hit, per unit of direction (impulse units).
    static constexpr float kHitPush = 1500.0f;

    Rigidbody* body() const;

    // Arms a freshly made projectile: shooter's layer, onto the play plane, looking along its
    // forward flattened onto the plane, velocity forward x speed.
    void SetBullet(float newDamage, CharacterInformation* newShooter);

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

    // Pool membership (see InstancePool).
    void JoinPool() override;
    void Retire() override;
    bool Idle() const override;
    void Revive() override;
    bool pooled() const { return pooled_; }

protected:
    // Detaches and plays hitpar at `point`, if there is one; it is destroyed 1.1 s later, or
    // for a pooled projectile kept (the projectile stays busy until it is over).
    void PlayImpact(const glm::vec3& point);
    // Keeps a pooled projectile busy until `seconds` from now.
    void BusyFor(double seconds);
    // A subclass's flight state as built: recorded on joining a pool, restored by Revive.
    virtual void RememberBuilt() {}
    virtual void RestoreBuilt() {}
    // Counts the flight time; true (after OnExpired) once maxLifetime has passed or it is spent.
    bool Expired();
    virtual void OnExpired();
    // Back on its line of flight past the weapon it met at contactPoint (bullets pass weapons).
    void FlyOnPast(const glm::vec3& contactPoint);
    // Already destroyed or returned: later contacts of the same step are ignored.
    bool spent() const;
    // Gone: destroyed, or returned to its pool.
    void Finish();

private:
    float age_ = 0.0f;
    bool pooled_ = false;
    bool returned_ = false;
    double busyUntil_ = 0.0;  // scene time at which a returned projectile is idle
    long spentFrame_ = -1;    // frame it was spent in; idle only in a later one
};

}  // namespace lf
