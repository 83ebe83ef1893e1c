#pragma once
// The player's keys, mouse and game controller, bound to the operations of `Controller`.
//
// Which key or button does what is the player's to choose (game/control/ControlBindings: two
// keyboard layouts and the controller, saved in the preference store); the defaults keep every
// key the game always had and add each layout's own:
//
//   move       A / D, Left / Right, the left stick or the d-pad (the knob of the steering
//              joystick is set, so the controller steers exactly as it does from a touch)
//   jump       W, Up or Space; pad A
//   attack     F, J, K, Numpad0 or the left mouse button away from the on-screen controls; pad X
//              or the right trigger: a press attacks at once, holding keeps attacking every
//              physics step
//   power-ups  1 heal, 2 immortality, 3 freeze (and Numpad1-3); pad Y, B and the left shoulder
//   backpack   E, G or L; pad right shoulder (read by BackpackUI)
//   pause      P or NumpadPlus; pad Start (read by PauseCard)
//   back       Escape or the pad's Back button (the device's back key; never rebound)
//   (elsewhere: the arrows, d-pad, stick, Enter, Space, A, Backspace and B on screens
//   (FocusNavigator and the back key of AdsManagerInfo))
//
// One seat's controls come from one `InputSource`: both keyboard layouts, every controller and
// the mouse for the single player; one layout or one controller for a seat of its own.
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
#include "game/control/ControlBindings.h"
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
    bool backpack = false;      // pressed this frame
    bool pause = false;         // pressed this frame
};

// Where one seat's controls come from.
struct InputSource {
    enum class Kind : uint8_t {
        Everything,     // both keyboard layouts, every controller and the mouse: the single player
        KeyboardLeft,   // the left keyboard layout
        KeyboardRight,  // the right keyboard layout
        Controller,     // one controller (pad id), or any (-1)
        Touch,          // the on-screen controls alone: nothing read here
    };
    Kind kind = Kind::Everything;
    int pad = -1;

    static InputSource Everything() { return {}; }
    static InputSource Keyboard(BindingSet layout) {
        return {layout == BindingSet::KeyboardRight ? Kind::KeyboardRight : Kind::KeyboardLeft, -1};
    }
    static InputSource Pad(int padId) { return {Kind::Controller, padId}; }
    static InputSource Touches() { return {Kind::Touch, -1}; }
    bool operator==(const InputSource&) const = default;
};

// Reads one frame of `input` for one source through `bindings`. `mouseOnControl` tells whether a
// left press at a pixel position lands on an on-screen control (then it is the control's, not an
// attack); unset: never. `mouseAttackHeld` carries whether the left button is held as an attack
// from frame to frame (the mouse belongs to the Everything source only).
BoundCommands ReadBindings(const Input& input, const ControlBindings& bindings, InputSource source,
                           const std::function<bool(glm::vec2)>& mouseOnControl, bool& mouseAttackHeld);
// The same with the default bindings, for the single player.
BoundCommands ReadBindings(const Input& input, const std::function<bool(glm::vec2)>& mouseOnControl,
                           bool& mouseAttackHeld);
// Whether an action's key or button went down this frame in `source`.
bool ActionDown(const Input& input, const ControlBindings& bindings, InputSource source, Action action);

// One line naming the controls of a device, for the hint shown while it is in use
// (empty for touch, whose controls are on screen; the keyboard's for the mouse), in Chinese or
// English: the keyboard's first key of each action (the left layout's first), the controller's
// buttons.
std::string ControlHints(InputDevice device, bool chinese = false,
                         const ControlBindings& bindings = ControlBindings::Defaults());

class InputBindings : public Component {
public:
    Ref<Controller> controller;
    // The input model read; null: Input::Main().
    Input* input = nullptr;
    // Whether a left mouse press at a pixel position lands on an on-screen control.
    std::function<bool(glm::vec2 pixels)> mouseOnControl;
    // The devices read (the single player: everything).
    InputSource source;
    // The bindings in use: the saved ones when the component wakes, then whatever is saved.
    ControlBindings controls = ControlBindings::Defaults();

    // Whether an action's key or button of this source went down this frame (what the pause
    // card and the backpack ask).
    bool ActionDown(Action a) const;

    // The commands of the last frame (tests, the hint display).
    const BoundCommands& last() const { return last_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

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
    uint64_t savedSubscription_ = 0;
};

// Whether an action went down this frame for `bindings` (the pause card's and backpack's question);
// with none, through the default bindings of every device on the main input model.
bool ActionDown(const InputBindings* bindings, Action a);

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
