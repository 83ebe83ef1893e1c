#pragma once
// A lobbed projectile under gravity: explodes on the first stickman it touches or on its
// bounceCount-th touch of static geometry; a kill wall removes it without a blast.
#include "engine/core/Ref.h"
#include "game/combat/Bullet.h"

namespace lf {

class Explosion;

class Grenade : public Bullet {
public:
    int bounceCount = 2;    // contacts with static geometry before it explodes
    Ref<Explosion> explode; // the blast, a child of the grenade in its template

    void Boom();

    void FixedUpdate() override;  // no steering: it flies under gravity
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

protected:
    void OnExpired() override;
    void RememberBuilt() override { builtBounceCount_ = bounceCount; }
    // Bounces as built, and the blast back under the grenade, ready to go off again.
    void RestoreBuilt() override;

private:
    int builtBounceCount_ = 2;
};

}  // namespace lf
