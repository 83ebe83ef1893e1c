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
    // The body this helper rides on (the torso): it keeps that body's position plus followOffset
    // and stays aligned with the world, so the aim target's local z tells the side it is on and
    // a target placed by TargetAim moves along with the stickman. None: it stays where it is.
    Ref<GameObject> follow;
    glm::vec3 followOffset{0.0f};

    // Unit vector from this component's position to aimTarget (zero when they coincide).
    glm::vec3 Value() const;
    // Moves aimTarget to a world position.
    void TargetAim(const glm::vec3& targetPosition);
    // aimTarget to local normalise(0, value.y, -value.x) x aimAccuracy.
    void JoystickAim(const glm::vec2& value);

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Follow();
};

}  // namespace lf
