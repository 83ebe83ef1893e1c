// Reference layout of the screens: scale and mapping between reference units and pixels.
#include "engine/render/ReferenceLayout.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace lf {

ReferenceLayout ReferenceLayout::For(int w, int h) {
    ReferenceLayout l;
    // The floor of 1 pixel keeps scale above zero, so the divisions by it here and in FromPixels
    // stay finite.
    l.pixels = glm::vec2(static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
    // For 1920 x 720 pixels the ratios are 1.5 and 1, so scale is 1 and size becomes 1920 x 720
    // units.
    l.scale = std::min(l.pixels.x / kWidth, l.pixels.y / kHeight);
    l.size = l.pixels / l.scale;
    return l;
}

glm::vec2 ReferenceLayout::FromPixels(glm::vec2 px) const {
    return glm::vec2(px.x - pixels.x * 0.5f, pixels.y * 0.5f - px.y) / scale;
}

glm::vec2 ReferenceLayout::ToPixels(glm::vec2 ref) const {
    // Exact inverse of FromPixels; y is subtracted because pixels run downward.
    return glm::vec2(ref.x * scale + pixels.x * 0.5f, pixels.y * 0.5f - ref.y * scale);
}

glm::mat4 ReferenceLayout::Projection() const {
    return glm::ortho(-size.x * 0.5f, size.x * 0.5f, -size.y * 0.5f, size.y * 0.5f, -1.0f, 1.0f);
}

}  // namespace lf
