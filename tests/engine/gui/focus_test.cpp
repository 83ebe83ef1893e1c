// Keyboard and controller focus over a widget tree: which widgets can hold it, where it starts and
// returns to, how it moves, what pressing and the back key do, and its frame.
#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/UIRoot.h"

namespace lf {
namespace {

class FocusTest : public ::testing::Test {
protected:
    // Positions are relative to the parent and count from the centre of the screen with y upwards,
    // so a button straight under the root at {0, 0} sits in the middle.
    Button* MakeButton(Widget* parent, const char* name, glm::vec2 at, glm::vec2 size = {100.f, 60.f}) {
        Button* b = parent->AddChild<Button>(name);
        b->SetLocalPosition(at);
        b->SetSize(size);
        return b;
    }
    // A card over everything that takes every pointer (a dim), with one button.
    Widget* MakeCard(const char* buttonName, Button** button) {
        // The dim is added before the button, and later siblings lie above earlier ones. The other
        // way round the dim would cover the button too, and the card would offer nothing to focus.
        Widget* card = root.AddChild<Widget>("Card");
        Sprite* dim = card->AddChild<Sprite>("Dim");
        dim->SetSize({1280.f, 720.f});
        dim->SetInteractive(true);
        *button = MakeButton(card, buttonName, {0.f, -100.f});
        return card;
    }
    std::vector<Widget*> Candidates() {
        std::vector<Widget*> out;
        root.FocusCandidates(out);
        return out;
    }
    UIRoot root;
};

TEST_F(FocusTest, OnlyWhatAPointerCouldPressTakesTheFocus) {
    Button* open = MakeButton(&root, "open", {-300.f, 0.f});
    Button* disabled = MakeButton(&root, "disabled", {-100.f, 0.f});
    disabled->SetEnabled(false);
    Button* hidden = MakeButton(&root, "hidden", {100.f, 0.f});
    hidden->SetActive(false);
    Button* faded = MakeButton(&root, "faded", {300.f, 0.f});
    faded->SetAlpha(0.f);
    // With its centre at y = -500 and a height of 60 it ends at -470, below the lower screen edge
    // at -360, so no pointer could reach it.
    Button* offScreen = MakeButton(&root, "off", {0.f, -500.f});  // rising in from below the screen
    Widget* hud = root.AddChild<Widget>("Hud");
    // The setting passes down to children, which removes hudButton, until a descendant sets its
    // own: "optedBackIn" is a candidate although its parent is not navigable.
    hud->SetNavigable(false);  // the fight's display keeps the keys
    MakeButton(hud, "hudButton", {0.f, 200.f});
    Widget* inside = MakeButton(hud, "optedBackIn", {200.f, 200.f});
    inside->SetNavigable(true);
    Sprite* label = root.AddChild<Sprite>("decor");  // not interactive: not a candidate, covers nothing
    label->SetSize({1280.f, 720.f});
    EXPECT_EQ(Candidates(), (std::vector<Widget*>{open, inside}));
    (void)offScreen;

    // A dimmed card covers the rest: only its own button remains.
    Button* ok = nullptr;
    MakeCard("ok", &ok);
    // The card was added last, so its dim lies over open and inside and takes them off the list
    // without any change to those buttons.
    EXPECT_EQ(Candidates(), (std::vector<Widget*>{ok}));
}

TEST_F(FocusTest, StartsOnThePreferredThenTheCentreAndComesBackWhenACardCloses) {
    Button* left = MakeButton(&root, "left", {-400.f, 0.f});
    Button* middle = MakeButton(&root, "middle", {0.f, -20.f});
    MakeButton(&root, "right", {400.f, 0.f});
    left->preferredFocus = true;
    // The preferred button wins although middle is much nearer to the centre.
    EXPECT_EQ(root.EnsureFocus(), left);
    ASSERT_TRUE(root.MoveFocus({1.f, 0.f}));
    EXPECT_EQ(root.focused(), middle);

    Button* ok = nullptr;
    Widget* card = MakeCard("ok", &ok);
    MakeButton(card, "far", {400.f, 250.f});
    // No button on the card is preferred, so distance decides: ok is 100 from the centre, far is
    // about 472. The focus leaves middle because the dim now covers it.
    EXPECT_EQ(root.EnsureFocus(), ok) << "on the card, the button nearest the centre";
    card->SetActive(false);
    // The remembered button comes before the preferred one. Starting afresh here would have given
    // left.
    EXPECT_EQ(root.EnsureFocus(), middle) << "back on the button it left";

    // Nothing left to focus: none, and nothing to press.
    for (size_t i = 0; i < root.childCount(); ++i) root.GetChild(i)->SetActive(false);
    EXPECT_EQ(root.EnsureFocus(), nullptr);
    EXPECT_FALSE(root.PressFocused());
}

TEST_F(FocusTest, MovesToTheNearestInLineNeighbourAndStopsAtTheEdge) {
    // Two rows of three, and a wide button under them.
    Button* cell[2][3];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            cell[r][c] = MakeButton(&root, "cell", {-250.f + 250.f * static_cast<float>(c), 100.f - 150.f * static_cast<float>(r)});
    // Reaches from x = -150 to 550, so it lies below the middle and the right column but not below
    // the left one.
    Button* wide = MakeButton(&root, "wide", {200.f, -250.f}, {700.f, 60.f});
    // Off to the upper right but nearer in a straight line than the in-line neighbour below.
    Button* stray = MakeButton(&root, "stray", {-150.f, -20.f}, {40.f, 40.f});
    root.SetFocus(cell[0][0]);
    struct Step {
        glm::vec2 dir;
        // Each entry starts from where the previous one ended. Going up from the wide button leads
        // to the right column, whose centre is 50 off its own, not to the middle one, which is 200
        // off.
        Widget* to;
    } steps[] = {{{1.f, 0.f}, cell[0][1]}, {{1.f, 0.f}, cell[0][2]}, {{0.f, -1.f}, cell[1][2]},
                 {{-1.f, 0.f}, cell[1][1]}, {{0.f, -1.f}, wide},      {{0.f, 1.f}, cell[1][2]}};
    for (const Step& s : steps) {
        ASSERT_TRUE(root.MoveFocus(s.dir));
        EXPECT_EQ(root.focused(), s.to);
    }
    root.SetFocus(cell[0][0]);
    ASSERT_TRUE(root.MoveFocus({0.f, -1.f}));
    // Measured between edges, stray is about 76 away (30 across, 70 down) and the cell below 90,
    // so plain distance would pick the wrong one.
    EXPECT_EQ(root.focused(), cell[1][0]) << "the in-line neighbour, not the nearer stray";
    (void)stray;
    root.SetFocus(cell[0][2]);
    // At the edge a move reports false and leaves the focus where it was, without wrapping round
    // to the other side.
    EXPECT_FALSE(root.MoveFocus({1.f, 0.f}));
    EXPECT_FALSE(root.MoveFocus({0.f, 1.f}));
    EXPECT_EQ(root.focused(), cell[0][2]);
}

TEST_F(FocusTest, AWidgetScrolledOutOfSightCanBeFocusedAndIsScrolledIn) {
    auto* view = root.AddChild<ScrollView>("view");
    view->SetSize({300.f, 200.f});
    auto* grid = view->AddChild<Grid>("grid");
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->cellHeight = 100.f;
    // Puts the first row at y = 50 and the others 100 apart, down to -450. The view shows -100 to
    // 100, so four of the six rows start out of sight.
    grid->SetLocalPosition({0.f, 50.f});
    std::vector<Button*> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(MakeButton(grid, "row", {0.f, 0.f}, {200.f, 80.f}));
    grid->Reposition();
    view->ResetPosition();
    const std::vector<Widget*> all = Candidates();
    EXPECT_EQ(all.size(), 6u) << "rows below the view count while the view is uncovered";
    root.SetFocus(rows[1]);
    // The counter merely makes four moves, from row 1 to row 5. From the second on, the target
    // begins outside the view and must be scrolled in for the run to go on.
    for (int i = 2; i < 6; ++i) ASSERT_TRUE(root.MoveFocus({0.f, -1.f}));
    EXPECT_EQ(root.focused(), rows[5]);
    const Rect shown = view->worldRect();
    const Rect last = rows[5]->worldRect();
    // Row 5 starts with its lower edge at -490, so the view must have scrolled by at least 390 to
    // show it whole. The small margin absorbs rounding.
    EXPECT_GE(last.min.y, shown.min.y - 0.01f);
    EXPECT_LE(last.max.y, shown.max.y + 0.01f);
}

TEST_F(FocusTest, PressClicksTheFocusedOnceAndBackAsksTheTopmostFirst) {
    Button* menuButton = MakeButton(&root, "menuButton", {0.f, 0.f});
    int clicks = 0, presses = 0;
    menuButton->onClick.Add([&] { ++clicks; });
    menuButton->onPress.Add([&](const PointerEvent&) { ++presses; });
    // Nothing has been focused yet, so PressFocused has to find a widget itself before it can
    // press it.
    ASSERT_TRUE(root.PressFocused());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(menuButton->pressed()) << "released again";

    EXPECT_FALSE(root.Back()) << "nothing takes back: the caller may quit";
    std::string log;
    Widget* screen = root.AddChild<Widget>("screen");
    // Returning true means that the back key has been dealt with. Hiding itself as well takes the
    // screen out of the running for the next call.
    screen->onBack = [&] {
        log += "screen ";
        screen->SetActive(false);
        return true;
    };
    Widget* note = root.AddChild<Widget>("note");  // over the screen, does not take it
    note->onBack = [&] {
        log += "note ";
        return false;
    };
    Button* ok = nullptr;
    Widget* card = MakeCard("ok", &ok);
    card->onBack = [&] {
        log += "card ";
        card->SetActive(false);
        return true;
    };
    EXPECT_TRUE(root.Back());
    EXPECT_TRUE(root.Back());
    EXPECT_FALSE(root.Back());
    // The first call stops at the card, which closes. The second asks note, which declines, and
    // goes on to the screen, which closes too. The third finds only note, so nobody takes it.
    EXPECT_EQ(log, "card note screen note ");
}

TEST_F(FocusTest, TheFrameIsDrawnOnTopOnlyWhileTheFocusShows) {
    Button* b = MakeButton(&root, "b", {0.f, 0.f});
    root.SetFocus(b);
    DrawList plain;
    root.BuildDrawList(plain);
    root.SetFocusShown(true);
    DrawList shown;
    root.BuildDrawList(shown);
    // The plain list is built first, with the focus set but not shown, so the difference is
    // exactly the frame. Its edges must come last to be drawn over everything else.
    ASSERT_EQ(shown.items.size(), plain.items.size() + 4) << "four edges";
    // Starts from one edge and grows over the four of them. Starting from an empty rectangle could
    // pull a false corner into the union.
    Rect frame = std::get<DrawSprite>(shown.items.back().what).rect;
    for (size_t i = shown.items.size() - 4; i < shown.items.size(); ++i)
        frame = frame.Union(std::get<DrawSprite>(shown.items[i].what).rect);
    const Rect r = b->worldRect();
    // The frame surrounds the button instead of covering it, so its outline reaches past the
    // button's own rectangle.
    EXPECT_LT(frame.min.x, r.min.x);
    EXPECT_GT(frame.max.y, r.max.y);
}

}  // namespace
}  // namespace lf
