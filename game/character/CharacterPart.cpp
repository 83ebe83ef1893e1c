// Body parts: the single entry of damage, the hit push, kill walls and weapon pick-up.
#include "game/character/CharacterPart.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterParticles.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Weapon.h"

namespace lf {

namespace {
constexpr float kMinPush = 1.0f;  // pushes of this length or less move nothing
}  // namespace

// Compares the whole name, case included. The angles are written only on a match, so the caller
// must test the result before using them.
bool FallOutAngles(const std::string& wallName, glm::vec3& e) {
    if (wallName == "Left")
        e = glm::vec3(180.0f, 0.0f, 0.0f);
    else if (wallName == "Right")
        e = glm::vec3(0.0f);
    else if (wallName == "Top")
        e = glm::vec3(90.0f, 0.0f, 0.0f);
    else if (wallName == "Bottom")
        e = glm::vec3(-90.0f, 0.0f, 0.0f);
    else
        return false;
    return true;
}

void CharacterPart::Start() {
    Resolve();
    if (Rigidbody* rb = rig.Get()) rb->SetMaxAngularVelocity(kMaxAngularVelocity);
}

// Fills only the references still empty, so links set beforehand survive and repeated calls are
// harmless.
void CharacterPart::Resolve() {
    if (!fighting) fighting = MakeRef(GetComponentInParent<CharacterFighting>());
    if (!health) health = MakeRef(GetComponentInParent<CharacterHealth>());
    if (!rig) rig = MakeRef(GetComponent<Rigidbody>());
}

// Damage comes before the push, and the health's listeners run inside that call. A fatal hit has
// thus already dropped the weapon and reported the death when the body is pushed.
void CharacterPart::TakeDamage(const DamageInfomation& hit, const glm::vec3& force) {
    if (!health || !rig) Resolve();  // a hit may arrive before the part's first step
    if (CharacterHealth* h = health.Get()) {
        DamageInfomation onPart = hit;
        // Overwrites whatever the caller put there: only the part that was struck decides on a
        // headshot.
        onPart.isHeadShot = isHead;
        h->TakeDamage(onPart);
    }
    // Leaves before the effect too, so a hit with no push does its damage without particles.
    if (glm::length(force) <= kMinPush) return;
    Rigidbody* rb = rig.Get();
    if (rb) rb->AddForce(force, ForceMode::Impulse);
    const CharacterHealth* h = health.Get();
    CharacterInformation* me = h ? h->info.Get() : nullptr;
    if (CharacterParticles* p = me ? me->particles() : nullptr)
        p->PlayTakeDamageEffect(rb ? rb->position() : transform().position(), force);
}

// Callers must have checked collision.gameObject. The damage of 1000 is above kBigHit, so the
// cooldown between hits cannot hold it back, though spawn protection still can. No attacker is
// named, so the kill goes to an enemy who hit within the credit window, if there is one.
void CharacterPart::TouchKillWall(const Collision& collision) {
    CharacterHealth* h = health.Get();
    CharacterInformation* me = h ? h->info.Get() : nullptr;
    if (!me) return;
    h->TakeDamage(DamageInfomation::Hit(kKillWallDamage, {}, DamageCause::KillWall));
    glm::vec3 euler;
    if (!FallOutAngles(collision.gameObject->name, euler)) return;
    const glm::vec3 point = collision.contactCount > 0 ? collision.contacts[0].point : collision.point;
    if (CharacterParticles* p = me->particles()) p->PlayFalloutEffect(point, euler);
}

void CharacterPart::OnCollisionStay(const Collision& collision) {
    CharacterHealth* h = health.Get();
    const CharacterInformation* me = h ? h->info.Get() : nullptr;
    // Contact repeats for as long as the touch lasts. Testing CanTakeDamage here keeps the
    // fall-out effect from replaying throughout an immortality, and isAlive stops it after the
    // death.
    if (!me || !me->isAlive || !h->CanTakeDamage || !collision.gameObject) return;
    if (collision.gameObject->CompareTag("KillOnTouch")) TouchKillWall(collision);
}

void CharacterPart::OnCollisionEnter(const Collision& collision) {
    CharacterHealth* h = health.Get();
    CharacterInformation* me = h ? h->info.Get() : nullptr;
    if (!me || !me->isAlive || !collision.gameObject) return;
    // The wall is handled before weapons and ends the call, so a stickman touching one picks
    // nothing up.
    if (collision.gameObject->CompareTag("KillOnTouch")) {
        TouchKillWall(collision);
        return;
    }
    Weapon* weapon = collision.rigidbody ? collision.rigidbody->GetComponent<Weapon>() : nullptr;
    CharacterFighting* f = fighting.Get();
    if (!weapon || !f || f->hasWeapon()) return;
    // A weapon with a living owner is left alone. One without an owner, or whose owner has died,
    // is taken if the hands are empty.
    const CharacterInformation* owner = weapon->owner.Get();
    if (!owner || !owner->isAlive) f->PickupWeapon(weapon, false);
}

}  // namespace lf
