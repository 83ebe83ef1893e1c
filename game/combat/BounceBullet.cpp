// BounceBullet: speed kept late in the frame, contacts counted down.
#include "game/combat/BounceBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageCause.h"
#include "game/combat/BombCrate.h"

namespace lf {

// Physics turns the bullet at each contact, LateUpdate restores the speed the contact took, and
// OnCollisionEnter counts contacts down and deals harm.
void BounceBullet::FixedUpdate() { Expired(); }

void BounceBullet::LateUpdate() {
    if (spent()) return;
    if (Rigidbody* b = body()) {
        const glm::vec3 dir = SafeNormalize(b->velocity());
        // A body at rest has no direction to scale, so its velocity is left alone.
        if (dir != glm::vec3(0.0f)) b->SetVelocity(dir * speed);
    }
}

void BounceBullet::OnCollisionEnter(const Collision& collision) {
    if (spent()) return;
    bounceCount -= 1;
    // Tested before the target is looked up: starting from 3, the third contact ends the flight
    // even on a body part or crate.
    if (bounceCount <= 0) {
        Finish();
        return;
    }
    Rigidbody* other = collision.rigidbody;
    if (!other) return;
    if (CharacterPart* part = other->GetComponent<CharacterPart>()) {
        part->TakeDamage(DamageInfomation::Hit(damage, shooter, DamageCause::Bounce, static_cast<int>(kind)),
                         transform().forward() * kHitPush);
        Finish();
        return;
    }
    // Unlike a body part, a crate does not end the flight.
    if (BombCrate* crate = other->GetComponent<BombCrate>()) crate->Blow(shooter.Get());
}

}  // namespace lf
