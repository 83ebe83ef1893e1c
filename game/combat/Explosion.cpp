// Explosion: push, damage falloff, crate chains and camera shake.
#include "game/combat/Explosion.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageCause.h"
#include "game/combat/BombCrate.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/Weapon_Attack_Type.h"
#include "game/progress/PersistenData.h"

namespace lf {

namespace {
constexpr float kMassScale = 500.0f;    // bodies up to this mass get the same change of speed
constexpr float kMinMassFactor = 0.01f;
constexpr float kUpwardsModifier = 1.0f;
constexpr float kShake = 4.0f;          // upward camera shake of every blast
constexpr size_t kScratchReserve = 128; // colliders / bodies a blast's scratch lists hold without growing
}  // namespace

void Explosion::SetDamager(CharacterInformation* info, float newDamage) {
    damager = MakeRef(info);
    damage = newDamage;
}

float Explosion::DamageAt(float centreDamage, float reach, float d) {
    if (reach <= 0.0f || d >= reach) return 0.0f;
    return centreDamage * (reach - std::max(d, 0.0f)) / reach;
}

void Explosion::Explode() {
    if (exploded_) return;
    exploded_ = true;
    if (PersistenData::Of(*this).Sound())
        if (AudioSource* s = source.Get()) s->Play();
    transform().SetParent(nullptr, true);
    explodedAt_ = time().time;
    if (reuseAfter <= 0.0f) scene().Destroy(gameObject(), kLifetime);
    if (ParticleSystem* p = particle.Get()) p->Play();

    const glm::vec3 centre = transform().position();
    const std::vector<Collider*>& query = Physics::OverlapSphere(centre, radius, Physics::kAllLayers);
    found_.assign(query.begin(), query.end());
    pushed_.clear();
    for (Collider* c : found_) {
        GameObject* o = c->gameObject();
        if (Rigidbody* body = o->GetComponent<Rigidbody>();
            body && std::find(pushed_.begin(), pushed_.end(), body) == pushed_.end()) {
            pushed_.push_back(body);  // a body with several colliders is pushed once
            const float k = std::clamp(body->mass() / kMassScale, kMinMassFactor, 1.0f);
            body->AddExplosionForce(k * force, centre, radius, kUpwardsModifier, ForceMode::Impulse);
        }
        if (CharacterPart* part = o->GetComponent<CharacterPart>(); part && damage > 0.0f) {
            const float d = glm::length(part->transform().position() - centre);
            part->TakeDamage(DamageInfomation::Hit(DamageAt(damage, radius, d), damager, DamageCause::Explosion, kind),
                             glm::vec3(0.0f));
        }
        if (BombCrate* crate = o->GetComponent<BombCrate>()) crate->Blow(damager.Get());
    }
    AddCameraShake(kWorldUp * kShake);
}

void Explosion::Awake() {
    // Room for a crowded blast (four ragdolls, weapons, crates) before the fight, not during it.
    found_.reserve(kScratchReserve);
    pushed_.reserve(kScratchReserve);
}

void Explosion::Update() {
    if (exploded_ && reuseAfter > 0.0f && time().time >= explodedAt_ + reuseAfter) gameObject()->SetActive(false);
}

}  // namespace lf
