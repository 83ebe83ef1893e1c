#pragma once
// A polyline through world points, drawn as a camera-facing ribbon with round joints and ends
// and soft edges. Limbs of the stick figures and laser beams are line renderers.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lf {

enum class LineStyle {
    Solid,  // opaque core with an antialiased rim (limbs)
    Glow,   // bright core with a wide additive halo (laser beams)
};

class LineRenderer : public Component {
public:
    Color startColor{1.0f};
    Color endColor{1.0f};
    float startWidth = 0.1f;  // world units at the first point
    float endWidth = 0.1f;    // world units at the last point
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    LineStyle style = LineStyle::Solid;
    // Points are in world space; when false they are in the object's local space.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Resizes the point list; new points are at the origin.
    void SetPositionCount(int count);
    // Room for `count` points, so that growing to that many later does not allocate.
    void ReservePositions(int count) { positions_.reserve(static_cast<size_t>(std::max(count, 0))); }
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points) { positions_ = points; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    // Point i in world space (applies the object's transform when !useWorldSpace).
    glm::vec3 WorldPosition(int index) const;

    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace lf
