// Scroll view: content bounds, limits, drag with momentum, wheel.
#include "engine/gui/ScrollView.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace lf {

// Scrolls child content by one offset, which ChildOffset hands to the children's transforms. Drag,
// wheel, momentum and ScrollIntoView go through MoveBy, which masks the blocked axis and clamps to
// limits worked out afresh from the content's bounds. OnDrag moves the content at once and sums
// the movement; Update turns that sum into a speed while dragging and plays the speed out after
// release.
ScrollView::ScrollView(std::string n) : Widget(std::move(n)) { SetInteractive(true); }

static void UniteSubtree(const Widget& w, const WidgetXform& xf, std::optional<Rect>& acc) {
    // An inactive widget takes its whole subtree out of the bounds, while one with an empty
    // rectangle still has its children counted.
    if (!w.activeSelf() || w.destroyed()) return;
    const Rect r = w.localRect();
    if (!r.Empty()) acc = acc ? acc->Union(xf.Apply(r)) : xf.Apply(r);
    for (size_t i = 0; i < w.childCount(); ++i) UniteSubtree(*w.GetChild(i), w.ChildXform(xf, *w.GetChild(i)), acc);
}

std::optional<Rect> ScrollView::ContentBounds() const {
    std::optional<Rect> acc;
    const WidgetXform self{};
    for (size_t i = 0; i < childCount(); ++i) UniteSubtree(*GetChild(i), ChildXform(self, *GetChild(i)), acc);
    if (acc) {
        // The children's transforms include the current scroll. Taking it out keeps the limits
        // from shifting as the content moves.
        acc->min -= offset_;
        acc->max -= offset_;
    }
    return acc;
}

glm::vec2 ScrollView::Mask(glm::vec2 v) const {
    if (movement == Movement::Horizontal) v.y = 0.f;
    if (movement == Movement::Vertical) v.x = 0.f;
    return v;
}

std::optional<Rect> ScrollView::ChildClip() const {
    if (!clipping) return std::nullopt;
    return localRect();
}

// Limits per axis: content larger than the view may not show a gap at either end; smaller content
// sits at the start (left, top).
glm::vec2 ScrollView::Clamped(glm::vec2 o) const {
    const std::optional<Rect> c = ContentBounds();
    if (!c) return glm::vec2(0.f);
    const Rect v = localRect();
    if (movement != Movement::Vertical) {
        // Pinning content that fits also keeps clamp's lower bound from exceeding its upper one.
        if (c->size().x <= v.size().x) o.x = v.min.x - c->min.x;
        else o.x = glm::clamp(o.x, v.max.x - c->max.x, v.min.x - c->min.x);
    } else {
        o.x = 0.f;
    }
    if (movement != Movement::Horizontal) {
        // A view from -150 to 150 with content from -450 to 150 allows offsets 0 (top shown) to
        // 300 (bottom shown).
        if (c->size().y <= v.size().y) o.y = v.max.y - c->max.y;
        else o.y = glm::clamp(o.y, v.max.y - c->max.y, v.min.y - c->min.y);
    } else {
        o.y = 0.f;
    }
    return o;
}

void ScrollView::MoveBy(glm::vec2 delta) {
    const glm::vec2 wanted = offset_ + Mask(delta);
    offset_ = Clamped(wanted);
    // Hitting a limit ends the motion along that axis.
    if (offset_.x != wanted.x) velocity_.x = 0.f;
    if (offset_.y != wanted.y) velocity_.y = 0.f;
}

void ScrollView::ResetPosition() {
    velocity_ = glm::vec2(0.f);
    const std::optional<Rect> c = ContentBounds();
    if (!c) {
        offset_ = glm::vec2(0.f);
        return;
    }
    const Rect v = localRect();
    glm::vec2 o(0.f);
    if (movement != Movement::Vertical) o.x = v.min.x - c->min.x;
    if (movement != Movement::Horizontal) o.y = v.max.y - c->max.y;
    offset_ = Clamped(o);
}

void ScrollView::Scroll(float notches) {
    velocity_ = glm::vec2(0.f);
    const glm::vec2 d = movement == Movement::Horizontal ? glm::vec2(notches * wheelStep, 0.f)
                                                          : glm::vec2(0.f, -notches * wheelStep);
    MoveBy(d);
}

void ScrollView::ScrollIntoView(const Widget& w) {
    const WidgetXform xf = worldXform();
    const Rect view = xf.Apply(localRect());
    const Rect r = w.worldRect();
    glm::vec2 d(0.f);
    for (int i = 0; i < 2; ++i) {
        // Works in world space. A widget too large for the view is lined up at its minimum edge,
        // which on x shows its left end.
        if (r.size()[i] > view.size()[i] || r.min[i] < view.min[i]) d[i] = view.min[i] - r.min[i];
        else if (r.max[i] > view.max[i]) d[i] = view.max[i] - r.max[i];
    }
    // A widget taller than the view shows its top.
    if (r.size().y > view.size().y) d.y = view.max.y - r.max.y;
    velocity_ = glm::vec2(0.f);
    // MoveBy takes own units, so the world distance is divided by the scale; a zero scale gives no
    // movement.
    MoveBy({xf.scale.x != 0.f ? d.x / xf.scale.x : 0.f, xf.scale.y != 0.f ? d.y / xf.scale.y : 0.f});
}

void ScrollView::OnPress(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = glm::vec2(0.f);
    dragSince_ = glm::vec2(0.f);
    Widget::OnPress(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const glm::vec2 s = worldXform().scale;
    const glm::vec2 d{s.x != 0.f ? e.layoutDelta.x / s.x : 0.f, s.y != 0.f ? e.layoutDelta.y / s.y : 0.f};
    dragSince_ += d;
    MoveBy(d);
    Widget::OnDrag(e);
}

void ScrollView::OnRelease(const PointerEvent& e) {
    dragging_ = false;
    Widget::OnRelease(e);
}

void ScrollView::Update(float gameDt, float realDt) {
    Widget::Update(gameDt, realDt);
    // The drag speed divides by realDt. Movement gathered in dragSince_ waits for the next frame
    // with time in it.
    if (realDt <= 0.f) return;
    // Averages the old speed with this frame's: 10 units in 0.02 s is 500 per second, so from rest
    // the result is 250. Holding still halves it each frame, so a pause before release weakens the
    // flick.
    if (dragging_) {
        // Smoothed drag speed becomes the flick's speed on release.
        velocity_ = glm::mix(velocity_, Mask(dragSince_) / realDt, 0.5f);
        dragSince_ = glm::vec2(0.f);
        return;
    }
    // Exponential decay only creeps towards zero, so slow motion is cut off here.
    if (glm::length(velocity_) < 1.f) {
        velocity_ = glm::vec2(0.f);
        return;
    }
    MoveBy(velocity_ * realDt);
    // The exponential makes the decay depend on elapsed time, not on frame count: with damping 8,
    // about 45% of the speed is left after 0.1 s.
    velocity_ *= std::exp(-momentumDamping * realDt);
}

}  // namespace lf
