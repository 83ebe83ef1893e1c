// On-screen controls: steering zone, buttons, faces and ammunition.
#include "game/ui/ControlsView.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/gui/UIRoot.h"
#include "engine/input/Input.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"

namespace lf {
namespace {
// Hands steering touches to the pad and keeps the on-screen controls in step with the controller
// and the last input device. JoystickZone shifts layout points to a bottom-left origin and sends
// them with the screen size they are measured against. ControlsView::Update switches the whole
// layer first and stops there when the controller is missing or inactive. Otherwise it swaps touch
// controls against the ammunition readout, places the joystick from the pad's state and copies the
// attack faces and ammunition text. FitToThumb must run before the knob is placed, since the
// knob's offset is divided by the scale it sets.
constexpr glm::vec2 kReference{1280.0f, 720.0f};
}

JoystickZone::JoystickZone(std::string n) : Widget(std::move(n)) { SetInteractive(true); }

// Read anew for each event, so a changed layout size is picked up even during a drag; without a
// root the reference size stands in.
glm::vec2 JoystickZone::VirtualScreen() const {
    const UIRoot* r = root();
    return r ? r->size() : kReference;
}

// Layout points count from the centre: on a 1280 by 720 layout, (-640, -360) becomes (0, 0).
glm::vec2 JoystickZone::ToVirtual(glm::vec2 layout) const { return layout + VirtualScreen() * 0.5f; }

void JoystickZone::OnPress(const PointerEvent& e) {
    Widget::OnPress(e);
    if (UIGamePad* p = pad.Get()) p->OnPress(e.touchId, ToVirtual(e.layout), VirtualScreen());
}

void JoystickZone::OnDrag(const PointerEvent& e) {
    Widget::OnDrag(e);
    if (UIGamePad* p = pad.Get()) p->OnDrag(e.touchId, ToVirtual(e.layout), VirtualScreen());
}

void JoystickZone::OnRelease(const PointerEvent& e) {
    Widget::OnRelease(e);
    if (UIGamePad* p = pad.Get()) p->OnRelease(e.touchId);
}

// Each axis scales on its own: a centre of (160, 180) on a 1920 by 720 layout lands at (240, 180).
glm::vec2 ControlsView::BaseLayoutPosition(glm::vec2 padCenter, glm::vec2 size) { return padCenter * size / kReference; }

float ControlsView::ThumbScale(float pointsPerUnit) {
    // The joystick's base at least 176 points across (28 mm on a phone), the jump button then
    // 90 (14 mm) and the attack button 124 (20 mm).
    constexpr float kBaseUnits = 230.0f;
    constexpr float kMinBasePoints = 176.0f;
    // Written as a negated test so that NaN is caught along with zero and negative values, before
    // the division below.
    if (!(pointsPerUnit > 0.0f)) return 1.0f;
    // At 0.5 points per unit this gives 176 / 115, about 1.53; at 1 the quotient 0.77 is raised to
    // 1, and at 0.4 the quotient 1.91 is cut to 1.6.
    return std::clamp(kMinBasePoints / (kBaseUnits * pointsPerUnit), 1.0f, 1.6f);
}

void ControlsView::FitToThumb(UIGamePad& p) {
    const Widget* base = joystickBase.Get();
    const UIRoot* r = base ? base->root() : nullptr;
    if (!r) return;
    // Pixels per unit divided by pixels per point leaves points per unit; a ratio of zero or less
    // counts as 1.
    const float s = ThumbScale(r->pixelsPerUnit() / (pixelRatio > 0.0f ? pixelRatio : 1.0f));
    if (s == thumbScale_) return;
    thumbScale_ = s;
    p.SetSizeScale(s);
    joystickBase.Get()->SetLocalScale(s);
    // The buttons grow about the corner they sit in, so their margins grow with them.
    if (Widget* buttons = actionButtons.Get()) {
        buttons->SetLocalScale(s);
        buttons->SetLocalPosition(kActionButtons * s);
    }
    if (Widget* zone = joystickZone.Get()) zone->SetSize(kZoneSize * s);
}

UIGamePad* ControlsView::pad() const {
    const Controller* c = controller.Get();
    return c ? c->moveJoystick.Get() : nullptr;
}

void ControlsView::Update() {
    Controller* c = controller.Get();
    const bool on = c && c->gameObject()->activeInHierarchy();
    Widget* l = layer.Get();
    if (l && l->activeSelf() != on) l->SetActive(on);
    if (!on) return;
    const bool touch = Input::Main().lastDevice() == InputDevice::Touch;
    if (Widget* t = touchControls.Get(); t && t->activeSelf() != touch) t->SetActive(touch);
    UIGamePad* p = pad();
    if (p) {
        FitToThumb(*p);
        if (Widget* base = joystickBase.Get(); base && base->root())
            base->SetLocalPosition(BaseLayoutPosition(p->center, base->root()->size()));
        // The knob is a child of the scaled base: its offset in the base's own units.
        if (Widget* knob = joystickKnob.Get()) knob->SetLocalPosition(p->joystickNum / thumbScale_);
    }
    // Equal flags mean the readout is in the wrong state, as it must be the opposite of touch.
    if (Widget* hud = ammoHud.Get(); hud && hud->activeSelf() == touch) hud->SetActive(!touch);
    for (const WidgetRef<Widget>* face : {&punchIcon, &hudPunchIcon})
        if (Widget* w = face->Get()) w->SetActive(c->punchIconShown);
    for (const WidgetRef<Widget>* face : {&shootIcon, &hudShootIcon})
        if (Widget* w = face->Get()) w->SetActive(c->shootIconShown);
    const Label* ammo = lbAmountAmmo.Get();
    const Label* hudAmmo = lbAmmoHud.Get();
    c->ammoLabelVisible = (ammo && ammo->activeInHierarchy()) || (hudAmmo && hudAmmo->activeInHierarchy()) || !touch;
    for (const WidgetRef<Label>* ref : {&lbAmountAmmo, &lbAmmoHud})
        if (Label* text = ref->Get(); text && text->text() != c->lbAmountAmmo) text->SetText(c->lbAmountAmmo);
}

}  // namespace lf
