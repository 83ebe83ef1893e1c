#pragma once
// Adds a force and a torque to the Rigidbody on the same object every physics step, in Force
// mode: `force` and `torque` in world axes, `relativeForce` and `relativeTorque` in the body's
// axes. Disabled, it adds nothing.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lf {

class ConstantForce : public Component {
public:
    glm::vec3 force{0.0f};           // N
    glm::vec3 relativeForce{0.0f};   // N, body axes
    glm::vec3 torque{0.0f};          // N m
    glm::vec3 relativeTorque{0.0f};  // N m, body axes

    void FixedUpdate() override;
};

}  // namespace lf
