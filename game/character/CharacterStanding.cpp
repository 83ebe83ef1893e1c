// Standing lift, extra gravity in the air and the knee forces.
#include "game/character/CharacterStanding.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"

namespace lf {

// Applies the figure's vertical forces each physics step: growing extra gravity in the air, a lift
// on one body while grounded, and a switch for the knee forces. Start gathers the bodies and, at
// the same index, whether each is exempt from the extra gravity, so both lists must be filled
// together.
void CharacterStanding::Start() {
    rigs.clear();
    ignoreGravity_.clear();
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>()) {
        rigs.push_back(MakeRef(rb));
        const Transform* parent = rb->transform().parent();
        ignoreGravity_.push_back(parent && parent->gameObject()->CompareTag("IgnoreRigidbody"));
    }
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
}

void CharacterStanding::FixedUpdate() {
    const CharacterInformation* i = info.Get();
    if (!i || i->freeze || time().timeScale < kMinTimeScale) return;
    ConstantForce* left = leftKneeForce.Get();
    ConstantForce* right = rightKneeForce.Get();
    if (left && right) {
        // Despite its name, isFallen above zero is the state in which the knee forces, extra
        // gravity and lift may act.
        const bool on = i->sinceGrounded < kKneeForceTime && i->isFallen > 0.0f;
        left->SetEnabled(on);
        right->SetEnabled(on);
    }
    if (!i->isGrounded && useGravity)
        gravity += time().fixedDeltaTime;
    else
        gravity = 0.0f;
    if (i->isFallen > 0.0f) {
        ApplyGravity();
        if (i->isGrounded) Stand();
    }
}

void CharacterStanding::ApplyGravity() {
    // The pull grows with air time: after 0.5 s, with a 0.02 s step, it is 0.01 times the
    // multiplier.
    const glm::vec3 pull = kWorldDown * time().fixedDeltaTime * gravity * gravityForceMultiplayer;
    for (size_t k = 0; k < rigs.size(); ++k) {
        if (k < ignoreGravity_.size() && ignoreGravity_[k]) continue;
        if (Rigidbody* rb = rigs[k].Get()) rb->AddForce(pull, ForceMode::Acceleration);
    }
}

void CharacterStanding::Stand() {
    Rigidbody* rb = rigToLift.Get();
    const CharacterInformation* i = info.Get();
    if (!rb || !i) return;
    const float lift = standForceCurve.Evaluate(i->shortestDistanceFromHeadToGround) * standForceMultiplier +
                       glm::length(rb->velocity()) * kSpeedLift;
    rb->AddForce(kWorldUp * lift * time().fixedDeltaTime, ForceMode::Acceleration);
}

}  // namespace lf
