#pragma once
// The on-screen control layer of the player: the steering joystick, jump and attack buttons with
// the punch/shoot faces and the ammunition label. It is up while the player's controls object is
// on (the director switches it); the touch controls show only while fingers play (a touch brings
// them back, a mouse click does not); with a keyboard, mouse or game controller in use they hide
// (the keys and pad drive the same operations of Controller through game/control/InputBindings,
// the one place they are bound) and a small readout of the attack's face and ammunition stands in.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class Controller;
class UIGamePad;

// The area whose touches steer: it keeps its drag and hands press, drag and release to the
// joystick in layout units from the screen's bottom-left (the visible layout as the screen).
class JoystickZone : public Widget {
public:
    explicit JoystickZone(std::string n = {});
    Ref<UIGamePad> pad;
    bool KeepsDrag() const override { return true; }
    void OnPress(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnRelease(const PointerEvent& e) override;

protected:
    LF_WIDGET_CLONE(JoystickZone)

private:
    glm::vec2 VirtualScreen() const;
    glm::vec2 ToVirtual(glm::vec2 layout) const;
};

class ControlsView : public Component {
public:
    Ref<Controller> controller;
    WidgetRef<Widget> layer;          // everything on-screen below
    WidgetRef<Widget> touchControls;  // joystick and the jump and attack buttons
    WidgetRef<Widget> joystickBase, joystickKnob;
    WidgetRef<Widget> punchIcon, shootIcon;
    WidgetRef<Label> lbAmountAmmo;
    // Shown instead while a keyboard, mouse or controller plays: the attack's face and the
    // ammunition in the display.
    WidgetRef<Widget> ammoHud, hudPunchIcon, hudShootIcon;
    WidgetRef<Label> lbAmmoHud;

    void Update() override;

    // The pad the layer steers (the controller's moveJoystick).
    UIGamePad* pad() const;
    // Where the joystick's base sits in layout units for a visible layout of `size` (the pad's
    // reference position scaled per axis like the pad itself measures it).
    static glm::vec2 BaseLayoutPosition(glm::vec2 padCenter, glm::vec2 size);
};

}  // namespace lf
