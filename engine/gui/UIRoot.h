#pragma once
// Top of a widget tree: maps the screen to the layout, routes touches and the mouse to widgets,
// runs the widgets' frame and lists what they draw.
//
// Layout: the reference size (1280 x 720) fits the screen with one uniform scale; the other axis
// grows, so the reference layout is never cut and anchored widgets reach the real screen edges.
// Pointers: each touch (the mouse is touch -1) owns the widget it pressed until it lifts; that widget
// alone gets its drags and release, and a click when it lifts over it again. A press that starts
// inside a scroll view and moves past dragThreshold hands over to the scroll view (the pressed widget
// gets a cancelled release) unless the widget keeps its drags.
// Focus: keyboards and controllers reach the same widgets a pointer could press. The focus rests on
// one of the candidates (widgets that accept focus, are active, navigable, on screen, not faded
// out, and not covered by another widget that catches pointers at their centre; one inside a
// scroll view counts while the view itself is uncovered, and is scrolled into view when focused).
// While the focus shows, a frame is drawn around it over everything else.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/DrawList.h"
#include "engine/gui/TextMeasurer.h"
#include "engine/gui/Widget.h"

namespace lf {

class UIRoot : public Widget {
public:
    using SpriteSizeFn = std::function<std::optional<glm::vec2>(const std::string&)>;

    explicit UIRoot(glm::vec2 referenceSize = {1280.f, 720.f});

    glm::vec2 referenceSize() const { return reference_; }
    // The screen in pixels; sets the layout scale and the root's size.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screen_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 ScreenToLayout(glm::vec2 pixels) const;
    glm::vec2 LayoutToScreen(glm::vec2 layout) const;

    // Measures text for labels; not owned, must outlive its use. Unset: ApproxTextMeasurer.
    void SetTextMeasurer(const TextMeasurer* m) { measurer_ = m; }
    const TextMeasurer& textMeasurer() const;
    // Atlas sizes of sprites by name (for Sprite::MakePixelPerfect).
    void SetSpriteSizes(SpriteSizeFn fn) { spriteSizes_ = std::move(fn); }
    std::optional<glm::vec2> SpriteSize(const std::string& sprite) const;

    // The topmost active interactive widget whose hit rectangle holds the layout point (clips of
    // scroll views included), or nullptr.
    Widget* HitTest(glm::vec2 layoutPoint) const;
    bool IsOverWidget(glm::vec2 pixels) const { return HitTest(ScreenToLayout(pixels)) != nullptr; }
    // The widget the touch pressed and still holds, or nullptr.
    Widget* pressedBy(int touchId) const;

    // Run by the buttons that ask for it on each click (the screens' click sound, which the
    // screens' builder sets up); unset: silent.
    std::function<void()> clickFeedback;

    float dragThreshold = 10.f;  // layout units a press may move inside a scroll view before it scrolls

    // Pointer feed, screen pixels. Mouse: touch -1 while its left button is down; moves without a
    // button give hover.
    void PointerDown(int touchId, glm::vec2 pixels);
    void PointerMove(int touchId, glm::vec2 pixels);
    void PointerUp(int touchId, glm::vec2 pixels);
    void PointerCancel(int touchId);
    void MouseHover(glm::vec2 pixels);
    void Scroll(glm::vec2 pixels, float notches);

    // --- keyboard and controller focus ---
    // The focused widget (it may have stopped being a candidate since; EnsureFocus moves it on).
    Widget* focused() const { return focused_.Get(); }
    // Whether the focus is drawn (a keyboard or controller is in use).
    bool focusShown() const { return focusShown_; }
    void SetFocusShown(bool shown) { focusShown_ = shown; }
    // Every widget the focus may rest on now, in drawing order.
    void FocusCandidates(std::vector<Widget*>& out) const;
    bool IsFocusCandidate(const Widget& w) const;
    // Keeps the focus on a candidate: the focused widget while it stays one; else the latest
    // widget focused before that is one again (back on the menu, the button that opened the shop);
    // else a preferred candidate; else the one nearest the screen's centre (the leftmost of equals),
    // which gives way to a preferred candidate that comes up before the player moves the focus.
    // Returns it, or nullptr when nothing can take the focus.
    Widget* EnsureFocus();
    // Focuses `w` (nullptr: nothing) and scrolls it into view inside its scroll views.
    void SetFocus(Widget* w);
    // Moves the focus to the nearest candidate in `direction` (screen axes, +y up), preferring those
    // in line with the focused widget. False when there is none that way.
    bool MoveFocus(glm::vec2 direction);
    // Presses and releases the focused widget as a tap would: its press, release and click.
    // False when nothing has the focus.
    bool PressFocused();
    // The back key: asks each active widget with onBack, topmost first, until one takes it.
    bool Back();
    Color focusColor{1.f, 0.93f, 0.35f, 1.f};
    float focusThickness = 6.f;  // layout units
    float focusMargin = 7.f;     // layout units between the widget and the frame

    // One frame: Update on every active widget (tweens, feedback, scrolling, label layout; widgets
    // created during it start next frame), then deletes widgets marked by Destroy().
    void Frame(float gameDt, float realDt);
    // Everything visible, in drawing order (a widget before its children, children in order).
    void BuildDrawList(DrawList& out) const;

protected:
    LF_WIDGET_CLONE(UIRoot)

private:
    struct Capture {
        WidgetRef<Widget> widget;
        glm::vec2 pressedAt{0.f};
        glm::vec2 last{0.f};
        bool scrolling = false;
    };
    PointerEvent MakeEvent(int touchId, glm::vec2 pixels, glm::vec2 delta) const;
    bool TryScrollTakeover(int touchId, Capture& c, const PointerEvent& e);
    void SetHovered(Widget* w);
    bool Uncovered(const Widget& w) const;
    Widget* RestoreFromHistory();
    void EmitFocus(DrawList& out) const;

    glm::vec2 reference_;
    glm::vec2 screen_;
    float pixelsPerUnit_ = 1.f;
    const TextMeasurer* measurer_ = nullptr;
    SpriteSizeFn spriteSizes_;
    std::map<int, Capture> captures_;
    WidgetRef<Widget> hovered_;
    std::vector<Widget*> frameList_;
    WidgetRef<Widget> focused_;
    std::vector<WidgetRef<Widget>> focusHistory_;  // earlier focus, latest last
    bool focusShown_ = false;
    // The focus went to the centre for want of a preferred widget (SetFocus, the player's move,
    // ends it).
    bool awaitPreferred_ = false;
    float focusClock_ = 0.f;  // real seconds, for the frame's pulse
    mutable std::vector<Widget*> candidates_;
};

}  // namespace lf
