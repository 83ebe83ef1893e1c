#pragma once
// What the widget tree draws in one frame, in drawing order, in layout units: the renderer turns
// it into textured quads and shaped text. Kept free of GL so layout and fills can be tested headless.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/gui/Geometry.h"
#include "engine/gui/TextMeasurer.h"

namespace lf {

// A sprite of the atlas (or a plain rectangle when `sprite` is empty) stretched over `rect`.
struct DrawSprite {
    std::string sprite;
    Rect rect;
    Rect uv{{0.f, 0.f}, {1.f, 1.f}};  // the part of the sprite shown, fractions, (0,0) its bottom-left
    Color color{1.f};
    glm::vec2 scale{1.f};  // layout units per atlas pixel (the widget's world scale), for sliced borders
};

// One run of text in one colour on one line.
struct DrawText {
    std::string text;      // UTF-8, no mark-up, no line breaks
    glm::vec2 origin{0.f}; // left end of the baseline, layout units
    float fontSize = 20.f; // layout units, scale already applied (vertical scale)
    float xStretch = 1.f;  // horizontal over vertical scale
    Color color{1.f};
};

struct DrawItem {
    std::variant<DrawSprite, DrawText> what;
    std::optional<Rect> clip;  // layout-space rectangle the item is cut to
};

class DrawList {
public:
    std::vector<DrawItem> items;
    std::optional<Rect> clip;  // applied to items as they are added
    const TextMeasurer* measurer = nullptr;  // what labels lay their text out with

    void Add(DrawSprite s) { items.push_back({std::move(s), clip}); }
    void Add(DrawText t) { items.push_back({std::move(t), clip}); }
    void Clear() {
        items.clear();
        clip.reset();
    }
    // Items of one kind, in order (tests and debugging).
    template <class T>
    std::vector<T> Collect() const {
        std::vector<T> out;
        for (const DrawItem& i : items)
            if (auto* t = std::get_if<T>(&i.what)) out.push_back(*t);
        return out;
    }
};

}  // namespace lf
