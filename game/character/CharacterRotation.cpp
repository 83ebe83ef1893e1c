// Facing: a yaw torque on the hip toward the walking direction, and the head sprite's mirror.
#include "game/character/CharacterRotation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"

namespace lf {

void CharacterRotation::Start() {
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
}

void CharacterRotation::Update() {
    Rigidbody* h = hip.Get();
    GameObject* slot = headSlot.Get();
    const float sx = lookingRight ? 1.0f : -1.0f;
    if (slot) slot->transform().SetLocalScale(glm::vec3(sx, 1.0f, 1.0f));
    if (!h) return;
    // Dead, nothing pushes the body: turned about world up, a corpse falls out of the play plane.
    if (const CharacterInformation* i = info.Get(); i && !i->isAlive) return;
    const Transform& t = h->transform();
    targetPosition = t.position() + kWorldForward * (kTargetDistance * (lookingRight ? 1.0f : -1.0f));
    const glm::vec3 p = t.InverseTransformPoint(targetPosition);
    const float wanted = time().deltaTime * rotationForce * (-p.x) * Uprightness(t.up());
    const float yawRate = glm::dot(h->angularVelocity(), kWorldUp);
    const float yaw = LimitTurn(wanted, yawRate, time().deltaTime, time().fixedDeltaTime);
    h->AddTorque(kWorldUp * yaw, ForceMode::Acceleration);
}

float CharacterRotation::Uprightness(const glm::vec3& hipUp) {
    return std::clamp((glm::dot(hipUp, kWorldUp) - kLyingUp) / (1.0f - kLyingUp), 0.0f, 1.0f);
}

float CharacterRotation::LimitTurn(float wanted, float yawRate, float frameTime, float stepTime) const {
    if (maxTurnSpeed <= 0.0f || stepTime <= 0.0f) return wanted;
    // An acceleration a changes the rate by a x stepTime at the next step. A frame shorter than
    // a step gets its share of the step's room; a longer one still lands on a single step.
    const float share = std::min(1.0f, frameTime / stepTime) / stepTime;
    const float most = std::max(0.0f, (maxTurnSpeed - yawRate) * share);
    const float least = std::min(0.0f, (-maxTurnSpeed - yawRate) * share);
    return std::clamp(wanted, least, most);
}

}  // namespace lf
