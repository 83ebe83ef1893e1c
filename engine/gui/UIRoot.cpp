// Root of the widget tree: screen mapping, hit testing, pointer routing, frame and draw list.
#include "engine/gui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/ScrollView.h"

namespace lf {

UIRoot::UIRoot(glm::vec2 referenceSize) : Widget("UIRoot"), reference_(referenceSize), screen_(referenceSize) {
    SetScreenSize(referenceSize);
}

void UIRoot::SetScreenSize(glm::vec2 px) {
    if (!(px.x > 0.f && px.y > 0.f)) return;
    screen_ = px;
    pixelsPerUnit_ = std::min(px.x / reference_.x, px.y / reference_.y);
    Widget::SetSize(px / pixelsPerUnit_);
}

glm::vec2 UIRoot::ScreenToLayout(glm::vec2 px) const {
    return glm::vec2{px.x - 0.5f * screen_.x, 0.5f * screen_.y - px.y} / pixelsPerUnit_;
}

glm::vec2 UIRoot::LayoutToScreen(glm::vec2 p) const {
    return {0.5f * screen_.x + p.x * pixelsPerUnit_, 0.5f * screen_.y - p.y * pixelsPerUnit_};
}

const TextMeasurer& UIRoot::textMeasurer() const {
    static const ApproxTextMeasurer approx;
    return measurer_ ? *measurer_ : approx;
}

std::optional<glm::vec2> UIRoot::SpriteSize(const std::string& sprite) const {
    if (!spriteSizes_) return std::nullopt;
    return spriteSizes_(sprite);
}

namespace {

std::optional<Rect> ClipFor(const Widget& w, const WidgetXform& xf, const std::optional<Rect>& inherited) {
    const std::optional<Rect> own = w.ChildClip();
    if (!own) return inherited;
    const Rect r = xf.Apply(*own);
    return inherited ? inherited->Intersect(r) : r;
}

Widget* HitRecursive(const Widget& w, const WidgetXform& xf, glm::vec2 p, const std::optional<Rect>& clip) {
    if (!w.activeSelf() || w.destroyed()) return nullptr;
    const std::optional<Rect> childClip = ClipFor(w, xf, clip);
    if (!childClip || childClip->Contains(p)) {
        for (size_t i = w.childCount(); i-- > 0;) {
            const Widget& c = *w.GetChild(i);
            if (Widget* hit = HitRecursive(c, w.ChildXform(xf, c), p, childClip)) return hit;
        }
    }
    if (w.interactive() && (!clip || clip->Contains(p)) && xf.Apply(w.hitRect()).Contains(p))
        return const_cast<Widget*>(&w);
    return nullptr;
}

void EmitRecursive(const Widget& w, const WidgetXform& xf, float parentAlpha, const std::optional<Rect>& clip,
                   DrawList& out) {
    if (!w.activeSelf() || w.destroyed()) return;
    const float a = parentAlpha * w.alpha();
    if (a <= 0.f) return;
    out.clip = clip;
    w.Emit(out, xf, a);
    const std::optional<Rect> childClip = ClipFor(w, xf, clip);
    if (childClip && childClip->Empty()) return;
    for (size_t i = 0; i < w.childCount(); ++i) {
        const Widget& c = *w.GetChild(i);
        EmitRecursive(c, w.ChildXform(xf, c), a, childClip, out);
    }
}

void CollectActive(Widget& w, std::vector<Widget*>& out) {
    if (!w.activeSelf() || w.destroyed()) return;
    out.push_back(&w);
    for (size_t i = 0; i < w.childCount(); ++i) CollectActive(*w.GetChild(i), out);
}

ScrollView* EnclosingScrollView(const Widget& w) {
    for (Widget* p = w.parent(); p; p = p->parent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv->activeInHierarchy() ? sv : nullptr;
    return nullptr;
}

}  // namespace

Widget* UIRoot::HitTest(glm::vec2 p) const { return HitRecursive(*this, worldXform(), p, std::nullopt); }

Widget* UIRoot::pressedBy(int touchId) const {
    auto it = captures_.find(touchId);
    return it == captures_.end() ? nullptr : it->second.widget.Get();
}

PointerEvent UIRoot::MakeEvent(int touchId, glm::vec2 px, glm::vec2 delta) const {
    return PointerEvent{touchId, px, ScreenToLayout(px), delta, false};
}

void UIRoot::PointerDown(int touchId, glm::vec2 px) {
    if (captures_.count(touchId)) PointerCancel(touchId);  // a lift we never heard of
    const PointerEvent e = MakeEvent(touchId, px, glm::vec2(0.f));
    Widget* hit = HitTest(e.layout);
    captures_[touchId] = Capture{hit, e.layout, e.layout, false};
    if (hit) hit->OnPress(e);
}

bool UIRoot::TryScrollTakeover(int touchId, Capture& c, const PointerEvent& e) {
    Widget* w = c.widget.Get();
    if (c.scrolling || !w || w->KeepsDrag() || dynamic_cast<ScrollView*>(w)) return false;
    ScrollView* sv = EnclosingScrollView(*w);
    if (!sv) return false;
    glm::vec2 moved = e.layout - c.pressedAt;
    if (sv->movement == ScrollView::Movement::Horizontal) moved.y = 0.f;
    if (sv->movement == ScrollView::Movement::Vertical) moved.x = 0.f;
    if (std::hypot(moved.x, moved.y) <= dragThreshold) return false;
    PointerEvent cancel = e;
    cancel.cancelled = true;
    cancel.layoutDelta = glm::vec2(0.f);
    w->OnRelease(cancel);
    c.widget = sv;
    c.scrolling = true;
    PointerEvent press = MakeEvent(touchId, LayoutToScreen(c.pressedAt), glm::vec2(0.f));
    sv->OnPress(press);
    PointerEvent drag = e;
    drag.layoutDelta = e.layout - c.pressedAt;
    sv->OnDrag(drag);
    return true;
}

void UIRoot::PointerMove(int touchId, glm::vec2 px) {
    auto it = captures_.find(touchId);
    if (it == captures_.end()) {
        if (touchId == -1) MouseHover(px);
        return;
    }
    Capture& c = it->second;
    const glm::vec2 layout = ScreenToLayout(px);
    const PointerEvent e = MakeEvent(touchId, px, layout - c.last);
    c.last = layout;
    if (TryScrollTakeover(touchId, c, e)) return;
    if (Widget* w = c.widget.Get()) w->OnDrag(e);
}

void UIRoot::PointerUp(int touchId, glm::vec2 px) {
    auto it = captures_.find(touchId);
    if (it == captures_.end()) return;
    const Capture c = it->second;
    captures_.erase(it);
    Widget* w = c.widget.Get();
    if (!w) return;
    const PointerEvent e = MakeEvent(touchId, px, ScreenToLayout(px) - c.last);
    w->OnRelease(e);
    if (!c.scrolling && c.widget.Get() && w->activeInHierarchy() && HitTest(e.layout) == w) w->OnClick();
}

void UIRoot::PointerCancel(int touchId) {
    auto it = captures_.find(touchId);
    if (it == captures_.end()) return;
    const Capture c = it->second;
    captures_.erase(it);
    if (Widget* w = c.widget.Get()) {
        PointerEvent e = MakeEvent(touchId, LayoutToScreen(c.last), glm::vec2(0.f));
        e.cancelled = true;
        w->OnRelease(e);
    }
}

void UIRoot::SetHovered(Widget* w) {
    Widget* old = hovered_.Get();
    if (old == w) return;
    hovered_ = w;
    if (old) old->OnHover(false);
    if (w) w->OnHover(true);
}

void UIRoot::MouseHover(glm::vec2 px) { SetHovered(HitTest(ScreenToLayout(px))); }

void UIRoot::Scroll(glm::vec2 px, float notches) {
    for (Widget* w = HitTest(ScreenToLayout(px)); w; w = w->parent()) {
        if (auto* sv = dynamic_cast<ScrollView*>(w)) {
            sv->Scroll(notches);
            return;
        }
    }
}

void UIRoot::Frame(float gameDt, float realDt) {
    std::vector<Widget*>& active = frameList_;  // kept between frames: no allocation once warm
    active.clear();
    CollectActive(*this, active);
    for (Widget* w : active)
        if (w->activeInHierarchy()) w->Update(gameDt, realDt);
    active.clear();
    SweepDestroyed();
}

void UIRoot::BuildDrawList(DrawList& out) const {
    out.measurer = &textMeasurer();
    EmitRecursive(*this, worldXform(), 1.f, std::nullopt, out);
    out.clip.reset();
}

}  // namespace lf
