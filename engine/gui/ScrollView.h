#pragma once
// A clipped view over its children, scrolled by dragging (with momentum) or by the mouse wheel. Its
// rectangle (size and pivot) is the clip; children are the content and keep their own positions,
// the scroll offset is added on top.

#include "engine/gui/Widget.h"

namespace lf {

class ScrollView : public Widget {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    explicit ScrollView(std::string name = {});

    Movement movement = Movement::Vertical;
    bool clipping = true;          // children are cut to the view and catch pointers only inside it
    float momentumDamping = 8.f;   // per second; higher stops a flick sooner
    float wheelStep = 60.f;        // layout units per wheel notch

    glm::vec2 scrollOffset() const { return offset_; }
    // Sets the offset as given (no limits); for restoring a saved scroll.
    void SetScrollOffset(glm::vec2 o) { offset_ = o; }
    // Moves the content by a delta in own units, along the allowed axes, kept inside the limits.
    void MoveBy(glm::vec2 delta);
    // Back to the start: content's top (vertical) or left edge (horizontal) on the view's; stops motion.
    void ResetPosition();
    // Union of the active content's rectangles in own space, without the scroll; none when empty.
    std::optional<Rect> ContentBounds() const;
    // Scrolls (along the allowed axes, within the limits) until `w`, a widget inside the view, is
    // wholly in sight where it fits; stops motion.
    void ScrollIntoView(const Widget& w);
    // A wheel turn: positive moves the content down (shows what is above) on a vertical view.
    void Scroll(float notches);
    bool dragging() const { return dragging_; }

    void OnPress(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnRelease(const PointerEvent& e) override;
    void Update(float gameDt, float realDt) override;
    glm::vec2 ChildOffset() const override { return offset_; }
    std::optional<Rect> ChildClip() const override;

protected:
    LF_WIDGET_CLONE(ScrollView)

private:
    glm::vec2 Mask(glm::vec2 v) const;
    glm::vec2 Clamped(glm::vec2 offset) const;

    glm::vec2 offset_{0.f};
    glm::vec2 velocity_{0.f};   // own units per second
    glm::vec2 dragSince_{0.f};  // dragged since the last frame
    bool dragging_ = false;
};

}  // namespace lf
