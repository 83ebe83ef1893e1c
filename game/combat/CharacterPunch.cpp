// CharacterPunch: damage from a fast contact of the punching limb.
#include "game/combat/CharacterPunch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageCause.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CharacterFighting.h"

namespace lf {

namespace {
constexpr float kHitWindow = 0.2f;   // s at the start of a short punch in which it can hit
constexpr float kPushScale = 15.0f * 75.0f;
}  // namespace

void CharacterPunch::Awake() {
    if (!fighting) fighting = MakeRef(GetComponentInParent<CharacterFighting>());
    if (!info) info = MakeRef(GetComponentInParent<CharacterInformation>());
}

void CharacterPunch::OnCollisionEnter(const Collision& collision) {
    if (collision.relativeSpeed < kMinHitSpeed) return;
    CharacterFighting* f = fighting.Get();
    if (!f) return;
    // CharacterFighting zeroes sincePunch when a punch starts, so a short punch can only hit early
    // on. Punches longer than a second are gated by isSwinging instead.
    if (f->sincePunch > kHitWindow && f->punchTime < 1.0f) return;
    if (f->punchTime > 1.0f && !f->isSwinging) return;
    // The timers above are shared by all limbs; this flag picks out the limb that is actually
    // striking.
    if (!isSetPunch) return;
    // No body means static scenery. stopHit makes the punch routine leave its loop, and zeroing
    // sincePunch restarts the delay before the next punch from the moment of impact.
    if (!collision.rigidbody) {
        f->stopHit = true;
        f->sincePunch = 0.0f;
        return;
    }
    CharacterInformation* me = info.Get();
    if (!me || !me->isAlive) return;
    CharacterPart* part = collision.rigidbody->GetComponent<CharacterPart>();
    if (!part) return;
    const AimHelper* aim = aimHelper ? aimHelper.Get() : f->aimHelper.Get();
    // Without an aim the blow still does its damage but pushes nothing.
    const glm::vec3 dir = aim ? aim->Value() : glm::vec3(0.0f);
    // Damage is the same for any contact that passes the speed check; only the push depends on
    // forceMultiplier.
    part->TakeDamage(DamageInfomation::Hit(CharacterFighting::kPunchDamage, info, DamageCause::Punch),
                     dir * forceMultiplier * kPushScale);
}

}  // namespace lf
