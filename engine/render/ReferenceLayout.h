#pragma once
// The 1280 x 720 reference layout of the screens and its mapping to real pixels. Reference units
// have their origin at the screen centre and +y up; the whole 1280 x 720 rectangle always fits on
// screen (scale = the smaller of width / 1280 and height / 720), and the extra room of a wider or
// taller screen extends the visible reference area (`size`) so edge-anchored widgets can use it.

#include <glm/glm.hpp>

namespace lf {

struct ReferenceLayout {
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;

    glm::vec2 pixels{kWidth, kHeight};  // drawable size in pixels
    float scale = 1.0f;                 // pixels per reference unit
    glm::vec2 size{kWidth, kHeight};    // visible area in reference units (>= 1280 x 720 on one axis)

    // Layout for a drawable of w x h pixels (sizes below 1 are treated as 1).
    static ReferenceLayout For(int w, int h);

    // Pixel position (origin top-left, +y down, as windows report) to reference units.
    glm::vec2 FromPixels(glm::vec2 px) const;
    // Reference units to pixel position (origin top-left, +y down).
    glm::vec2 ToPixels(glm::vec2 ref) const;
    // Orthographic projection mapping reference units to GL clip space (origin centre, +y up).
    glm::mat4 Projection() const;
};

}  // namespace lf
