// Keys, mouse and game controller bound to the player's controls.
#include "game/control/InputBindings.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/render/ReferenceLayout.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"

namespace lf {
namespace {

// One source's view of the input model through a set of bindings.
class SourceReader {
public:
    // Keeps references to the input model and the bindings, so a reader must not outlive either;
    // the callers here build one per call and drop it.
    SourceReader(const Input& in, const ControlBindings& b, InputSource src) : in_(in), b_(b), src_(src) {}

    bool keyboard(BindingSet set) const {
        using K = InputSource::Kind;
        return src_.kind == K::Everything || (set == BindingSet::KeyboardLeft && src_.kind == K::KeyboardLeft) ||
               (set == BindingSet::KeyboardRight && src_.kind == K::KeyboardRight);
    }
    bool pads() const { return src_.kind == InputSource::Kind::Everything || src_.kind == InputSource::Kind::Controller; }
    // -1 stands for any controller, which is also what a Controller source without a chosen pad
    // gives. The callers below test for it to pick the input calls that take no pad id.
    int pad() const { return src_.kind == InputSource::Kind::Controller ? src_.pad : -1; }

    // An action's keys and buttons: held, or gone down this frame.
    bool Keys(Action a, bool down) const {
        for (BindingSet set : {BindingSet::KeyboardLeft, BindingSet::KeyboardRight}) {
            if (!keyboard(set)) continue;
            for (int s = 0; s < kBindingSlots; ++s) {
                const Key k = b_.KeyAt(set, a, s);
                // Key::Unknown marks an empty slot and is skipped before the input model is asked
                // about it.
                if (k != Key::Unknown && (down ? in_.GetKeyDown(k) : in_.GetKey(k))) return true;
            }
        }
        return false;
    }
    bool Buttons(Action a, bool down) const {
        if (!pads()) return false;
        for (int s = 0; s < kBindingSlots; ++s) {
            const PadButton b = b_.ButtonAt(a, s);
            // PadButton::Count plays the same part for buttons: an empty slot, not a button to
            // query.
            if (b == PadButton::Count) continue;
            const int p = pad();
            const bool on = p < 0 ? (down ? in_.GetPadButtonDown(b) : in_.GetPadButton(b))
                                  : (down ? in_.GetPadButtonDown(p, b) : in_.GetPadButton(p, b));
            if (on) return true;
        }
        return false;
    }
    bool Held(Action a) const { return Keys(a, false) || Buttons(a, false); }
    bool Down(Action a) const { return Keys(a, true) || Buttons(a, true); }
    glm::vec2 stick() const {
        if (!pads()) return glm::vec2(0.0f);
        return pad() < 0 ? in_.leftStick() : in_.leftStick(pad());
    }
    bool back() const {
        // Escape belongs to both layouts, so two seats sharing one keyboard both report back on
        // the same press. It is read directly rather than through the bindings.
        const bool keys = keyboard(BindingSet::KeyboardLeft) || keyboard(BindingSet::KeyboardRight);
        if (keys && in_.GetKeyDown(Key::Escape)) return true;
        if (!pads()) return false;
        return pad() < 0 ? in_.GetPadButtonDown(PadButton::Back) : in_.GetPadButtonDown(pad(), PadButton::Back);
    }

private:
    const Input& in_;
    const ControlBindings& b_;
    InputSource src_;
};

}  // namespace

BoundCommands ReadBindings(const Input& in, const ControlBindings& bindings, InputSource source,
                           const std::function<bool(glm::vec2)>& mouseOnControl, bool& mouseAttackHeld) {
    BoundCommands c;
    if (source.kind == InputSource::Kind::Touch) {
        // Clearing the flag keeps an old mouse hold from coming back as an attack if the source is
        // later switched to Everything.
        mouseAttackHeld = false;
        return c;
    }
    const SourceReader r(in, bindings, source);

    // Steering: keys give full deflection; the stick its own (past the model's dead zone) when it
    // is pushed further than the keys; the controller's buttons (the d-pad) override both.
    float x = 0.0f;
    // Left and right held together cancel to 0, which counts as not steering unless the stick or
    // d-pad adds something.
    if (r.Keys(Action::MoveLeft, false)) x -= 1.0f;
    if (r.Keys(Action::MoveRight, false)) x += 1.0f;
    const float stick = r.stick().x;
    // The larger deflection wins: with no key held a stick at 0.4 gives 0.4, but with the left key
    // held x stays -1. With both keys held x is 0, so even a small push of the stick decides.
    if (std::fabs(stick) > std::fabs(x)) x = stick;
    if (r.Buttons(Action::MoveLeft, false)) x = -1.0f;
    // Checked last, so right wins when both d-pad directions are down.
    if (r.Buttons(Action::MoveRight, false)) x = 1.0f;
    c.steer = x;
    c.steering = x != 0.0f;

    c.jump = r.Down(Action::Jump);

    // The left button attacks only when its press did not land on a control; it stays an attack
    // until it is let go. It is the single player's only.
    if (source.kind != InputSource::Kind::Everything) {
        mouseAttackHeld = false;
    } else {
        // Where the press lands is decided once, on the frame the button goes down. Dragging off a
        // control later does not start an attack, and dragging onto one does not stop it.
        if (in.GetMouseButtonDown(MouseButton::Left))
            mouseAttackHeld = !(mouseOnControl && mouseOnControl(in.mousePosition()));
        // Runs after the press test, so a button that is already up again in the same frame leaves
        // no hold behind.
        if (!in.GetMouseButton(MouseButton::Left)) mouseAttackHeld = false;
    }
    c.attackHeld = r.Held(Action::Attack) || mouseAttackHeld;

    // One frame carries a single power-up: heal goes before immortality, and immortality before
    // freeze. Others pressed in that frame are dropped, not queued.
    if (r.Down(Action::Heal))
        c.powerUp = 0;
    else if (r.Down(Action::Immortal))
        c.powerUp = 1;
    else if (r.Down(Action::Freeze))
        c.powerUp = 2;

    c.back = r.back();
    c.backpack = r.Down(Action::Backpack);
    c.pause = r.Down(Action::Pause);
    return c;
}

BoundCommands ReadBindings(const Input& in, const std::function<bool(glm::vec2)>& mouseOnControl,
                           bool& mouseAttackHeld) {
    return ReadBindings(in, ControlBindings::Defaults(), InputSource::Everything(), mouseOnControl, mouseAttackHeld);
}

bool ActionDown(const Input& in, const ControlBindings& bindings, InputSource source, Action action) {
    return source.kind != InputSource::Kind::Touch && SourceReader(in, bindings, source).Down(action);
}

namespace {

// The keyboard's key for an action in a hint: the left layout's first, else the right's; "-" for none.
std::string_view HintKey(const ControlBindings& b, Action a) {
    // Searches every slot of the left layout before the right one, so a right-hand key appears
    // only when the left layout has none for the action.
    for (BindingSet set : {BindingSet::KeyboardLeft, BindingSet::KeyboardRight})
        for (int s = 0; s < kBindingSlots; ++s)
            if (const Key k = b.KeyAt(set, a, s); k != Key::Unknown) return KeyName(k);
    return "-";
}

// The controller's buttons for an action in a hint, "X / RT"; "-" for none.
std::string HintButtons(const ControlBindings& b, Action a) {
    std::string out;
    for (int s = 0; s < kBindingSlots; ++s) {
        const PadButton p = b.ButtonAt(a, s);
        if (p == PadButton::Count) continue;
        if (!out.empty()) out += " / ";
        out += PadButtonName(p);
    }
    return out.empty() ? std::string("-") : out;
}

}  // namespace

std::string ControlHints(InputDevice device, bool chinese, const ControlBindings& b) {
    switch (device) {
        case InputDevice::Keyboard:
        case InputDevice::Mouse: {  // the mouse attacks; the keys still move and jump
            // Both translations take the same nine arguments in the same order, so an action added
            // to one needs its place in the other.
            auto k = [&b](Action a) { return HintKey(b, a); };
            return chinese ? fmt::format("{} {} 移动   {} 跳跃   {} 攻击   {} {} {} 道具   {} 背包   {} 暂停", k(Action::MoveLeft),
                                         k(Action::MoveRight), k(Action::Jump), k(Action::Attack), k(Action::Heal),
                                         k(Action::Immortal), k(Action::Freeze), k(Action::Backpack), k(Action::Pause))
                           : fmt::format("{} {} move   {} jump   {} attack   {} {} {} power-ups   {} backpack   {} pause",
                                         k(Action::MoveLeft), k(Action::MoveRight), k(Action::Jump), k(Action::Attack),
                                         k(Action::Heal), k(Action::Immortal), k(Action::Freeze), k(Action::Backpack),
                                         k(Action::Pause));
        }
        case InputDevice::Controller: {
            // Seven arguments here instead of nine, because the stick is named in the text and the
            // two move actions are left out.
            auto p = [&b](Action a) { return HintButtons(b, a); };
            return chinese ? fmt::format("摇杆 移动   {} 跳跃   {} 攻击   {} {} {} 道具   {} 背包   {} 暂停", p(Action::Jump),
                                         p(Action::Attack), p(Action::Heal), p(Action::Immortal), p(Action::Freeze),
                                         p(Action::Backpack), p(Action::Pause))
                           : fmt::format("Stick move   {} jump   {} attack   {} {} {} power-ups   {} backpack   {} pause",
                                         p(Action::Jump), p(Action::Attack), p(Action::Heal), p(Action::Immortal),
                                         p(Action::Freeze), p(Action::Backpack), p(Action::Pause));
        }
        case InputDevice::Touch:
            break;
    }
    return {};
}

Input& InputBindings::in() const { return input ? *input : Input::Main(); }

void InputBindings::Awake() {
    controls = ControlsStore::Load(scene().prefs());
    // The callback captures this, so the subscription must not outlast the component; OnDestroy
    // removes it by the id kept here.
    savedSubscription_ = ControlsStore::OnSaved.Add([this](const Prefs& store, const ControlBindings& saved) {
        // Compares the stores by address, so a save made to some other preference store leaves
        // these bindings alone.
        if (&store == &scene().prefs()) controls = saved;
    });
}

void InputBindings::OnDestroy() { ControlsStore::OnSaved.Remove(savedSubscription_); }

bool InputBindings::ActionDown(Action a) const { return lf::ActionDown(in(), controls, source, a); }

bool ActionDown(const InputBindings* bindings, Action a) {
    if (bindings) return bindings->ActionDown(a);
    return ActionDown(Input::Main(), ControlBindings::Defaults(), InputSource::Everything(), a);
}

void InputBindings::Update() {
    // Read even when no controller is set, so last() and the mouse hold stay current.
    last_ = ReadBindings(in(), controls, source, mouseOnControl, mouseAttack_);
    if (Controller* c = controller.Get()) Apply(last_, *c);
}

void InputBindings::OnDisable() { LetGo(); }

// Undoes only what this object started: the attack if attackHeld_ is set, and the knob if steered_
// is set and no touch holds it.
void InputBindings::LetGo() {
    Controller* c = controller.Get();
    if (c && attackHeld_) c->OnReleaseButtonAttack();
    if (c && steered_)
        if (UIGamePad* pad = c->moveJoystick.Get(); pad && !pad->mPressed) pad->ResetJoyStick();
    // With the flags cleared, an attack key still down when updates resume counts as a new press
    // and attacks again. A held mouse button does not, since it needs a fresh press.
    attackHeld_ = steered_ = mouseAttack_ = false;
}

void InputBindings::Apply(const BoundCommands& cmd, Controller& c) {
    // The knob is the one steering input the controller reads; a touch holding it wins.
    if (UIGamePad* pad = c.moveJoystick.Get(); pad && !pad->mPressed) {
        if (cmd.steering) {
            // The knob is set in its own units: a steer of 0.5 with a joystickRadius of 100 gives
            // (50, 0).
            pad->joystickNum = glm::vec2(cmd.steer * pad->joystickRadius, 0.0f);
            steered_ = true;
        } else if (steered_) {
            // Resets the knob once, on the frame steering stops. While steered_ is false the knob
            // is left alone, so a position set by something else is not overwritten.
            pad->ResetJoyStick();
            steered_ = false;
        }
    }

    if (cmd.jump) c.Jump();

    // Compares this frame with the last one, so holding the key makes these calls once and the
    // release below is sent once.
    if (cmd.attackHeld && !attackHeld_) {
        c.SimpleCallAttack();  // at once: a tap shorter than a physics step still attacks
        c.OnHoldButtonAttack();
    } else if (!cmd.attackHeld && attackHeld_) {
        c.OnReleaseButtonAttack();
    }
    // Must come after both comparisons, which need the previous frame's value.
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
        // Ended and canceled touches stay in the list with pressed false, so a reader sees the
        // release instead of a touch that just disappears.
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Adding half the layout size moves the origin from the centre to the bottom-left corner:
        // with a 1280x720 layout, (0, 0) becomes (640, 360).
        touches_.push_back({t.id, layout.FromPixels(t.position) + size_ * 0.5f, !ended});
    }
}

}  // namespace lf
