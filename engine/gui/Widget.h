#pragma once
// Base of the 2D widget tree. Positions are in layout units of the 1280 x 720 reference layout,
// origin at the parent's origin (or at its anchor point), +y up. A widget owns its children and its
// tweens; Destroy() marks it, and the root deletes marked widgets at the end of its frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/gui/Geometry.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class DrawList;
class Tween;
class UIRoot;

// A widget's placement in layout space: layout point = position + scale * local point.
struct WidgetXform {
    glm::vec2 position{0.f};
    glm::vec2 scale{1.f};

    glm::vec2 Apply(glm::vec2 local) const { return position + scale * local; }
    Rect Apply(const Rect& r) const {
        const glm::vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

class Widget {
public:
    explicit Widget(std::string name = {});
    virtual ~Widget();
    Widget& operator=(const Widget&) = delete;

    std::string name;

    // --- placement ---
    glm::vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec2 p) { localPosition_ = p; }
    glm::vec2 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec2 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s}; }
    // Own opacity 0..1 (clamped); what is drawn multiplies the alphas of all ancestors.
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    // Width and height in layout units (before scale); with the pivot they give the widget's rectangle.
    glm::vec2 size() const { return size_; }
    virtual void SetSize(glm::vec2 s) { size_ = glm::max(s, glm::vec2(0.f)); }
    void SetWidth(float w) { SetSize({w, size_.y}); }
    void SetHeight(float h) { SetSize({size_.x, h}); }
    // Which point of the widget's rectangle sits on its position (default centre).
    Pivot pivot() const { return pivot_; }
    void SetPivot(Pivot p) { pivot_ = p; }
    // When set, the local position counts from that point of the parent's rectangle instead of the
    // parent's origin (a child of the root anchored TopLeft stays in the screen's top-left corner).
    std::optional<Pivot> anchor() const { return anchor_; }
    void SetAnchor(std::optional<Pivot> a) { anchor_ = a; }

    // The widget's rectangle in its own space (origin at its position).
    Rect localRect() const;
    // Rectangle that catches pointers, own space: the widget's rectangle unless a hit box is set.
    Rect hitRect() const { return hitBox_ ? *hitBox_ : localRect(); }
    void SetHitBox(std::optional<Rect> r) { hitBox_ = r; }

    // Placement in layout space (of the root), through every ancestor.
    WidgetXform worldXform() const;
    glm::vec2 worldPosition() const { return worldXform().position; }
    Rect worldRect() const { return worldXform().Apply(localRect()); }
    // A layout point in this widget's own space (where its children's positions live).
    glm::vec2 WorldToLocal(glm::vec2 layoutPoint) const;
    // Moves the widget so its position lands on the given layout point.
    void SetWorldPosition(glm::vec2 layoutPoint);

    // --- activity ---
    // An inactive widget and everything below it is not drawn, catches no pointers, runs no tweens
    // and is skipped by grids.
    bool activeSelf() const { return active_; }
    void SetActive(bool a);
    bool activeInHierarchy() const;
    // Whether the widget catches pointers (buttons and scroll views do by default).
    bool interactive() const { return interactive_; }
    void SetInteractive(bool i) { interactive_ = i; }

    // --- keyboard and controller focus (UIRoot moves it) ---
    // Whether the focus may rest on this widget now. Unset: what its type says (a button that is
    // enabled may, a plain widget may not); set: that, for a widget that catches pointers.
    virtual bool AcceptsFocus() const { return focusable_.value_or(false) && interactive_; }
    void SetFocusable(std::optional<bool> f) { focusable_ = f; }
    // Whether the focus may enter this subtree: the nearest of the widget and its ancestors that
    // sets it decides; set nowhere: it may. (The in-play display keeps the keys for the fight.)
    void SetNavigable(std::optional<bool> n) { navigable_ = n; }
    bool navigableInHierarchy() const;
    // Taken first when the focus has to find a new home among the widgets now up.
    bool preferredFocus = false;
    // What the back key does while this widget is active in the hierarchy: true when it took the
    // press. The topmost such widget is asked first; one that returns false lets those below try.
    // A listener: clones do not copy it.
    std::function<bool()> onBack;

    // --- tree ---
    Widget* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Widget* GetChild(size_t i) const { return children_[i].get(); }
    template <class T, class... Args>
    T* AddChild(Args&&... args) {
        return static_cast<T*>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Widget* AddChild(std::unique_ptr<Widget> child);
    // Makes a copy of `templ`'s subtree (properties and tweens; no listeners) as this widget's last child.
    template <class T>
    T* AddClone(const T& templ) {
        return static_cast<T*>(AddChild(templ.Clone()));
    }
    // Moves this widget under `newParent` (last child), keeping its local position.
    void SetParent(Widget* newParent);
    int siblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // First descendant (depth-first, this widget excluded) with the name, or nullptr.
    Widget* Find(const std::string& childName) const;
    template <class T>
    T* FindChild(const std::string& childName) const {
        return dynamic_cast<T*>(Find(childName));
    }
    // The root of the tree, or nullptr when the widget hangs under no UIRoot.
    UIRoot* root() const;

    // A deep copy without parent and without listeners.
    std::unique_ptr<Widget> Clone() const;

    // Marks the widget and its subtree for deletion at the end of the root's frame; from now on it
    // is not drawn, hit, updated or laid out, and references to it read as none. Idempotent.
    void Destroy();
    // True once this widget or an ancestor is marked.
    bool destroyed() const;

    // --- tweens ---
    template <class T, class... Args>
    T* AddTween(Args&&... args) {
        return static_cast<T*>(AddTween(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Tween* AddTween(std::unique_ptr<Tween> t);
    template <class T>
    T* GetTween() const {
        for (auto& t : tweens_)
            if (auto* c = dynamic_cast<T*>(t.get())) return c;
        return nullptr;
    }
    size_t tweenCount() const { return tweens_.size(); }
    Tween* GetTween(size_t i) const { return tweens_[i].get(); }

    // --- pointer events (raised only on interactive widgets) ---
    Event<const PointerEvent&> onPress;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onRelease;  // also when the press was cancelled (see PointerEvent)
    CallbackList onClick;                  // released over the widget it pressed, not cancelled
    Event<bool> onHover;                   // the mouse entered (true) or left (false)

    // Called by the root; overrides raise the events above (call the base).
    virtual void OnPress(const PointerEvent& e) { onPress.Invoke(e); }
    virtual void OnDrag(const PointerEvent& e) { onDrag.Invoke(e); }
    virtual void OnRelease(const PointerEvent& e) { onRelease.Invoke(e); }
    virtual void OnClick() { onClick.Invoke(); }
    virtual void OnHover(bool over) { onHover.Invoke(over); }
    // A widget that tracks a drag itself (a joystick) keeps it even inside a scroll view.
    virtual bool KeepsDrag() const { return false; }

    // --- per frame (called by the root on active widgets) ---
    // gameDt is scaled time (0 while paused), realDt unscaled; both seconds.
    virtual void Update(float gameDt, float realDt);
    // Appends what the widget itself draws (children are visited by the caller).
    virtual void Emit(DrawList& out, const WidgetXform& xf, float alpha) const;
    // Extra scale applied to the widget and its subtree after localScale (button feedback).
    virtual glm::vec2 ExtraScale() const { return glm::vec2(1.f); }
    // Offset added to every child's position (a scroll view's scroll).
    virtual glm::vec2 ChildOffset() const { return glm::vec2(0.f); }
    // A clip rectangle in own space that bounds what the children draw and catch (scroll views).
    virtual std::optional<Rect> ChildClip() const { return std::nullopt; }

    // The placement of `child` (one of this widget's children) given this widget's own placement.
    WidgetXform ChildXform(const WidgetXform& self, const Widget& child) const;

    const std::shared_ptr<WidgetHandle>& handle() const { return handle_; }

protected:
    // Copies properties (not parent, children, tweens, listeners or identity) for Clone().
    Widget(const Widget& other);
    virtual std::unique_ptr<Widget> CloneSelf() const { return std::unique_ptr<Widget>(new Widget(*this)); }
    const std::optional<bool>& focusableSetting() const { return focusable_; }

private:
    friend class UIRoot;
    void SweepDestroyed();

    glm::vec2 localPosition_{0.f};
    glm::vec2 localScale_{1.f};
    float alpha_ = 1.f;
    glm::vec2 size_{0.f};
    Pivot pivot_ = Pivot::Center;
    std::optional<Pivot> anchor_;
    std::optional<Rect> hitBox_;
    bool active_ = true;
    bool interactive_ = false;
    bool destroyed_ = false;
    std::optional<bool> focusable_;
    std::optional<bool> navigable_;

    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::shared_ptr<WidgetHandle> handle_;
};

// Clones a widget type through its copy constructor (for CloneSelf overrides).
#define LF_WIDGET_CLONE(Type) \
    std::unique_ptr<Widget> CloneSelf() const override { return std::unique_ptr<Widget>(new Type(*this)); }

}  // namespace lf
