#pragma once
// Keyboard and controller over a widget tree: the arrows, the d-pad and the left stick move the
// focus (held, they repeat), Enter, Space and the pad's A press the focused widget. The focus is
// drawn while a keyboard or controller is the device in use; the first direction pressed after a
// touch or the mouse only shows it. Whatever it moved or pressed with is taken from the input
// model for the rest of the frame, so the game does not also act on it (Space would jump); with
// nothing to focus (a fight in play) it takes nothing. The back keys belong to the device's back
// key handler, which asks UIRoot::Back.
//
// Feed it once per frame after the device events and before the scene's frame.

#include <glm/vec2.hpp>

namespace lf {

class Input;
class UIRoot;

class FocusNavigator {
public:
    float stickThreshold = 0.5f;   // stick deflection (after its dead zone) that counts as a push
    float repeatDelay = 0.4f;      // real seconds a held direction waits before it repeats
    float repeatInterval = 0.12f;  // real seconds between repeats

    void Feed(Input& input, UIRoot& root, float realDt);

private:
    glm::ivec2 held_{0};       // the direction held last frame
    float heldFor_ = 0.0f;     // real seconds it has been held
    float sinceMove_ = 0.0f;   // real seconds since it last moved the focus
    bool navigating_ = false;  // the held direction began by moving the focus (so it may repeat)
};

}  // namespace lf
