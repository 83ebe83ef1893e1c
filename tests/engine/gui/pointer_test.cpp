// Routing of touches and the mouse: hit tests, ownership per touch, clicks, scroll hand-over.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/UIRoot.h"

namespace lf {
namespace {

// Records what one widget hears.
struct Recorder {
    // The callbacks keep a pointer to this recorder, so it must stay where it is, neither copied
    // nor moved, for as long as the widget can raise events.
    explicit Recorder(Widget* w) {
        w->onPress.Add([this](const PointerEvent& e) { log += fmt::format("P{} ", e.touchId); });
        w->onDrag.Add([this](const PointerEvent& e) { log += fmt::format("D{} ", e.touchId); });
        w->onRelease.Add([this](const PointerEvent& e) {
            log += fmt::format("{}{} ", e.cancelled ? "X" : "R", e.touchId);
        });
        w->onClick.Add([this] { log += "C "; });
    }
    // One letter for each event, in order: P press, D drag, R release, X cancelled release, C
    // click. All but the click carry the touch id, so a whole gesture can be compared as one
    // string.
    std::string log;
};

class PointerTest : public ::testing::Test {
protected:
    // The 1280 x 720 screen equals the layout, so a layout point p is the pixel (640 + x, 360 - y).
    static glm::vec2 Px(float x, float y) { return {640.f + x, 360.f - y}; }
    // The fixture's tests rely on order of creation: a button made later lies over an earlier
    // sibling where they overlap.
    Button* MakeButton(Widget* parent, const char* name, glm::vec2 at, glm::vec2 size = {100.f, 100.f}) {
        Button* b = parent->AddChild<Button>(name);
        b->SetLocalPosition(at);
        b->SetSize(size);
        return b;
    }
    UIRoot root;
};

TEST_F(PointerTest, HitTestFindsTheTopmostActiveInteractiveWidget) {
    Button* under = MakeButton(&root, "under", {0.f, 0.f}, {200.f, 200.f});
    Button* over = MakeButton(&root, "over", {50.f, 0.f});
    Sprite* decor = root.AddChild<Sprite>("decor");  // not interactive: touches pass through it
    decor->SetSize({1000.f, 1000.f});
    // HitTest takes layout units. over covers x from 0 to 100 and under from -100 to 100, so 60
    // lies in both and the later one wins, while -60 lies in under alone.
    EXPECT_EQ(root.HitTest({60.f, 0.f}), over);
    EXPECT_EQ(root.HitTest({-60.f, 0.f}), under);
    EXPECT_EQ(root.HitTest({300.f, 0.f}), nullptr);
    over->SetActive(false);
    EXPECT_EQ(root.HitTest({60.f, 0.f}), under);
    over->SetActive(true);
    over->SetAlpha(0.f);  // invisible still catches touches (floating joystick backgrounds)
    EXPECT_EQ(root.HitTest({60.f, 0.f}), over);
    over->SetInteractive(false);
    EXPECT_EQ(root.HitTest({60.f, 0.f}), under);
    // The hit box is relative to the widget and replaces its size for touches: (-60, 0) is still
    // inside the 200 wide button but no longer hits, while (5, 5) does.
    under->SetHitBox(Rect{{-10.f, -10.f}, {10.f, 10.f}});
    EXPECT_EQ(root.HitTest({-60.f, 0.f}), nullptr);
    EXPECT_EQ(root.HitTest({5.f, 5.f}), under);
}

TEST_F(PointerTest, TwoTouchesEachOwnWhatTheyPressed) {
    Button* jump = MakeButton(&root, "jump", {400.f, -200.f});
    Button* stick = MakeButton(&root, "stick", {-400.f, -200.f}, {300.f, 300.f});
    Recorder j(jump), s(stick);
    root.PointerDown(3, Px(-400.f, -200.f));  // thumb on the stick
    root.PointerDown(7, Px(400.f, -200.f));   // other thumb on jump
    EXPECT_TRUE(jump->pressed());
    EXPECT_TRUE(stick->pressed());
    EXPECT_EQ(root.pressedBy(3), stick);
    EXPECT_EQ(root.pressedBy(7), jump);
    root.PointerMove(3, Px(-300.f, -200.f));
    root.PointerMove(3, Px(380.f, -200.f));  // dragged across onto the jump button: still the stick's
    // Ends touch 7 while touch 3 hovers over the same button, so the release must be matched by
    // touch id and not by position.
    root.PointerUp(7, Px(400.f, -200.f));
    EXPECT_FALSE(jump->pressed());
    EXPECT_TRUE(stick->pressed());
    root.PointerUp(3, Px(380.f, -200.f));  // lifted over another widget: no click for the stick
    EXPECT_EQ(j.log, "P7 R7 C ");
    // Both moves reach the stick, even the one far outside it, and the release too. There is no C
    // because the finger was lifted at x = 380, and the stick ends at -250.
    EXPECT_EQ(s.log, "P3 D3 D3 R3 ");
    EXPECT_EQ(root.pressedBy(3), nullptr);
}

TEST_F(PointerTest, DragEventsCarryDeltas) {
    Button* b = MakeButton(&root, "b", {0.f, 0.f}, {400.f, 400.f});
    std::vector<glm::vec2> deltas;
    b->onDrag.Add([&](const PointerEvent& e) { deltas.push_back(e.layoutDelta); });
    root.SetScreenSize({2560.f, 1440.f});  // 2 pixels per unit
    root.PointerDown(1, {1280.f, 720.f});
    root.PointerMove(1, {1300.f, 700.f});
    ASSERT_EQ(deltas.size(), 1u);
    // The pixels move by (20, -20). At 2 pixels per unit that is 10 units each way, and y changes
    // sign because pixels count downwards and the layout upwards.
    EXPECT_EQ(deltas[0], glm::vec2(10.f, 10.f));
}

TEST_F(PointerTest, DisabledButtonBlocksButRaisesNothing) {
    Button* under = MakeButton(&root, "under", {0.f, 0.f});
    Button* b = MakeButton(&root, "b", {0.f, 0.f});
    Recorder r(b), u(under);
    b->SetEnabled(false);
    root.PointerDown(1, Px(0.f, 0.f));
    root.PointerUp(1, Px(0.f, 0.f));
    EXPECT_EQ(r.log, "");
    // The lower button must stay silent as well: the disabled one still takes the touch, so a
    // press cannot fall through to what it hides.
    EXPECT_EQ(u.log, "");
    b->SetEnabled(true);
    root.PointerDown(1, Px(0.f, 0.f));
    root.PointerUp(1, Px(0.f, 0.f));
    EXPECT_EQ(r.log, "P1 R1 C ");
}

TEST_F(PointerTest, PressFeedbackScalesInRealTime) {
    Button* b = MakeButton(&root, "b", {0.f, 0.f});
    root.PointerDown(-1, Px(0.f, 0.f));
    // The first argument is game time, here 0, and the second real time. Half a second passes,
    // enough for the scale to settle within the tolerance.
    for (int i = 0; i < 30; ++i) root.Frame(0.f, 1.f / 60.f);  // paused game: feedback still runs
    EXPECT_NEAR(b->ExtraScale().x, b->pressedScale.x, 1e-3f);
    root.PointerUp(-1, Px(0.f, 0.f));
    // The release ends the pressed scale. With the mouse still over the button, the scale must go
    // to the hover value instead of back to normal.
    root.MouseHover(Px(0.f, 0.f));
    for (int i = 0; i < 30; ++i) root.Frame(0.f, 1.f / 60.f);
    EXPECT_NEAR(b->ExtraScale().x, b->hoverScale.x, 1e-3f);
    EXPECT_TRUE(b->hovered());
    root.MouseHover(Px(500.f, 0.f));
    EXPECT_FALSE(b->hovered());
}

TEST_F(PointerTest, WidgetDestroyedWhilePressedIsForgotten) {
    Button* b = MakeButton(&root, "b", {0.f, 0.f});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    root.PointerDown(1, Px(0.f, 0.f));
    b->Destroy();
    // Lets the destruction take effect while touch 1 is still down. The move and release that
    // follow must find no owner, rather than reach a widget that no longer exists.
    root.Frame(0.f, 0.f);
    root.PointerMove(1, Px(5.f, 0.f));
    root.PointerUp(1, Px(5.f, 0.f));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ClickMayDestroyTheButton) {
    Button* b = MakeButton(&root, "b", {0.f, 0.f});
    // The button asks for its own removal while its click callbacks are running, so it has to last
    // until they return. The count is checked after a frame.
    b->onClick.Add([b] { b->Destroy(); });
    root.PointerDown(1, Px(0.f, 0.f));
    root.PointerUp(1, Px(0.f, 0.f));
    root.Frame(0.f, 0.f);
    EXPECT_EQ(root.childCount(), 0u);
}

class ScrollTest : public PointerTest {
protected:
    void SetUp() override {
        view = root.AddChild<ScrollView>("view");
        view->SetSize({300.f, 200.f});  // clip: x -150..150, y -100..100
        Grid* grid = view->AddChild<Grid>("grid");
        grid->SetLocalPosition({0.f, 50.f});
        grid->arrangement = Grid::Arrangement::Vertical;
        grid->cellHeight = 100.f;
        for (int i = 0; i < 6; ++i) cells.push_back(MakeButton(grid, "cell", {0.f, 0.f}, {280.f, 100.f}));
        // Layout comes before the reset, so the tests start with cells 0 and 1 exactly filling the
        // clip and the other four below it.
        grid->Reposition();  // cells centred at y = 50, -50, ..., -450: content top at 100
        view->ResetPosition();
    }
    ScrollView* view = nullptr;
    std::vector<Button*> cells;
};

TEST_F(ScrollTest, ClipLimitsHitsAndDrawing) {
    EXPECT_EQ(root.HitTest({0.f, 50.f}), cells[0]);
    EXPECT_EQ(root.HitTest({0.f, -150.f}), nullptr);  // cell 2 lies below the clip
    DrawList dl;
    root.BuildDrawList(dl);
    // The cells outside the view are listed too. Drawing is limited by the clip that goes with an
    // item, not by leaving items out.
    ASSERT_EQ(dl.items.size(), 6u);
    ASSERT_TRUE(dl.items[0].clip.has_value());
    EXPECT_EQ(dl.items[0].clip->min, glm::vec2(-150.f, -100.f));
}

TEST_F(ScrollTest, DraggingPastTheThresholdHandsTheTouchToTheView) {
    Recorder r(cells[0]);
    root.PointerDown(1, Px(0.f, 50.f));
    root.PointerMove(1, Px(0.f, 55.f));  // within the threshold: still the cell's
    root.PointerMove(1, Px(0.f, 150.f));
    EXPECT_EQ(root.pressedBy(1), view);
    // The offset is the full 100 from the point of the press, not the 95 since the last move, so
    // the content stays under the finger after the hand-over.
    EXPECT_NEAR(view->scrollOffset().y, 100.f, 1e-4f);
    root.PointerUp(1, Px(0.f, 150.f));
    EXPECT_EQ(r.log, "P1 D1 X1 ");  // cancelled, no click
    // With the content moved up by one cell height, the second cell now lies where the first one
    // was.
    EXPECT_EQ(root.HitTest({0.f, 50.f}), cells[1]);
}

// A joystick-like widget follows its own drag even inside a scroll view.
struct Knob : Widget {
    Knob() : Widget("knob") { SetInteractive(true); }
    // Tells an enclosing scroll view to leave the touch alone, however far it moves.
    bool KeepsDrag() const override { return true; }
};

TEST_F(ScrollTest, WidgetThatKeepsItsDragIsNotTakenOver) {
    Knob* knob = view->AddChild<Knob>();
    knob->SetSize({50.f, 50.f});
    knob->SetLocalPosition({0.f, 0.f});
    glm::vec2 dragged(0.f);
    knob->onDrag.Add([&](const PointerEvent& e) { dragged += e.layoutDelta; });
    root.PointerDown(2, Px(0.f, 0.f));
    root.PointerMove(2, Px(0.f, 80.f));
    EXPECT_EQ(root.pressedBy(2), knob);
    // The knob gets the whole 80 units, a move of the kind that handed the touch to the view in
    // the test before, and the view stays still.
    EXPECT_EQ(dragged, glm::vec2(0.f, 80.f));
    EXPECT_FLOAT_EQ(view->scrollOffset().y, 0.f);
}

TEST_F(ScrollTest, ScrollStaysWithinTheContentAndResets) {
    view->MoveBy({50.f, 10000.f});
    EXPECT_FLOAT_EQ(view->scrollOffset().x, 0.f);   // vertical view
    // The limit is content height less view height, 600 - 200. Larger requests stop there, and
    // negative ones stop at 0.
    EXPECT_FLOAT_EQ(view->scrollOffset().y, 400.f);  // content 600 high in a 200 view
    view->MoveBy({0.f, -10000.f});
    EXPECT_FLOAT_EQ(view->scrollOffset().y, 0.f);
    root.Scroll(Px(0.f, 0.f), -2.f);  // wheel towards the user: content moves up
    EXPECT_FLOAT_EQ(view->scrollOffset().y, 2.f * view->wheelStep);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(view->scrollOffset().y, 0.f);
    // Fewer cells than fit: the content sits at the top whatever is asked.
    for (size_t i = 1; i < cells.size(); ++i) cells[i]->SetActive(false);
    // One cell of 100 is left in a view of 200, which leaves no range to scroll.
    view->MoveBy({0.f, 50.f});
    EXPECT_FLOAT_EQ(view->scrollOffset().y, 0.f);
}

TEST_F(ScrollTest, FlickKeepsMovingThenStops) {
    root.PointerDown(1, Px(0.f, 0.f));
    for (int i = 1; i <= 5; ++i) {
        root.PointerMove(1, Px(0.f, 20.f * static_cast<float>(i)));
        // A frame between the moves gives them a duration: 20 units in 1/60 s is a speed of 1200
        // units per second, which the view carries on with after the release.
        root.Frame(1.f / 60.f, 1.f / 60.f);
    }
    // Lifts at the place of the last move, so the release itself adds no distance and anything
    // beyond atRelease comes from the flick.
    root.PointerUp(1, Px(0.f, 100.f));
    const float atRelease = view->scrollOffset().y;
    for (int i = 0; i < 120; ++i) root.Frame(1.f / 60.f, 1.f / 60.f);
    EXPECT_GT(view->scrollOffset().y, atRelease + 50.f);
    EXPECT_LE(view->scrollOffset().y, 400.f);
    const float settled = view->scrollOffset().y;
    for (int i = 0; i < 60; ++i) root.Frame(1.f / 60.f, 1.f / 60.f);
    // After two seconds of coasting, one more second may shift the content by at most one unit, so
    // the motion really dies out instead of creeping on.
    EXPECT_NEAR(view->scrollOffset().y, settled, 1.f);
}

}  // namespace
}  // namespace lf
