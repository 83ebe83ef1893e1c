#pragma once
// Each frame: turns the hip so its front faces the walking direction and mirrors the head sprite.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Rigidbody;

class CharacterRotation : public Component {
public:
    static constexpr float kTargetDistance = 10.0f;

    glm::vec3 targetPosition{0.0f};
    bool lookingRight = false;   // written by CharacterMovement::Move (true while walking toward -z)
    float rotationForce = 0.0f;  // yaw acceleration per unit of the target's sideways offset
    Ref<Rigidbody> hip;
    Ref<GameObject> headSlot;    // holds the head sprite; its x scale mirrors it

    void Update() override;
};

}  // namespace lf
