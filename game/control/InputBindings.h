#pragma once
// The player's keys, mouse and game controller, bound to the operations of `Controller`.
//
//   move       A / D, Left / Right, the left stick or the d-pad (the knob of the steering
//              joystick is set, so the controller steers exactly as it does from a touch)
//   jump       W, Up or Space; pad A
//   attack     J, K or the left mouse button away from the on-screen controls; pad X or the
//              right trigger: a press attacks at once, holding keeps attacking every physics step
//   power-ups  1 heal, 2 immortality, 3 freeze; pad Y, B and the left shoulder
//   back       Escape or the pad's Back button (the device's back key)
//   (elsewhere: P / Start pause (PauseCard), E / the right shoulder the backpack (BackpackUI), and
//   the arrows, d-pad, stick, Enter, Space, A, Backspace and B on screens (FocusNavigator and the
//   back key of AdsManagerInfo))
//
// Touches and the mouse press on-screen widgets through the widget feed; `InputTouchSource` hands
// the same touches to a `UIGamePad` directly when no widget carries the joystick.
//
// The bindings read the input model once per frame (Update), so its one-frame edges are seen once.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputCodes.h"
#include "game/control/TouchInput.h"

namespace lf {

class Controller;
class Input;
class UIGamePad;

// What the devices ask for in one frame.
struct BoundCommands {
    float steer = 0.0f;         // -1 (screen left) .. 1 (screen right); 0 none
    bool steering = false;      // a key, stick or d-pad steers this frame
    bool jump = false;          // pressed this frame
    bool attackHeld = false;    // an attack key, button or the mouse is held
    int powerUp = -1;           // 0 heal, 1 immortality, 2 freeze pressed this frame; -1 none
    bool back = false;          // the back key went down this frame
};

// Reads one frame of `input`. `mouseOnControl` tells whether a left press at a pixel position
// lands on an on-screen control (then it is the control's, not an attack); unset: never.
// `mouseAttackHeld` carries whether the left button is held as an attack from frame to frame.
BoundCommands ReadBindings(const Input& input, const std::function<bool(glm::vec2)>& mouseOnControl,
                           bool& mouseAttackHeld);

// One line naming the controls of a device, for the hint shown while it is in use
// (empty for touch, whose controls are on screen; the keyboard's for the mouse), in Chinese or
// English.
std::string ControlHints(InputDevice device, bool chinese = false);

class InputBindings : public Component {
public:
    Ref<Controller> controller;
    // The input model read; null: Input::Main().
    Input* input = nullptr;
    // Whether a left mouse press at a pixel position lands on an on-screen control.
    std::function<bool(glm::vec2 pixels)> mouseOnControl;

    // The commands of the last frame (tests, the hint display).
    const BoundCommands& last() const { return last_; }

    void Update() override;
    void OnDisable() override;

    // Applies one frame's commands to `c`: the knob of its steering joystick (unless a touch
    // holds it), the jump, the held attack and the power-ups.
    void Apply(const BoundCommands& cmd, Controller& c);

private:
    Input& in() const;
    void LetGo();
    BoundCommands last_;
    bool attackHeld_ = false;   // the held attack this object started
    bool steered_ = false;      // the knob was set by a key or stick last frame
    bool mouseAttack_ = false;  // the left button is held as an attack
};

// The touches of the input model as a `UIGamePad` reads them: positions in the visible
// reference layout (layout units from the bottom-left corner, +y up), the same units the
// on-screen joystick widget uses. Call Refresh once per frame before the pad's Update.
class InputTouchSource : public TouchInput {
public:
    explicit InputTouchSource(const Input& input) : input_(input) {}
    // `drawable`: the screen in pixels.
    void Refresh(glm::vec2 drawable);
    glm::vec2 screenSize() const override { return size_; }
    const std::vector<TouchPoint>& touches() const override { return touches_; }

private:
    const Input& input_;
    glm::vec2 size_{1280.0f, 720.0f};
    std::vector<TouchPoint> touches_;
};

}  // namespace lf
