// Focus moves and presses from keys, the d-pad and the stick.
#include "engine/input/FocusNavigator.h"

#include <cmath>
#include <initializer_list>

#include <glm/vec2.hpp>

#include "engine/gui/UIRoot.h"
#include "engine/input/Input.h"

namespace lf {
namespace {

struct DirectionKey {
    Key key;
    PadButton pad;
    glm::ivec2 dir;
};
constexpr DirectionKey kDirections[] = {{Key::Left, PadButton::DPadLeft, {-1, 0}},
                                        {Key::Right, PadButton::DPadRight, {1, 0}},
                                        {Key::Up, PadButton::DPadUp, {0, 1}},
                                        {Key::Down, PadButton::DPadDown, {0, -1}}};

bool NavigationDevice(InputDevice d) { return d == InputDevice::Keyboard || d == InputDevice::Controller; }

}  // namespace

void FocusNavigator::Feed(Input& in, UIRoot& root, float realDt) {
    const bool wasShown = root.focusShown();
    root.SetFocusShown(NavigationDevice(in.lastDevice()));
    // A screen that opened or closed moves the shown focus along at once, not at the next key.
    if (root.focusShown()) root.EnsureFocus();

    // The direction asked for: keys and d-pad first, then the stick along its larger axis.
    glm::ivec2 dir{0};
    bool pressedNow = false;  // a key or button went down this frame (not a hold)
    for (const DirectionKey& d : kDirections) {
        const bool down = in.GetKeyDown(d.key) || in.GetPadButtonDown(d.pad);
        if (dir == glm::ivec2(0) && (down || in.GetKey(d.key) || in.GetPadButton(d.pad))) dir = d.dir;
        pressedNow = pressedNow || down;
    }
    if (dir == glm::ivec2(0)) {
        const glm::vec2 s = in.leftStick();
        if (std::fabs(s.x) >= std::fabs(s.y) && std::fabs(s.x) > stickThreshold) dir = {s.x > 0.0f ? 1 : -1, 0};
        else if (std::fabs(s.y) > stickThreshold) dir = {0, s.y > 0.0f ? 1 : -1};
    }

    bool move = false;
    if (dir == glm::ivec2(0)) {
        heldFor_ = 0.0f;
        navigating_ = false;
    } else if (dir != held_ || pressedNow) {
        move = true;
        heldFor_ = 0.0f;
        navigating_ = false;
    } else {
        heldFor_ += realDt;
        sinceMove_ += realDt;
        // Only a hold that began by moving the focus repeats: steering held through the end of a
        // fight does not run the focus across the results.
        move = navigating_ && heldFor_ >= repeatDelay && sinceMove_ >= repeatInterval;
    }
    held_ = dir;

    const bool press = in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::Space) || in.GetPadButtonDown(PadButton::A);
    if (!move && !press) return;
    if (!root.EnsureFocus()) return;  // nothing on screen takes the focus: the keys are the game's

    if (move) {
        sinceMove_ = 0.0f;
        navigating_ = true;
        // After a touch or the mouse the first push only shows where the focus is.
        if (wasShown) root.MoveFocus(glm::vec2(dir));
        for (const DirectionKey& d : kDirections) {
            in.ConsumeKeyDown(d.key);
            in.ConsumePadButtonDown(d.pad);
        }
    }
    if (press) {
        in.ConsumeKeyDown(Key::Enter);
        in.ConsumeKeyDown(Key::Space);
        in.ConsumePadButtonDown(PadButton::A);
        root.PressFocused();
    }
}

}  // namespace lf
