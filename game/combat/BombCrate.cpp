// BombCrate: blown once, by a hit, a blast or its own countdown.
#include "game/combat/BombCrate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/Explosion.h"

namespace lf {

namespace {
constexpr float kBlastObjectLifetime = 4.0f;  // s the detached blast object lives
}  // namespace

Event<BombCrate*, CharacterInformation*>& BombCrate::OnAnyBlown() {
    static Event<BombCrate*, CharacterInformation*> event;
    return event;
}

void BombCrate::Start() {
    damage = kDamage;
    if (!explode) explode = MakeRef(gameObject()->GetComponentInChildren<Explosion>(true));
    if (Explosion* e = explode.Get()) {
        e->radius = kRadius;
        e->damage = kDamage;
    }
}

void BombCrate::Update() {
    if (!auto_ || blown_) return;
    explodeAfter -= time().deltaTime;
    if (explodeAfter <= 0.0f) Blow(nullptr);
}

void BombCrate::Blow(CharacterInformation* shooter) {
    if (blown_) return;
    blown_ = true;
    // Hold the shooter: a blast may end the round and destroy stickmen.
    const Ref<CharacterInformation> credited = MakeRef(shooter);
    for (const auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider*>(c.get())) col->SetEnabled(false);
    if (!explode) explode = MakeRef(gameObject()->GetComponentInChildren<Explosion>(true));
    if (Explosion* e = explode.Get()) {
        e->damage = damage;
        e->damager = credited;
        e->transform().SetParent(nullptr, true);
        e->Explode();
        scene().Destroy(e->gameObject(), kBlastObjectLifetime);
    }
    explode.Reset();
    scene().Destroy(gameObject());
    OnAnyBlown().Invoke(this, credited.Get());
}

}  // namespace lf
