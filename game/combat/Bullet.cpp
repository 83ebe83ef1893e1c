// Bullet: straight flight and the first decisive contact.
#include "game/combat/Bullet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageCause.h"
#include "game/combat/BombCrate.h"
#include "game/combat/Weapon.h"

namespace lf {

namespace {
constexpr float kAimAhead = 5.0f;         // units ahead of the muzzle the flight is aimed at
constexpr float kImpactLifetime = 1.1f;   // s an impact effect lives after its hit
constexpr int kMaxWeaponsPassed = 4;      // weapons one bullet can pass in one step
constexpr float kStartBack = 0.02f;       // the pass-through search starts this far behind the contact
constexpr float kStep = 0.005f;           // how far into a weapon the search steps to look past it
constexpr float kStandOff = 0.08f;        // a bullet is put this far short of what it will hit

void SetLayerRecursively(GameObject* o, int layer) {
    o->SetLayer(layer);
    for (Transform* child : o->transform().children()) SetLayerRecursively(child->gameObject(), layer);
}
}  // namespace

Rigidbody* Bullet::body() const { return GetComponent<Rigidbody>(); }

void Bullet::SetBullet(float newDamage, CharacterInformation* newShooter) {
    if (newShooter)
        if (const Rigidbody* hip = newShooter->mainRig.Get()) SetLayerRecursively(gameObject(), hip->gameObject()->layer());
    shooter = MakeRef(newShooter);
    Transform& t = transform();
    glm::vec3 p = t.position();
    p.x = 0.0f;
    t.SetPosition(p);
    glm::vec3 ahead = p + t.forward() * kAimAhead;
    ahead.x = 0.0f;
    t.LookAt(ahead);
    damage = newDamage;
    moveDirection = t.forward();
    if (Rigidbody* b = body()) b->SetVelocity(moveDirection * speed);
}

void Bullet::FixedUpdate() {
    age_ += time().deltaTime;
    if (Expired()) return;
    if (Rigidbody* b = body()) {
        b->SetVelocity(transform().forward() * speed);
        b->SetAngularVelocity(glm::vec3(0.0f));
    }
}

bool Bullet::Expired() {
    if (age_ < maxLifetime || spent()) return spent();
    OnExpired();
    return true;
}

void Bullet::OnExpired() { Finish(); }

bool Bullet::spent() const { return returned_ || gameObject()->destroyed(); }

void Bullet::Finish() {
    if (!pooled_) {
        scene().Destroy(gameObject());
        return;
    }
    // Like a destroyed one it stays gone for the rest of this frame: whoever meets it later in
    // the frame never finds it flying again as another shot.
    spentFrame_ = time().frameCount;
    Retire();
}

void Bullet::JoinPool() {
    pooled_ = true;
    RememberBuilt();
}

void Bullet::Retire() {
    if (returned_) return;
    returned_ = true;
    BusyFor(0.0);
    // Deactivating only flags the body for the physics (safe inside its contact callbacks).
    gameObject()->SetActive(false);
}

void Bullet::BusyFor(double seconds) { busyUntil_ = std::max(busyUntil_, time().time + seconds); }

bool Bullet::Idle() const {
    return returned_ && time().time >= busyUntil_ && time().frameCount > spentFrame_;
}

void Bullet::Revive() {
    returned_ = false;
    busyUntil_ = 0.0;
    spentFrame_ = -1;
    age_ = 0.0f;
    damage = 0.0f;
    shooter.Reset();
    kind = Weapon_Attack_Type::Single;
    moveDirection = glm::vec3(0.0f);
    // The impact effect rides along again, as built.
    if (ParticleSystem* fx = hitpar.Get(); fx && fx->gameObject()->destroyed()) {
        hitpar.Reset();
    } else if (fx && fx->transform().parent() != &transform()) {
        fx->Stop();
        fx->Clear();
        fx->transform().SetParent(&transform(), false);
        fx->transform().SetLocalPosition(glm::vec3(0.0f));
        fx->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    RestoreBuilt();
    SetLayerRecursively(gameObject(), 0);
    gameObject()->SetActive(true);
    if (Rigidbody* b = body()) {
        b->SetVelocity(glm::vec3(0.0f));
        b->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Bullet::OnDestroy() {
    // A pooled projectile's impact effect may be out in the arena: it goes with its projectile.
    if (ParticleSystem* fx = hitpar.Get(); fx && fx->transform().parent() != &transform())
        scene().Destroy(fx->gameObject());
}

void Bullet::OnCollisionEnter(const Collision& collision) {
    if (spent()) return;
    if (collision.gameObject && collision.gameObject->CompareTag("KillOnTouch")) {
        Finish();
        return;
    }
    if (Rigidbody* other = collision.rigidbody) {
        if (other->GetComponent<Weapon>()) {
            FlyOnPast(collision.point);
            return;
        }
        if (CharacterPart* part = other->GetComponent<CharacterPart>()) {
            part->TakeDamage(DamageInfomation::Hit(damage, shooter, DamageCause::Bullet, static_cast<int>(kind)),
                             moveDirection * kHitPush);
            Finish();
            return;
        }
        if (BombCrate* crate = other->GetComponent<BombCrate>()) {
            crate->Blow(shooter.Get());
            Finish();
            return;
        }
    }
    PlayImpact(collision.point);
    Finish();
}

void Bullet::FlyOnPast(const glm::vec3& contactPoint) {
    // The solver has already stopped the bullet at the weapon. Put it back on its line, past
    // every weapon in the next step's length of flight and short of anything else it would meet
    // there, so the next step's sweep delivers that contact as usual.
    const glm::vec3 dir = moveDirection;
    const float reach = speed * time().fixedDeltaTime;
    const uint32_t mask = Physics::LayerCollisionMask(gameObject()->layer());
    glm::vec3 origin = contactPoint - dir * kStartBack;
    float left = reach + kStartBack;
    glm::vec3 place = origin + dir * left;
    for (int i = 0; i < kMaxWeaponsPassed; ++i) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, left, hit, mask)) break;
        const bool weapon = hit.rigidbody && hit.rigidbody->GetComponent<Weapon>();
        if (!weapon) {
            place = hit.point - dir * kStandOff;
            break;
        }
        // A ray starting inside a collider does not see it: step just inside and go on.
        const float advance = hit.distance + kStep;
        origin += dir * advance;
        left -= advance;
        place = origin + dir * std::max(left, 0.0f);
        if (left <= 0.0f) break;
    }
    transform().SetPositionAndRotation(place, LookRotation(dir));
    if (Rigidbody* b = body()) {
        b->SetVelocity(dir * speed);
        b->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Bullet::PlayImpact(const glm::vec3& point) {
    ParticleSystem* fx = hitpar.Get();
    if (!fx) return;
    Transform& t = fx->transform();
    t.SetParent(nullptr, true);
    t.SetPosition(point);
    fx->Play();
    if (pooled_) {
        BusyFor(kImpactLifetime);
        return;
    }
    hitpar.Reset();
    scene().Destroy(fx->gameObject(), kImpactLifetime);
}

}  // namespace lf
