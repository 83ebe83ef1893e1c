// Root of the widget tree: screen mapping, hit testing, pointer routing, frame and draw list.
#include "engine/gui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/gui/ScrollView.h"

namespace lf {

// Turns screen input into widget callbacks and the widget tree into a draw list. Pixels become
// layout units with the origin at the screen centre and y up; a recursive walk finds the widget
// under a point, and captures_ ties a touch to it until the lift. Focus uses the same hit test to
// decide which widgets are reachable, then sends them the same press, release and click calls.
// Frame updates the tree and frees destroyed widgets, while BuildDrawList reads it without
// stepping it.
UIRoot::UIRoot(glm::vec2 referenceSize) : Widget("UIRoot"), reference_(referenceSize), screen_(referenceSize) {
    SetScreenSize(referenceSize);
}

void UIRoot::SetScreenSize(glm::vec2 px) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes; the
    // previous mapping stays in force.
    if (!(px.x > 0.f && px.y > 0.f)) return;
    screen_ = px;
    // The smaller ratio wins, so the reference area fits whole: 1920 x 1440 against 1280 x 720
    // gives min(1.5, 2) = 1.5 and a root of 1280 x 960.
    pixelsPerUnit_ = std::min(px.x / reference_.x, px.y / reference_.y);
    Widget::SetSize(px / pixelsPerUnit_);
}

// At 1920 x 1080 and scale 1.5, the top right pixel (1920, 0) maps to (640, 360). LayoutToScreen
// is the exact inverse and must change with it.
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

// Yields the clip for the children of `w` in layout space. No value means unclipped, which differs
// from an empty rectangle that hides everything; nested clips can only shrink.
std::optional<Rect> ClipFor(const Widget& w, const WidgetXform& xf, const std::optional<Rect>& inherited) {
    const std::optional<Rect> own = w.ChildClip();
    if (!own) return inherited;
    const Rect r = xf.Apply(*own);
    return inherited ? inherited->Intersect(r) : r;
}

// Walks children from last to first, the reverse of drawing order, so what is drawn on top is hit
// first, and a child wins over its parent. An inactive or destroyed widget removes its whole
// subtree from the search.
Widget* HitRecursive(const Widget& w, const WidgetXform& xf, glm::vec2 p, const std::optional<Rect>& clip) {
    if (!w.activeSelf() || w.destroyed()) return nullptr;
    const std::optional<Rect> childClip = ClipFor(w, xf, clip);
    if (!childClip || childClip->Contains(p)) {
        for (size_t i = w.childCount(); i-- > 0;) {
            const Widget& c = *w.GetChild(i);
            if (Widget* hit = HitRecursive(c, w.ChildXform(xf, c), p, childClip)) return hit;
        }
    }
    // Tests against the inherited clip, not childClip: a widget's own clip binds its children and
    // leaves the widget itself alone.
    if (w.interactive() && (!clip || clip->Contains(p)) && xf.Apply(w.hitRect()).Contains(p))
        return const_cast<Widget*>(&w);
    return nullptr;
}

void EmitRecursive(const Widget& w, const WidgetXform& xf, float parentAlpha, const std::optional<Rect>& clip,
                   DrawList& out) {
    if (!w.activeSelf() || w.destroyed()) return;
    const float a = parentAlpha * w.alpha();
    // Alphas multiply down the tree, so nothing below a fully transparent widget could show.
    if (a <= 0.f) return;
    // Set for each widget, because the subtree drawn before it may have left its own clip in the
    // list.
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

// Looks no further than the nearest scroll view: if that one is inactive the answer is null, even
// when an outer one is active.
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
    // Stored even when nothing was hit, so that later moves of a held mouse do not turn into
    // hover. It is also in place before OnPress, which can therefore see the touch through
    // pressedBy.
    captures_[touchId] = Capture{hit, e.layout, e.layout, false};
    if (hit) hit->OnPress(e);
}

// Hands a press over from a widget to the scroll view around it. Returns true when it has already
// delivered the drag, so PointerMove must not send it again.
bool UIRoot::TryScrollTakeover(int touchId, Capture& c, const PointerEvent& e) {
    Widget* w = c.widget.Get();
    if (c.scrolling || !w || w->KeepsDrag() || dynamic_cast<ScrollView*>(w)) return false;
    ScrollView* sv = EnclosingScrollView(*w);
    if (!sv) return false;
    // Measured from the press point, not the last move, so slow drags add up. Travel across the
    // view's axis is ignored: with a threshold of 10, a move of (8, 30) in a horizontal view
    // counts as 8 and stays with the widget.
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
    // The view gets a press at the original point and then one drag with the whole distance so
    // far. A press at y = 0 that has reached y = 12 arrives as a drag of 12, so the content
    // catches up with the finger instead of losing the threshold.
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
    // Updated before the takeover and the drag, so the next delta starts here whichever of them
    // handles this move.
    c.last = layout;
    if (TryScrollTakeover(touchId, c, e)) return;
    if (Widget* w = c.widget.Get()) w->OnDrag(e);
}

void UIRoot::PointerUp(int touchId, glm::vec2 px) {
    auto it = captures_.find(touchId);
    if (it == captures_.end()) return;
    // Copied and erased before the callbacks run, so a handler that starts, cancels or queries
    // touches finds this one already ended.
    const Capture c = it->second;
    captures_.erase(it);
    Widget* w = c.widget.Get();
    if (!w) return;
    const PointerEvent e = MakeEvent(touchId, px, ScreenToLayout(px) - c.last);
    w->OnRelease(e);
    // The reference is read again because OnRelease may have destroyed the widget. A click also
    // needs the hit test to return this very widget, so lifting over an interactive child does not
    // count, nor does a press that became a scroll.
    if (!c.scrolling && c.widget.Get() && w->activeInHierarchy() && HitTest(e.layout) == w) w->OnClick();
}

// Ends a touch without a click. No position comes with a cancel, so the release reports the last
// known one.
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
    // Replaced before the callbacks, so a handler that causes another hover change works from the
    // new state.
    hovered_ = w;
    if (old) old->OnHover(false);
    if (w) w->OnHover(true);
}

void UIRoot::MouseHover(glm::vec2 px) { SetHovered(HitTest(ScreenToLayout(px))); }

void UIRoot::Scroll(glm::vec2 px, float notches) {
    // Climbs from the widget under the pointer to the nearest scroll view and stops there; outer
    // views get nothing from this notch.
    for (Widget* w = HitTest(ScreenToLayout(px)); w; w = w->parent()) {
        if (auto* sv = dynamic_cast<ScrollView*>(w)) {
            sv->Scroll(notches);
            return;
        }
    }
}

// --- focus ---

namespace {

constexpr size_t kFocusHistory = 16;

float AlphaInHierarchy(const Widget& w) {
    float a = 1.f;
    for (const Widget* p = &w; p; p = p->parent()) a *= p->alpha();
    return a;
}

bool IsWithin(const Widget* w, const Widget* ancestor) {
    for (; w; w = w->parent())
        if (w == ancestor) return true;
    return false;
}

// The nearest ancestor that clips its children, and its clip in layout space.
const Widget* Clipper(const Widget& w, Rect& clip) {
    for (const Widget* p = w.parent(); p; p = p->parent())
        if (const std::optional<Rect> c = p->ChildClip()) {
            clip = p->worldXform().Apply(*c);
            return p;
        }
    return nullptr;
}

void CollectFocusable(const Widget& w, std::vector<Widget*>& out) {
    if (!w.activeSelf() || w.destroyed()) return;
    if (w.AcceptsFocus()) out.push_back(const_cast<Widget*>(&w));
    for (size_t i = 0; i < w.childCount(); ++i) CollectFocusable(*w.GetChild(i), out);
}

}  // namespace

// Judges a widget by one point, its centre. If a clipping ancestor hides that centre, the point is
// pulled half a unit inside the clip: a centre at y = -300 under a clip from -200 to 200 is tested
// at -199.5.
bool UIRoot::Uncovered(const Widget& w) const {
    glm::vec2 p = w.worldRect().center();
    Rect clip;
    const Widget* clipper = Clipper(w, clip);
    if (clipper) {
        if (clip.Empty()) return false;
        // Scrolled out of sight: the view itself must be uncovered where it is nearest.
        p = glm::clamp(p, clip.min + 0.5f, clip.max - 0.5f);
    }
    if (!worldRect().Contains(p)) return false;
    const Widget* hit = HitTest(p);
    if (!hit) return false;
    // A hit on a descendant counts as the widget itself. Under a clipper, a hit on anything inside
    // it will do, since the tested point may lie over a neighbour that scrolling would move away.
    return hit == &w || IsWithin(hit, &w) || (clipper && IsWithin(hit, clipper));
}

// Uncovered comes last because it runs a hit test from the root; the cheaper checks rule out most
// of the work first.
bool UIRoot::IsFocusCandidate(const Widget& w) const {
    return w.activeInHierarchy() && w.AcceptsFocus() && w.root() == this && w.navigableInHierarchy() &&
           AlphaInHierarchy(w) > 0.02f && Uncovered(w);
}

void UIRoot::FocusCandidates(std::vector<Widget*>& out) const {
    out.clear();
    CollectFocusable(*this, out);
    std::erase_if(out, [this](const Widget* w) { return !IsFocusCandidate(*w); });
}

// Tries the latest entry first. Entries that are not candidates now stay in the list, as they may
// become so again.
Widget* UIRoot::RestoreFromHistory() {
    for (auto it = focusHistory_.rbegin(); it != focusHistory_.rend(); ++it)
        if (Widget* w = it->Get(); w && IsFocusCandidate(*w)) {
            // SetFocus edits focusHistory_ and invalidates the iterator, so the loop has to end
            // here.
            SetFocus(w);
            return w;
        }
    return nullptr;
}

Widget* UIRoot::EnsureFocus() {
    if (Widget* f = focused_.Get(); f && IsFocusCandidate(*f)) {
        // Put on the centre for want of a preferred widget: one that arrives (a button that rose
        // in late) takes over.
        if (awaitPreferred_ && !f->preferredFocus) {
            FocusCandidates(candidates_);
            for (Widget* w : candidates_)
                if (w->preferredFocus) {
                    SetFocus(w);
                    return w;
                }
        }
        return f;
    }
    if (Widget* w = RestoreFromHistory()) return w;
    FocusCandidates(candidates_);
    Widget* best = nullptr;
    float bestScore = 0.f;
    for (Widget* w : candidates_) {
        // The 1e6 puts unpreferred widgets behind preferred ones at ordinary layout distances. The
        // small x term splits ties: preferred widgets at x = -100 and x = 100 on the centre line
        // score 99.9 and 100.1, so the left one wins.
        const glm::vec2 c = w->worldRect().center();
        // Preferred widgets first; then nearest the centre; then the leftmost.
        const float score = (w->preferredFocus ? 0.f : 1e6f) + glm::length(c) + c.x * 1e-3f;
        if (!best || score < bestScore) {
            best = w;
            bestScore = score;
        }
    }
    if (!best) return nullptr;
    SetFocus(best);
    // Has to follow SetFocus, which clears the flag.
    awaitPreferred_ = !best->preferredFocus;
    return best;
}

void UIRoot::SetFocus(Widget* w) {
    // Cleared even when `w` already has the focus, so choosing the current widget on purpose also
    // stops a late preferred one from taking over.
    awaitPreferred_ = false;
    Widget* old = focused_.Get();
    if (old == w) return;
    if (old) {
        // Removes dead entries and an earlier copy of the old widget before appending it, so a
        // widget appears once, at its latest use. Past kFocusHistory the oldest entry goes.
        std::erase_if(focusHistory_, [old](const WidgetRef<Widget>& r) { return !r.Get() || r.Get() == old; });
        focusHistory_.emplace_back(old);
        if (focusHistory_.size() > kFocusHistory) focusHistory_.erase(focusHistory_.begin());
    }
    if (w) std::erase_if(focusHistory_, [w](const WidgetRef<Widget>& r) { return r.Get() == w; });
    focused_ = w;
    if (!w) return;
    // Runs from the innermost scroll view outwards, so an outer view works with the position the
    // inner one has just set.
    for (Widget* p = w->parent(); p; p = p->parent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) sv->ScrollIntoView(*w);
}

// Starts from EnsureFocus, so a lost focus is first placed on a candidate and the move goes on
// from there. That placement stays even when the move itself returns false.
bool UIRoot::MoveFocus(glm::vec2 dir) {
    Widget* from = EnsureFocus();
    if (!from || dir == glm::vec2(0.f)) return false;
    dir = glm::normalize(dir);
    const glm::vec2 across(-dir.y, dir.x);
    const Rect a = from->worldRect();
    FocusCandidates(candidates_);
    Widget* best = nullptr;
    float bestScore = 0.f;
    // Along the way: the widgets in line with this one (their extents overlap across the way)
    // come first; the rest count only within about 60 degrees of the way (a button barely to
    // the right but far above is "up"). Among them, the nearest edge to edge, weighted towards
    // staying in line.
    const auto extent = [](const Rect& r, glm::vec2 axis) {
        // Projection can swap the ends: x from 10 to 50 along (-1, 0) gives -10 and -50, hence the
        // min and max.
        const float p = glm::dot(r.min, axis), q = glm::dot(r.max, axis);
        return glm::vec2(std::min(p, q), std::max(p, q));
    };
    const glm::vec2 aAlong = extent(a, dir), aAcross = extent(a, across);
    for (Widget* w : candidates_) {
        if (w == from) continue;
        const Rect b = w->worldRect();
        const glm::vec2 d = b.center() - a.center();
        const float along = glm::dot(d, dir);
        const float minor = glm::dot(d, across);
        if (along <= 1.f) continue;
        const glm::vec2 bAlong = extent(b, dir), bAcross = extent(b, across);
        const bool inLine = bAcross.x < aAcross.y && aAcross.x < bAcross.y;
        if (!inLine && along < 0.5f * std::fabs(minor)) continue;
        // The gap between facing edges, 0 when the two overlap along the way.
        const float major = std::max(0.f, bAlong.x - aAlong.y);
        // Lower is better, and the gap weighs 13 times the sideways offset. In line, a gap of 20
        // with an offset of 30 scores 6100 and beats a gap of 30 straight ahead at 11700.
        const float score = (inLine ? 0.f : 1e12f) + 13.f * major * major + minor * minor;
        if (!best || score < bestScore) {
            best = w;
            bestScore = score;
        }
    }
    if (!best) return false;
    SetFocus(best);
    return true;
}

// Calls the handlers directly without a capture, so pressedBy does not report this press. The
// reference is checked after each callback because a handler may destroy the widget.
bool UIRoot::PressFocused() {
    Widget* w = EnsureFocus();
    if (!w) return false;
    const WidgetRef<Widget> ref = w;
    const glm::vec2 at = w->worldRect().center();
    const PointerEvent e{-2, LayoutToScreen(at), at, glm::vec2(0.f), false};
    w->OnPress(e);
    if (ref.Get()) w->OnRelease(e);
    if (ref.Get() && w->activeInHierarchy()) w->OnClick();
    return true;
}

bool UIRoot::Back() {
    std::vector<Widget*> active;
    CollectActive(*this, active);
    // Holds references, not pointers, since a handler that declines may still have destroyed or
    // hidden widgets further down the list.
    std::vector<WidgetRef<Widget>> withBack;
    for (Widget* w : active)
        if (w->onBack) withBack.emplace_back(w);
    for (auto it = withBack.rbegin(); it != withBack.rend(); ++it) {
        Widget* w = it->Get();
        if (!w || !w->activeInHierarchy() || !w->onBack) continue;
        const std::function<bool()> handler = w->onBack;  // it may close (and replace) itself
        if (handler()) return true;
    }
    return false;
}

void UIRoot::EmitFocus(DrawList& out) const {
    const Widget* w = focused_.Get();
    if (!focusShown_ || !w || !w->activeInHierarchy()) return;
    out.clip.reset();  // a focused widget is scrolled into sight: its frame is never cut
    const Rect r = w->worldRect();
    const glm::vec2 lo = r.min - focusMargin, hi = r.max + focusMargin;
    const float t = focusThickness;
    Color c = focusColor;
    c.a *= 0.9f + 0.1f * std::sin(focusClock_ * 6.f);
    // The top and bottom bars include the corners and the side bars fit between them, so
    // translucent bars do not overlap. The pulse above keeps alpha between 0.8 and 1 times that of
    // focusColor.
    const Rect edges[4] = {{{lo.x - t, hi.y}, {hi.x + t, hi.y + t}},
                           {{lo.x - t, lo.y - t}, {hi.x + t, lo.y}},
                           {{lo.x - t, lo.y}, {lo.x, hi.y}},
                           {{hi.x, lo.y}, {hi.x + t, hi.y}}};
    for (const Rect& e : edges) out.Add(DrawSprite{std::string(), e, Rect{{0.f, 0.f}, {1.f, 1.f}}, c, glm::vec2(1.f)});
}

void UIRoot::Frame(float gameDt, float realDt) {
    focusClock_ += realDt;
    std::vector<Widget*>& active = frameList_;  // kept between frames: no allocation once warm
    active.clear();
    CollectActive(*this, active);
    // Activity is checked again because an earlier Update may have hidden or destroyed this
    // widget. The pointers hold during the loop because Destroy just sets a mark; SweepDestroyed
    // must therefore stay after it.
    for (Widget* w : active)
        if (w->activeInHierarchy()) w->Update(gameDt, realDt);
    active.clear();
    SweepDestroyed();
}

void UIRoot::BuildDrawList(DrawList& out) const {
    out.measurer = &textMeasurer();
    EmitRecursive(*this, worldXform(), 1.f, std::nullopt, out);
    out.clip.reset();
    EmitFocus(out);
}

}  // namespace lf
