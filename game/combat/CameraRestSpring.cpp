// CameraRestSpring: the damped spring that brings the shaken camera back.
#include "game/combat/CameraRestSpring.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

void CameraRestSpring::Start() { restPosition = transform().position(); }

void CameraRestSpring::FixedUpdate() {
    Rigidbody* b = GetComponent<Rigidbody>();
    if (!b) return;
    const glm::vec3 a = -stiffness * (b->position() - restPosition) - damping * b->velocity();
    b->AddForce(a, ForceMode::Acceleration);
}

}  // namespace lf
