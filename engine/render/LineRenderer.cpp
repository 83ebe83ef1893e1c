// Line renderer point storage.
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace lf {

// Negative counts become 0; cast to size_t unclamped, they would ask for an enormous list.
// Shrinking drops points from the tail end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[static_cast<size_t>(index)];
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    const glm::vec3 p = GetPosition(index);
    // An out-of-range index arrives here as the origin and, in local mode, is transformed like a
    // real point.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace lf
