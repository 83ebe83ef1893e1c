// Bullet: straight flight and the first decisive contact.
#include "game/combat/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

bool Bullet::spent() const { return gameObject()->destroyed(); }

void Bullet::Finish() { scene().Destroy(gameObject()); }

void Bullet::OnCollisionEnter(const Collision& collision) {
    if (spent()) return;
    if (collision.gameObject && collision.gameObject->CompareTag("KillOnTouch")) {
        Finish();
        return;
    }
    if (Rigidbody* other = collision.rigidbody) {
        if (other->GetComponent<Weapon>()) return;
        if (CharacterPart* part = other->GetComponent<CharacterPart>()) {
            DamageCauseScope cause(DamageCause::Bullet);
            part->TakeDamage(damage, shooter.Get(), moveDirection * kHitPush);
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

void Bullet::PlayImpact(const glm::vec3& point) {
    ParticleSystem* fx = hitpar.Get();
    if (!fx) return;
    hitpar.Reset();
    Transform& t = fx->transform();
    t.SetParent(nullptr, true);
    t.SetPosition(point);
    fx->Play();
    scene().Destroy(fx->gameObject(), kImpactLifetime);
}

}  // namespace lf
