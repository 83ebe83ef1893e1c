#pragma once
// The steering joystick the player's controls read. A touch that presses inside its area owns
// it until released; only that touch drags the knob. The knob's offset is measured from the
// joystick's base, whose position is given in the 1280 x 720 reference layout (origin at the
// screen centre, +y up) and scaled to the real screen; the knob stays within joystickRadius.
//
// Value = knob position / joystickRadius per axis (x: right on screen is +).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace lf {

class TouchInput;

class UIGamePad : public Component {
public:
    static constexpr glm::vec2 kCenter{-470.0f, -200.0f};
    static constexpr float kJoystickRadius = 80.0f;
    static constexpr float kHitRadius = 220.0f;

    int mTouchID = -1;
    bool mPressed = false;
    glm::vec2 center = kCenter;    // the base, reference layout units
    glm::vec2 joystickNum{0.0f};   // the knob's offset from the base (layout units)
    float joystickRadius = kJoystickRadius;
    // A press starts only within this distance of the base (reference units scaled like center).
    float hitRadius = kHitRadius;
    // Where touches come from; polled each frame. Null: only the On* calls move the knob.
    TouchInput* input = nullptr;

    glm::vec2 RawValue() const { return joystickNum; }
    glm::vec2 Value() const { return joystickNum / joystickRadius; }

    // Touch events (screen pixels from the bottom-left, the screen's size in pixels).
    void OnPress(int touchId, glm::vec2 position, glm::vec2 screen);
    void OnDrag(int touchId, glm::vec2 position, glm::vec2 screen);
    void OnRelease(int touchId);
    void ResetJoyStick() { joystickNum = glm::vec2(0.0f); }
    // The joystick `scale` times its standard size: the throw and the reach of a press grow
    // with it, and the base moves out of the bottom-left corner so its margin grows alike.
    void SetSizeScale(float scale);
    // Whether a press at `position` falls on the joystick.
    bool Hits(glm::vec2 position, glm::vec2 screen) const;

    void Update() override;

private:
    void PlaceKnob(glm::vec2 position, glm::vec2 screen);
    // Touches seen down last frame: only a touch in its first frame can press the joystick.
    std::vector<int> seen_, seenNow_;
};

}  // namespace lf
