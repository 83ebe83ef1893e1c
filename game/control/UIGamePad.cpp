// Steering joystick: touch ownership and knob placement.
#include "game/control/UIGamePad.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "game/control/TouchInput.h"

namespace lf {
namespace {
// Turns screen touches into a knob offset for one joystick. Update polls the touches and routes
// them to OnPress, OnDrag and OnRelease; mPressed and mTouchID hold the single owner, so other
// fingers are ignored until it lets go.
constexpr glm::vec2 kReferenceLayout{1280.0f, 720.0f};

// The base's position on the real screen, in pixels from the screen centre.
glm::vec2 BaseOnScreen(glm::vec2 center, glm::vec2 screen) { return center * screen / kReferenceLayout; }
}  // namespace

bool UIGamePad::Hits(glm::vec2 position, glm::vec2 screen) const {
    const glm::vec2 offset = (position - screen * 0.5f) - BaseOnScreen(center, screen);
    // Reach follows screen height alone: at 1440 pixels high the scale is 2, so a hitRadius of 220
    // reaches 440 pixels.
    const float scale = screen.y / kReferenceLayout.y;
    return glm::length(offset) <= hitRadius * scale;
}

void UIGamePad::PlaceKnob(glm::vec2 position, glm::vec2 screen) {
    const glm::vec2 offset = (position - screen * 0.5f) - BaseOnScreen(center, screen);
    const float length = glm::length(offset);
    // A touch exactly on the base has no direction, and normalizing it would divide by zero.
    if (length <= 0.0f) {
        joystickNum = glm::vec2(0.0f);
        return;
    }
    joystickNum = offset / length * glm::clamp(length, 0.0f, joystickRadius);
}

void UIGamePad::SetSizeScale(float scale) {
    const glm::vec2 corner = -kReferenceLayout * 0.5f;
    // Computed from the constants, so repeated calls don't compound. At scale 1.5 the margin (170,
    // 160) becomes (255, 240), putting center at (-385, -120).
    center = corner + (kCenter - corner) * scale;
    joystickRadius = kJoystickRadius * scale;
    hitRadius = kHitRadius * scale;
    ResetJoyStick();
}

void UIGamePad::OnPress(int touchId, glm::vec2 position, glm::vec2 screen) {
    if (mPressed) return;
    mTouchID = touchId;
    mPressed = true;
    PlaceKnob(position, screen);
}

void UIGamePad::OnDrag(int touchId, glm::vec2 position, glm::vec2 screen) {
    if (!mPressed || touchId != mTouchID) return;
    PlaceKnob(position, screen);
}

void UIGamePad::OnRelease(int touchId) {
    if (!mPressed || touchId != mTouchID) return;
    mPressed = false;
    ResetJoyStick();
}

void UIGamePad::Update() {
    if (!input) return;
    const glm::vec2 screen = input->screenSize();
    bool ownerSeen = false;
    seenNow_.clear();
    for (const TouchPoint& t : input->touches()) {
        // A finger that landed elsewhere and slides onto the joystick is not new, so it cannot
        // take it.
        const bool isNew = std::find(seen_.begin(), seen_.end(), t.id) == seen_.end();
        if (t.pressed) seenNow_.push_back(t.id);
        if (mPressed && t.id == mTouchID) {
            ownerSeen = true;
            if (t.pressed)
                OnDrag(t.id, t.position, screen);
            else
                OnRelease(t.id);
        } else if (!mPressed && isNew && t.pressed && Hits(t.position, screen)) {
            OnPress(t.id, t.position, screen);
            // Otherwise the check after the loop would release this press at once.
            ownerSeen = true;
        }
    }
    // The owning touch vanished without an end report (focus loss): let go.
    if (mPressed && !ownerSeen) OnRelease(mTouchID);
    seen_.swap(seenNow_);
}

}  // namespace lf
