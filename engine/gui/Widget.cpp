// Widget tree: placement through ancestors, activity, ownership, cloning and deferred destruction.
#include "engine/gui/Widget.h"

#include <cassert>
#include <cmath>

#include <glm/common.hpp>

#include "engine/gui/Tween.h"
#include "engine/gui/UIRoot.h"

namespace lf {

// Keeps a tree in which parents own their children, and works out placement, activity and
// destruction by walking up parent_ on demand, with no cached results to refresh. Destroy just
// marks a widget; SweepDestroyed later frees it with its subtree. Outside references go through a
// shared handle that the destructor clears, so they can outlive the widget. Clone builds a copy
// from CloneSelf and then adds the tweens and children.
bool WidgetHandleAlive(const WidgetHandle& h) { return h.widget && !h.widget->destroyed(); }

Widget::Widget(std::string n) : name(std::move(n)), handle_(std::make_shared<WidgetHandle>(WidgetHandle{this})) {}

// Parent, children, tweens and the destroyed mark are not copied. The handle must be new: with a
// shared one, destroying the copy would clear references to the original.
Widget::Widget(const Widget& o)
    : name(o.name),
      preferredFocus(o.preferredFocus),
      localPosition_(o.localPosition_),
      localScale_(o.localScale_),
      alpha_(o.alpha_),
      size_(o.size_),
      pivot_(o.pivot_),
      anchor_(o.anchor_),
      hitBox_(o.hitBox_),
      active_(o.active_),
      interactive_(o.interactive_),
      focusable_(o.focusable_),
      navigable_(o.navigable_),
      handle_(std::make_shared<WidgetHandle>(WidgetHandle{this})) {}

Widget::~Widget() {
    // Cleared first, so references to this widget already read as dead while its children and
    // tweens are being destroyed.
    handle_->widget = nullptr;
    children_.clear();
    tweens_.clear();
}

// NaN becomes 0, which keeps alpha_ within 0..1.
void Widget::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.f : glm::clamp(a, 0.f, 1.f); }

Rect Widget::localRect() const {
    const glm::vec2 min = -size_ * PivotFraction(pivot_);
    return {min, min + size_};
}

// The child's position is scaled by this widget alone; its own scale affects just what lies inside
// it. With this widget at x = 100 and scale 2, an unanchored child at x = 10 lands at 120 if
// ChildOffset is zero.
WidgetXform Widget::ChildXform(const WidgetXform& self, const Widget& child) const {
    glm::vec2 local = child.localPosition_ + ChildOffset();
    if (child.anchor_) local += PivotPoint(localRect(), *child.anchor_);
    return {self.Apply(local), self.scale * child.localScale_ * child.ExtraScale()};
}

WidgetXform Widget::worldXform() const {
    if (parent_) return parent_->ChildXform(parent_->worldXform(), *this);
    return {localPosition_, localScale_ * ExtraScale()};
}

// A zero scale has no inverse; 0 is returned for that axis to keep infinity and NaN out of stored
// positions.
static glm::vec2 SafeDivide(glm::vec2 a, glm::vec2 b) {
    return {b.x != 0.f ? a.x / b.x : 0.f, b.y != 0.f ? a.y / b.y : 0.f};
}

glm::vec2 Widget::WorldToLocal(glm::vec2 p) const {
    const WidgetXform xf = worldXform();
    return SafeDivide(p - xf.position, xf.scale);
}

void Widget::SetWorldPosition(glm::vec2 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    // Undoes ChildXform step by step, so a new term there needs its counterpart here.
    glm::vec2 local = parent_->WorldToLocal(p) - parent_->ChildOffset();
    if (anchor_) local -= PivotPoint(parent_->localRect(), *anchor_);
    localPosition_ = local;
}

void Widget::SetActive(bool a) { active_ = a; }

bool Widget::activeInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->active_ || w->destroyed_) return false;
    return true;
}

// The nearest setting wins: a widget's own value overrides its ancestors', and with none set the
// answer is true.
bool Widget::navigableInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (w->navigable_) return *w->navigable_;
    return true;
}

Widget* Widget::AddChild(std::unique_ptr<Widget> child) {
    assert(child && !child->parent_);
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

void Widget::SetParent(Widget* newParent) {
    assert(parent_ && newParent && "a widget always has an owner; roots cannot move");
    for (const Widget* w = newParent; w; w = w->parent_)
        if (w == this) return;  // would own itself
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() != this) continue;
        std::unique_ptr<Widget> self = std::move(siblings[i]);
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
        // AddChild asserts that its argument has no parent. Ownership sits in `self` in between,
        // so erasing the empty slot does not delete the widget.
        parent_ = nullptr;
        newParent->AddChild(std::move(self));
        return;
    }
}

int Widget::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Widget::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const int from = siblingIndex();
    const int last = static_cast<int>(s.size()) - 1;
    // Negative and too large indices mean last. The index counts after removal: moving A to 2 in A
    // B C D leaves B C D, then gives B C A D.
    const int to = (i < 0 || i > last) ? last : i;
    std::unique_ptr<Widget> self = std::move(s[static_cast<size_t>(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

// Searches depth first, so a match deep under the first child comes before a direct second child.
// The widget itself is not tested.
Widget* Widget::Find(const std::string& childName) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name == childName) return c.get();
        if (Widget* w = c->Find(childName)) return w;
    }
    return nullptr;
}

UIRoot* Widget::root() const {
    const Widget* w = this;
    while (w->parent_) w = w->parent_;
    return dynamic_cast<UIRoot*>(const_cast<Widget*>(w));
}

std::unique_ptr<Widget> Widget::Clone() const {
    std::unique_ptr<Widget> c = CloneSelf();
    // AddTween makes the copy the host, so tweens without a target of their own animate the copy;
    // an explicit target still refers to the same widget as before.
    for (auto& t : tweens_) c->AddTween(t->Clone());
    for (auto& ch : children_)
        if (!ch->destroyed_) c->AddChild(ch->Clone());
    return c;
}

void Widget::Destroy() { destroyed_ = true; }

bool Widget::destroyed() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (w->destroyed_) return true;
    return false;
}

Tween* Widget::AddTween(std::unique_ptr<Tween> t) {
    t->host_ = this;
    tweens_.push_back(std::move(t));
    return tweens_.back().get();
}

void Widget::Update(float gameDt, float realDt) {
    const size_t n = tweens_.size();  // tweens added by a finished event start next frame
    // Indexed because a callback may add tweens and reallocate the vector, which would break
    // iterators.
    for (size_t i = 0; i < n; ++i) tweens_[i]->Tick(gameDt, realDt);
}

void Widget::Emit(DrawList&, const WidgetXform&, float) const {}

void Widget::SweepDestroyed() {
    // Frees marked children with their whole subtrees first, so the recursion visits survivors
    // alone.
    std::erase_if(children_, [](const std::unique_ptr<Widget>& c) { return c->destroyed_; });
    for (auto& c : children_) c->SweepDestroyed();
}

}  // namespace lf
