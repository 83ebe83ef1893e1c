// The balance push on the lower leg of the more upright leg.
#include "game/character/CharacterBalance.h"

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"

namespace lf {

// Pushes one knee body sideways while the character is grounded and isFallen is above zero.
void CharacterBalance::Update() {
    const CharacterInformation* i = info.Get();
    if (i && i->isFallen > 0.0f && i->isGrounded) StayBalanced();
}

void CharacterBalance::StayBalanced() {
    const Rigidbody* left = leftLeg.Get();
    const Rigidbody* right = rightLeg.Get();
    if (!left || !right) return;
    const glm::vec3 upL = left->transform().up();
    const glm::vec3 upR = right->transform().up();
    const float aL = AngleDeg(upL, kWorldUp);
    const float aR = AngleDeg(upR, kWorldUp);
    // The leg with the smaller angle to world up is chosen; a tie goes right.
    Rigidbody* pushed = aL < aR ? leftKnee.Get() : rightKnee.Get();
    if (!pushed) return;
    glm::vec3 s = upL + upR;
    // Only the lean remains: (0.6, 0.8, 0) plus (0, 1, 0) gives (0.6, 0, 0).
    s.y = 0.0f;
    pushed->AddForce(s * kPush * balanceForce * time().deltaTime, ForceMode::Acceleration);
}

}  // namespace lf
