// Sprite emission with the filled mode's partial rectangle and matching texture part.
#include "engine/gui/Sprite.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/gui/DrawList.h"
#include "engine/gui/UIRoot.h"

namespace lf {

// Emits one draw item for a tinted sprite, cutting the rectangle and its texture part by the same
// fraction in filled mode so the picture is cropped, not squeezed. Nothing goes out when the
// result is empty or fully transparent.
Sprite::Sprite(std::string n, std::string s) : Widget(std::move(n)), spriteName_(std::move(s)) {}

// NaN is tested first because clamping does not reliably remove it.
void Sprite::SetFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.f : glm::clamp(f, 0.f, 1.f); }

bool Sprite::MakePixelPerfect() {
    const UIRoot* r = root();
    if (!r) return false;
    const std::optional<glm::vec2> s = r->SpriteSize(spriteName_);
    if (!s) return false;
    SetSize(*s);
    return true;
}

void Sprite::Emit(DrawList& out, const WidgetXform& xf, float alpha) const {
    Rect rect = localRect();
    Rect uv{{0.f, 0.f}, {1.f, 1.f}};
    if (type == Type::Filled) {
        if (fillAmount_ <= 0.f) return;
        const int axis = fillDirection == FillDirection::Horizontal ? 0 : 1;
        const float full = rect.max[axis] - rect.min[axis];
        // For x from 0 to 200 at 0.25, the inverted fill draws 150 to 200 with u from 0.75 to 1;
        // the plain one draws 0 to 50 with u from 0 to 0.25.
        if (invertFill) {
            rect.min[axis] = rect.max[axis] - full * fillAmount_;
            uv.min[axis] = 1.f - fillAmount_;
        } else {
            rect.max[axis] = rect.min[axis] + full * fillAmount_;
            uv.max[axis] = fillAmount_;
        }
    }
    Color c = DrawColor();
    c.a *= alpha;
    if (c.a <= 0.f || rect.Empty()) return;
    out.Add(DrawSprite{spriteName_, xf.Apply(rect), uv, c, glm::abs(xf.scale)});
}

}  // namespace lf
