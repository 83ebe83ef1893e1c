// Keys, mouse and game controller bound to the player's controls.
#include "game/control/InputBindings.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/ReferenceLayout.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"

namespace lf {
namespace {

bool AnyKey(const Input& in, std::initializer_list<Key> keys, bool (Input::*query)(Key) const) {
    for (Key k : keys)
        if ((in.*query)(k)) return true;
    return false;
}

bool AnyPad(const Input& in, std::initializer_list<PadButton> buttons, bool (Input::*query)(PadButton) const) {
    for (PadButton b : buttons)
        if ((in.*query)(b)) return true;
    return false;
}

}  // namespace

BoundCommands ReadBindings(const Input& in, const std::function<bool(glm::vec2)>& mouseOnControl,
                           bool& mouseAttackHeld) {
    BoundCommands c;

    // Steering: keys give full deflection; the stick its own (past the model's dead zone) when it
    // is pushed further than the keys; the d-pad overrides both.
    float x = 0.0f;
    if (AnyKey(in, {Key::A, Key::Left}, &Input::GetKey)) x -= 1.0f;
    if (AnyKey(in, {Key::D, Key::Right}, &Input::GetKey)) x += 1.0f;
    const float stick = in.leftStick().x;
    if (std::fabs(stick) > std::fabs(x)) x = stick;
    if (in.GetPadButton(PadButton::DPadLeft)) x = -1.0f;
    if (in.GetPadButton(PadButton::DPadRight)) x = 1.0f;
    c.steer = x;
    c.steering = x != 0.0f;

    c.jump = AnyKey(in, {Key::W, Key::Up, Key::Space}, &Input::GetKeyDown) ||
             in.GetPadButtonDown(PadButton::A);

    // The left button attacks only when its press did not land on a control; it stays an attack
    // until it is let go.
    if (in.GetMouseButtonDown(MouseButton::Left))
        mouseAttackHeld = !(mouseOnControl && mouseOnControl(in.mousePosition()));
    if (!in.GetMouseButton(MouseButton::Left)) mouseAttackHeld = false;

    c.attackHeld = AnyKey(in, {Key::J, Key::K}, &Input::GetKey) ||
                   AnyPad(in, {PadButton::X, PadButton::RightTrigger}, &Input::GetPadButton) ||
                   mouseAttackHeld;

    if (in.GetKeyDown(Key::Num1) || in.GetPadButtonDown(PadButton::Y))
        c.powerUp = 0;
    else if (in.GetKeyDown(Key::Num2) || in.GetPadButtonDown(PadButton::B))
        c.powerUp = 1;
    else if (in.GetKeyDown(Key::Num3) || in.GetPadButtonDown(PadButton::LeftShoulder))
        c.powerUp = 2;

    c.back = in.GetKeyDown(Key::Escape) || in.GetPadButtonDown(PadButton::Back);
    return c;
}

std::string ControlHints(InputDevice device, bool chinese) {
    switch (device) {
        case InputDevice::Keyboard:
        case InputDevice::Mouse:  // the mouse attacks; the keys still move and jump
            return chinese ? "A D 移动   W 跳跃   J 攻击   1 2 3 道具   E 背包   P 暂停"
                           : "A D move   W jump   J attack   1 2 3 power-ups   E backpack   P pause";
        case InputDevice::Controller:
            return chinese ? "摇杆 移动   A 跳跃   X / RT 攻击   Y B LB 道具   RB 背包   Start 暂停"
                           : "Stick move   A jump   X / RT attack   Y B LB power-ups   RB backpack   Start pause";
        case InputDevice::Touch:
            break;
    }
    return {};
}

Input& InputBindings::in() const { return input ? *input : Input::Main(); }

void InputBindings::Update() {
    last_ = ReadBindings(in(), mouseOnControl, mouseAttack_);
    if (Controller* c = controller.Get()) Apply(last_, *c);
}

void InputBindings::OnDisable() { LetGo(); }

void InputBindings::LetGo() {
    Controller* c = controller.Get();
    if (c && attackHeld_) c->OnReleaseButtonAttack();
    if (c && steered_)
        if (UIGamePad* pad = c->moveJoystick.Get(); pad && !pad->mPressed) pad->ResetJoyStick();
    attackHeld_ = steered_ = mouseAttack_ = false;
}

void InputBindings::Apply(const BoundCommands& cmd, Controller& c) {
    // The knob is the one steering input the controller reads; a touch holding it wins.
    if (UIGamePad* pad = c.moveJoystick.Get(); pad && !pad->mPressed) {
        if (cmd.steering) {
            pad->joystickNum = glm::vec2(cmd.steer * pad->joystickRadius, 0.0f);
            steered_ = true;
        } else if (steered_) {
            pad->ResetJoyStick();
            steered_ = false;
        }
    }

    if (cmd.jump) c.Jump();

    if (cmd.attackHeld && !attackHeld_) {
        c.SimpleCallAttack();  // at once: a tap shorter than a physics step still attacks
        c.OnHoldButtonAttack();
    } else if (!cmd.attackHeld && attackHeld_) {
        c.OnReleaseButtonAttack();
    }
    attackHeld_ = cmd.attackHeld;

    switch (cmd.powerUp) {
        case 0: c.UseHealthPowerUp(); break;
        case 1: c.UseImmoPowerUp(); break;
        case 2: c.UseFreezePowerUp(); break;
        default: break;
    }
}

void InputTouchSource::Refresh(glm::vec2 drawable) {
    const ReferenceLayout layout =
        ReferenceLayout::For(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    size_ = layout.size;
    touches_.clear();
    for (const Touch& t : input_.touches()) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        touches_.push_back({t.id, layout.FromPixels(t.position) + size_ * 0.5f, !ended});
    }
}

}  // namespace lf
