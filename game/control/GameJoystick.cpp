// Floating joystick: appears under the touch, follows it within its radius, vanishes on lift.
#include "game/control/GameJoystick.h"

#include <glm/glm.hpp>

#include "game/control/TouchInput.h"

namespace lf {
namespace {
// Follows a single touch and turns it into the knob and base positions whose difference RawValue
// and Value report. Update converts touches to background space and passes the owning one to
// OnTouchDown, OnDrag and OnTouchUp; touchId_ names the owner, with -1 for none. Hide puts knob
// and base on the same point, so the offset is zero once the stick is let go.
constexpr float kButtonAlpha = 255.0f;
constexpr float kBaseAlpha = 60.0f;
constexpr glm::vec2 kReferenceLayout{1280.0f, 720.0f};
}  // namespace

void GameJoystick::Hide() {
    joyButtonAlpha = 0.0f;
    joyBaseAlpha = 0.0f;
    joyButtonPosition = glm::vec2(0.0f);
    joyBasePosition = glm::vec2(0.0f);
}

void GameJoystick::Start() { buttonCatchesTouches = false; }
void GameJoystick::OnEnable() { Hide(); }
void GameJoystick::OnDisable() {
    Hide();
    isButtonDown = false;
    touchId_ = -1;
}

bool GameJoystick::InBackground(glm::vec2 position) const {
    const glm::vec2 d = glm::abs(position - joyBackgroundCenter);
    return d.x <= joyBackgroundSize.x * 0.5f && d.y <= joyBackgroundSize.y * 0.5f;
}

void GameJoystick::OnTouchDown(glm::vec2 position) {
    if (!InBackground(position)) return;
    joyButtonPosition = position;
    joyBasePosition = position;
    joyButtonAlpha = kButtonAlpha;
    joyBaseAlpha = kBaseAlpha;
    isButtonDown = true;
}

void GameJoystick::OnDrag(glm::vec2 position) {
    if (!isButtonDown) return;
    const glm::vec2 offset = position - joyBasePosition;
    const float length = glm::length(offset);
    // With the default radius of 90, a drag of (120, 0) leaves the knob at (90, 0) from the base.
    // Dividing only past the radius keeps a zero offset out of the division.
    joyButtonPosition = length > radius ? joyBasePosition + offset / length * radius : position;
}

void GameJoystick::OnTouchUp() {
    isButtonDown = false;
    Hide();
}

void GameJoystick::Update() {
    if (!input) return;
    // On a 2560x1440 screen a touch at (640, 720) becomes (-320, 0).
    const glm::vec2 screen = input->screenSize();
    bool ownerSeen = false;
    for (const TouchPoint& t : input->touches()) {
        // Screen pixels (bottom-left origin) to reference units from the screen centre.
        const glm::vec2 p = (t.position - screen * 0.5f) * kReferenceLayout / screen;
        if (touchId_ == t.id) {
            ownerSeen = true;
            if (!t.pressed) {
                OnTouchUp();
                touchId_ = -1;
            } else if (!sawDrag_) {
                // The first drag event behaves like the touch going down.
                sawDrag_ = true;
                // This moves the base to the second reading of the touch. If that lies outside the
                // background, OnTouchDown returns early and the first base stays.
                OnTouchDown(p);
            } else {
                OnDrag(p);
            }
        } else if (touchId_ < 0 && t.pressed && InBackground(p)) {
            touchId_ = t.id;
            sawDrag_ = false;
            ownerSeen = true;
            OnTouchDown(p);
        }
    }
    // A touch can leave the list without a released entry; without this the stick would stay held
    // by an id that is gone.
    if (touchId_ >= 0 && !ownerSeen) {
        OnTouchUp();
        touchId_ = -1;
    }
}

}  // namespace lf
