#pragma once
// A stickman's aim: the aim point (moved by the controls) and the pivot the weapon is held at.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class AimHelper : public Component {
public:
    Ref<GameObject> aimTarget;    // the aim point
    Ref<GameObject> aimPosition;  // the pivot the weapon is held at
    float aimAccuracy = 5.0f;     // world units, radius of joystick aiming

    // Unit vector from this component's position to aimTarget (zero when they coincide).
    glm::vec3 Value() const;
    // Moves aimTarget to a world position.
    void TargetAim(const glm::vec3& targetPosition);
    // aimTarget to local normalise(0, value.y, -value.x) x aimAccuracy.
    void JoystickAim(const glm::vec2& value);
};

}  // namespace lf
