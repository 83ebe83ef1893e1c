#pragma once
// One touch (or the mouse while its left button is down, id -1) as the game polls it.

#include <glm/vec2.hpp>

namespace lf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    glm::vec2 position{0.f};       // pixels, origin top-left, +y down
    glm::vec2 deltaPosition{0.f};  // moved this frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

// One pointer happening, in the order the device reported it within the frame.
enum class PointerAction { Down, Move, Up, Cancel, Hover };

struct PointerRecord {
    int id = 0;  // -1 the mouse
    PointerAction action = PointerAction::Down;
    glm::vec2 position{0.f};  // pixels
};

}  // namespace lf
