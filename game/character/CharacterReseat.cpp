// Standing a stuck stickman up again at the last place it stood.
#include "game/character/CharacterReseat.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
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
    if (respawned || i->freeze || !i->isAlive || i->isFallen <= 0.0f) {
        // Moved by the director or dead: the remembered place no longer holds.
        hasStood = false;
        stuck = 0.0f;
        return;
    }
    if (time().timeScale < kMinTimeScale) return;
    const Transform* head = i->head();
    // Transforms for both (a body's own position may run a step ahead of them); heights measured
    // up from the ground contact, so a lying figure's head is low whatever the contact.
    const glm::vec3 at = h->transform().position();
    const bool onFeet = i->isGrounded && head && head->position().y - i->landPosition.y > kStoodHeadHeight &&
                        head->position().y > at.y;
    if (onFeet) {
        hasStood = true;
        stoodAt = glm::vec3(0.0f, at.y, at.z);  // in the play plane
        stoodFacing = h->transform().forward().z >= 0.0f ? 1.0f : -1.0f;
        stuck = 0.0f;
        return;
    }
    if (glm::length(h->velocity()) < kStillSpeed) stuck += time().fixedDeltaTime;
    if (stuck >= reseatAfter && hasStood) {
        Reseat();
        stuck = 0.0f;
    }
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
