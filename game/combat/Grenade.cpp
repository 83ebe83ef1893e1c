// Grenade: contacts counted down to a blast.
#include "game/combat/Grenade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"
#include "game/combat/BombCrate.h"
#include "game/combat/Explosion.h"

namespace lf {

namespace {
constexpr float kBlastObjectLifetime = 4.0f;  // s the detached blast object lives
}  // namespace

void Grenade::FixedUpdate() { Expired(); }

// A grenade that never met anything decisive goes off where it is, like a fuse running out.
void Grenade::OnExpired() { Boom(); }

void Grenade::Boom() {
    if (spent()) return;
    if (Explosion* e = explode.Get()) {
        e->SetDamager(shooter.Get(), damage);
        e->kind = static_cast<int>(kind);
        e->transform().SetParent(nullptr, true);
        if (pooled()) {
            // Kept with the grenade: it goes inactive when its effect is over and the grenade
            // stays busy until then.
            e->reuseAfter = kBlastObjectLifetime;
            e->Explode();
            BusyFor(kBlastObjectLifetime);
            Finish();
            return;
        }
        e->Explode();
        scene().Destroy(e->gameObject(), kBlastObjectLifetime);
    }
    explode.Reset();
    Finish();
}

void Grenade::RestoreBuilt() {
    bounceCount = builtBounceCount_;
    Explosion* e = explode.Get();
    if (e && e->gameObject()->destroyed()) explode.Reset();
    if (!e || e->gameObject()->destroyed() || e->transform().parent() == &transform()) return;
    e->gameObject()->SetActive(true);
    e->Rearm();
    e->transform().SetParent(&transform(), false);
    e->transform().SetLocalPosition(glm::vec3(0.0f));
    e->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Grenade::OnDestroy() {
    Bullet::OnDestroy();
    // A pooled grenade's blast may be out in the arena: it goes with its grenade.
    if (Explosion* e = explode.Get(); e && e->transform().parent() != &transform())
        scene().Destroy(e->gameObject());
}

void Grenade::OnCollisionEnter(const Collision& collision) {
    if (spent()) return;
    if (collision.gameObject && collision.gameObject->CompareTag("KillOnTouch")) {
        Finish();
        return;
    }
    bounceCount -= 1;
    if (Rigidbody* other = collision.rigidbody) {
        if (other->GetComponent<CharacterPart>()) Boom();
        else if (BombCrate* crate = other->GetComponent<BombCrate>()) crate->Blow(shooter.Get());
        return;
    }
    if (bounceCount <= 0) Boom();
}

}  // namespace lf
