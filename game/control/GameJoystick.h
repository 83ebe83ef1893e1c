#pragma once
// A floating joystick: the knob and its base appear where a touch goes down inside the
// background rectangle, the knob follows the touch within `radius` of the base, and both vanish
// when the touch lifts. Positions are in the background's space (reference layout units, origin
// at the background's centre, +y up). Offered as an alternative to UIGamePad.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace lf {

class TouchInput;

class GameJoystick : public Component {
public:
    // The background rectangle that catches touches: centre and size, reference units.
    glm::vec2 joyBackgroundCenter{-320.0f, 0.0f};
    glm::vec2 joyBackgroundSize{640.0f, 720.0f};
    // Shown state of the two images: position (background space) and alpha 0..255.
    glm::vec2 joyButtonPosition{0.0f};
    glm::vec2 joyBasePosition{0.0f};
    float joyButtonAlpha = 0.0f;
    float joyBaseAlpha = 0.0f;
    float radius = 90.0f;
    bool isButtonDown = false;
    // At scene start the button stops catching touches (the background catches them).
    bool buttonCatchesTouches = true;
    TouchInput* input = nullptr;

    glm::vec2 RawValue() const { return joyButtonPosition - joyBasePosition; }
    glm::vec2 Value() const { return isButtonDown ? RawValue() / radius : glm::vec2(0.0f); }

    // Touch events in background space.
    void OnTouchDown(glm::vec2 position);
    void OnDrag(glm::vec2 position);
    void OnTouchUp();
    bool InBackground(glm::vec2 position) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();
    int touchId_ = -1;
    bool sawDrag_ = false;
};

}  // namespace lf
