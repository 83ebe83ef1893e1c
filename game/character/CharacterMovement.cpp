// Walking along z, jumps from the ground, a wall or the air, and ducking.
#include "game/character/CharacterMovement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStanding.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/CharacterFighting.h"

namespace lf {

void CharacterMovement::Start() {
    rigidbodies.clear();
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>()) rigidbodies.push_back(MakeRef(rb));
    if (!rotation) rotation = MakeRef(GetComponent<CharacterRotation>());
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
    if (!standing) standing = MakeRef(GetComponent<CharacterStanding>());
    fighting_ = MakeRef(GetComponent<CharacterFighting>());
}

// Scales its pushes by the frame time, so it is meant to be called once per frame for as long as
// the walk lasts. The request is recorded before the punch lock can return.
void CharacterMovement::Move(float direction) {
    lastMoveAskedAt = time().time;
    lastMoveAsked = direction;
    // Returning here also skips the turn below, so the stickman keeps its facing while the punch
    // lock lasts.
    if (const CharacterFighting* f = fighting_.Get(); f && f->sincePunch < kPunchLock) return;
    // Right is the negative z direction, so a positive or zero direction faces left.
    if (CharacterRotation* r = rotation.Get()) r->lookingRight = direction < 0.0f;
    const float d = Sign(direction);
    const float dt = time().deltaTime;
    const CharacterInformation* i = info.Get();
    // The outfit modifier is a percentage: 20 gives a factor of 1.2, and -10 gives 0.9. It scales
    // the push on all bodies but not the extra hip push below.
    const float speed = 1.0f + (i ? static_cast<float>(i->activeOutfit.speedModifier) : 0.0f) / 100.0f;
    const glm::vec3 push = kWorldForward * d * (forceMultiplier + StartForce(d)) * dt * speed;
    for (const Ref<Rigidbody>& ref : rigidbodies)
        if (Rigidbody* rb = ref.Get()) rb->AddForce(push, ForceMode::Acceleration);
    // The extra push drives the hip from the feet: in the air, on a body below the middle of the
    // figure, it would only tip the stickman over backwards (a double jump ended on its back).
    if (Rigidbody* rb = rigsToMove.Get(); rb && (!i || i->isGrounded))
        rb->AddForce(kWorldForward * d * kMovePush * dt, ForceMode::Acceleration);
}

// Measures the hip's speed along the asked direction and fades the bonus linearly. With
// startForceUntil at 4, standing still gives the full bonus, 1 unit/s gives 75 percent, and 4 or
// more gives none. Moving backwards at 2 would give 150 percent, which the clamp holds to 100. The
// early return also keeps the division away from zero.
float CharacterMovement::StartForce(float d) const {
    const CharacterInformation* i = info.Get();
    const Rigidbody* main = i ? i->mainRig.Get() : nullptr;
    if (!main || startForceMultiplier <= 0.0f || startForceUntil <= 0.0f) return 0.0f;
    const float along = glm::dot(main->velocity(), kWorldForward) * d;
    return startForceMultiplier * std::clamp(1.0f - along / startForceUntil, 0.0f, 1.0f);
}

// Does not check for ground or remaining air jumps, so the caller decides whether a jump is
// allowed. With a jump speed of 10, a plain jump gives 10 up, a wall jump 3.5 away and 8.5 up, a
// forced jump 3 up, and a forced wall jump 1.05 away and 2.55 up. forceWallJump has no effect
// without force.
void CharacterMovement::Jump(bool force, bool forceWallJump) {
    CharacterInformation* i = info.Get();
    if (!i) return;
    i->PlayJump();
    if (CharacterStanding* s = standing.Get()) s->gravity = jumpTime * 0.5f;
    if (CharacterParticles* p = i->particles()) {
        const Rigidbody* hip = i->mainRig.Get();
        p->PlayJumpEffect(hip ? hip->position() : transform().position());
    }
    const glm::vec3 n = i->wallNormal;
    const float j = jumpForceMultiplier;
    const bool wall = n != glm::vec3(0.0f);
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* rb = ref.Get();
        if (!rb) continue;
        glm::vec3 v = rb->velocity();
        // Dropping the vertical speed first makes the jump equally strong whether the body was
        // falling or rising. Sideways speed is kept.
        v.y = 0.0f;
        rb->SetVelocity(v);
        if (force && forceWallJump) {
            rb->AddForce(n * kWeakJump * j * kWallAway, ForceMode::VelocityChange);
            rb->AddForce(kWorldUp * kWeakJump * j * kWallUp, ForceMode::VelocityChange);
        } else if (force) {
            rb->AddForce(kWorldUp * kWeakJump * j, ForceMode::VelocityChange);
        } else if (wall) {
            rb->AddForce(n * j * kWallAway, ForceMode::VelocityChange);
            rb->AddForce(kWorldUp * j * kWallUp, ForceMode::VelocityChange);
        } else {
            // A velocity change ignores mass, so light and heavy bodies gain the same speed and
            // the figure leaves the ground together.
            rb->AddForce(kWorldUp * j, ForceMode::VelocityChange);
        }
    }
    // The wall contact is used up only after every body has read it. Without this, the next jump
    // would count as a wall jump even far from the wall.
    i->wallNormal = glm::vec3(0.0f);
    if (CameraShakeController* shake = CameraShakeController::Instance()) shake->AddShake(kWorldDown);
}

// Each call adds downward speed at once, 8.5 for a jump speed of 10, with no frame time in it.
// Repeated calls therefore add up.
void CharacterMovement::Sit() {
    for (const Ref<Rigidbody>& ref : rigsToDown)
        if (Rigidbody* rb = ref.Get()) rb->AddForce(kWorldDown * jumpForceMultiplier * 0.85f, ForceMode::VelocityChange);
}

}  // namespace lf
