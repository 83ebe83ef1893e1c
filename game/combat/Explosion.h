#pragma once
// A blast: pushes every body in reach with the explosion impulse (scaled by mass so bodies from
// 5 to 500 kg get the same change of speed), hurts body parts with damage falling linearly from
// the centre to the edge, sets off crates in reach (credited to the same damager), and shakes
// the camera.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class AudioSource;
class CharacterInformation;
class Collider;
class ParticleSystem;
class Rigidbody;

class Explosion : public Component {
public:
    Ref<CharacterInformation> damager;  // credited with the hits; may be none
    Ref<ParticleSystem> particle;       // played at the blast
    Ref<AudioSource> source;            // plays the blast sound (its clip)
    float radius = 6.0f;                // world units
    float force = 5000.0f;              // push strength at the centre (impulse units at 500 kg)
    float damage = 75.0f;               // at the centre
    float screenShakeForce = 4.0f;      // kept with the template; the shake used is fixed
    int kind = -1;                      // firing kind that set it off (a grenade's), -1 for a crate
    // s; when > 0 the blast is kept for re-use (a pooled grenade's): instead of being destroyed
    // after Explode it goes inactive this long after it, and Rearm readies it again.
    float reuseAfter = 0.0f;

    // How long a blast object lives after Explode at most (s).
    static constexpr float kLifetime = 5.0f;

    void SetDamager(CharacterInformation* info, float newDamage);
    void Explode();
    // Ready to Explode again (a kept blast).
    void Rearm() { exploded_ = false; }

    void Awake() override;
    void Update() override;

    // Damage at distance d from the centre: damage x (radius - d) / radius, never negative.
    static float DamageAt(float damage, float radius, float d);

private:
    bool exploded_ = false;
    double explodedAt_ = 0.0;  // scene time of Explode
    // Scratch lists of Explode, kept between blasts: the colliders in reach (a copy, since
    // crates set off run their own queries, which reuse the query buffer) and the bodies pushed.
    std::vector<Collider*> found_;
    std::vector<const Rigidbody*> pushed_;
};

}  // namespace lf
