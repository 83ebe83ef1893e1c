// Standing a stuck stickman up again at the last place it stood.
#include "game/character/CharacterReseat.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"

namespace lf {

void CharacterReseat::Start() {
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
    rest_.clear();
    const Rigidbody* h = hip.Get();
    if (!h) return;
    // The figure is built in its rest pose: remember every body relative to the hip.
    const glm::quat inv = glm::inverse(h->rotation());
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>())
        rest_.push_back({MakeRef(rb), inv * (rb->position() - h->position()), inv * rb->rotation()});
}

void CharacterReseat::FixedUpdate() {
    const CharacterInformation* i = info.Get();
    const Rigidbody* h = hip.Get();
    if (!i || !h) return;
    const bool respawned = i->isFallen < lastFallen_;
    lastFallen_ = i->isFallen;
    if (respawned || !i->isAlive || i->isFallen <= 0.0f) {
        hasStood = false;  // the remembered place was before a death
        stuck = 0.0f;
    }
    if (i->freeze) {
        stuck = 0.0f;
        const Collider* c = h->GetComponent<Collider>();
        if (c && !c->enabled()) {
            // Frozen without colliders: the director slides the figure to its spawn point, the
            // place to return to until it stands (a freeze with colliders keeps the figure put).
            hasStood = false;
            placeOnThaw_ = true;
        }
        return;
    }
    if (placeOnThaw_) {
        placeOnThaw_ = false;
        Remember(*h);
    }
    if (!i->isAlive || i->isFallen <= 0.0f || time().timeScale < kMinTimeScale) return;
    // Body positions, as the contacts see them; heights measured up from the ground contact, so a
    // lying figure's head is low whatever the contact.
    const Transform* headT = i->head();
    const Rigidbody* head = headT ? headT->gameObject()->GetComponent<Rigidbody>() : nullptr;
    const bool onFeet = i->isGrounded && head && head->position().y - i->landPosition.y > kStoodHeadHeight &&
                        head->position().y > h->position().y;
    if (onFeet) {
        Remember(*h);
        stuck = 0.0f;
        return;
    }
    if (glm::length(h->velocity()) < kStillSpeed) stuck += time().fixedDeltaTime;
    if (stuck >= reseatAfter && hasStood) {
        Reseat();
        stuck = 0.0f;
    }
}

void CharacterReseat::Remember(const Rigidbody& h) {
    const glm::vec3 at = h.position();
    hasStood = true;
    stoodAt = glm::vec3(0.0f, at.y, at.z);  // in the play plane
    stoodFacing = (h.rotation() * kWorldForward).z >= 0.0f ? 1.0f : -1.0f;
}

void CharacterReseat::Reseat() {
    // Facing -z is the rest pose turned half round about world up.
    const glm::quat facing = stoodFacing >= 0.0f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    for (const RestBody& r : rest_) {
        Rigidbody* rb = r.body.Get();
        if (!rb) continue;
        rb->SetPosition(stoodAt + facing * r.offset);
        rb->SetRotation(facing * r.rotation);
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace lf
