#pragma once
// What a widget learns about one touch or the mouse when it is pressed, dragged or released.

#include <glm/vec2.hpp>

namespace lf {

struct PointerEvent {
    int touchId = 0;              // the touch's id; -1 is the mouse
    glm::vec2 screen{0.f};        // pixels, origin top-left, +y down
    glm::vec2 layout{0.f};        // the same point in layout units (origin screen centre, +y up)
    glm::vec2 layoutDelta{0.f};   // movement since this touch's previous event, layout units
    bool cancelled = false;       // on release: the press was taken over (by a scroll) or lost
};

}  // namespace lf
