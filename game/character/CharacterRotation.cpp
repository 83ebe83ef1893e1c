// Facing: a yaw torque on the hip toward the walking direction, and the head sprite's mirror.
#include "game/character/CharacterRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

void CharacterRotation::Update() {
    Rigidbody* h = hip.Get();
    GameObject* slot = headSlot.Get();
    const float sx = lookingRight ? 1.0f : -1.0f;
    if (slot) slot->transform().SetLocalScale(glm::vec3(sx, 1.0f, 1.0f));
    if (!h) return;
    const Transform& t = h->transform();
    targetPosition = t.position() + kWorldForward * (kTargetDistance * (lookingRight ? 1.0f : -1.0f));
    const glm::vec3 p = t.InverseTransformPoint(targetPosition);
    h->AddTorque(kWorldUp * time().deltaTime * rotationForce * (-p.x), ForceMode::Acceleration);
}

}  // namespace lf
