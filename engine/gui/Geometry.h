#pragma once
// Small 2D geometry of the widget layer: rectangles, pivots and anchors in layout units.

#include <glm/common.hpp>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lf {

using Color = glm::vec4;  // rgba, each 0..1

// Axis-aligned rectangle, min corner inclusive, max corner exclusive; +y up.
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};

    static Rect FromCenter(glm::vec2 center, glm::vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect Intersect(const Rect& o) const {
        Rect r{glm::max(min, o.min), glm::min(max, o.max)};
        if (r.Empty()) r.max = r.min;
        return r;
    }
    Rect Union(const Rect& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// One of nine points of a rectangle. Used as a widget's pivot (which point of its own rectangle sits
// on its position) and as its anchor (which point of the parent's rectangle its position counts from).
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as a fraction of a rectangle: (0,0) bottom-left, (1,1) top-right.
inline glm::vec2 PivotFraction(Pivot p) {
    const int i = static_cast<int>(p);
    return {0.5f * static_cast<float>(i % 3), 1.f - 0.5f * static_cast<float>(i / 3)};
}

// The point of `r` that `p` names.
inline glm::vec2 PivotPoint(const Rect& r, Pivot p) { return r.min + r.size() * PivotFraction(p); }

// 8-bit channels to a colour; (255, 234, 0, 255) style values as the screens write them.
inline Color Color32(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

}  // namespace lf
