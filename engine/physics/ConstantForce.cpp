// A force and torque added every physics step.
#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

void ConstantForce::FixedUpdate() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    const glm::quat q = rb->rotation();
    rb->AddForce(force + q * relativeForce, ForceMode::Force);
    rb->AddTorque(torque + q * relativeTorque, ForceMode::Force);
}

}  // namespace lf
