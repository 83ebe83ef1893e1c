#pragma once
// The on-screen control layer of the player: the steering joystick, jump and attack buttons with
// the punch/shoot faces and the ammunition label. It is up while the player's controls object is
// on (the director switches it); the touch controls show only while fingers play (a touch brings
// them back, a mouse click does not); with a keyboard, mouse or game controller in use they hide
// (the keys and pad drive the same operations of Controller through game/control/InputBindings,
// the one place they are bound) and a small readout of the attack's face and ammunition stands in.

#include <glm/vec2.hpp>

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
    // The steering zone's size and the action buttons' place (from the bottom-right corner), at
    // the standard size of the controls (layout units).
    static constexpr glm::vec2 kZoneSize{560.0f, 440.0f};
    static constexpr glm::vec2 kActionButtons{-150.0f, 140.0f};

    Ref<Controller> controller;
    WidgetRef<Widget> layer;          // everything on-screen below
    WidgetRef<Widget> touchControls;  // joystick and the jump and attack buttons
    WidgetRef<Widget> joystickZone, actionButtons;
    WidgetRef<Widget> joystickBase, joystickKnob;
    // Drawable pixels per window point (the window's pixel ratio; the app keeps it current).
    float pixelRatio = 1.0f;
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
    // How much larger than standard the joystick and the jump and attack buttons are drawn when
    // a layout unit is `pointsPerUnit` window points: on a small screen they keep the size a thumb
    // needs (a window point, a CSS pixel on a phone, is about 1/160 inch), up to 1.6 times.
    static float ThumbScale(float pointsPerUnit);

private:
    void FitToThumb(UIGamePad& pad);
    float thumbScale_ = 1.0f;
};

}  // namespace lf
