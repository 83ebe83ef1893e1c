#pragma once
// Holds the camera's body at its rest position with a damped spring, so a shake's kick swings
// it out and back. Stiffness and damping are per unit of mass (an acceleration), so the camera
// body's mass does not change the motion: with the defaults (critically damped, natural
// frequency 30 rad/s) a kick of v m/s moves the camera about v / 60 units at the 1/60 s step
// (one step of flight before the spring turns it) and it is back within a few tenths of a second.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lf {

class CameraRestSpring : public Component {
public:
    glm::vec3 restPosition{0.0f};  // world; taken from the object's position at Start
    float stiffness = 900.0f;      // 1/s^2
    float damping = 60.0f;         // 1/s

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace lf
