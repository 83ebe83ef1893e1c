// Keys, d-pad and stick through the focus navigator: showing, moving, repeating, pressing, and
// which presses it leaves for the game.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/UIRoot.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"

namespace lf {
namespace {

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            Button* b = root.AddChild<Button>("b");
            b->SetLocalPosition({-560.f + 160.f * static_cast<float>(i), 0.f});
            b->SetSize({120.f, 60.f});
            b->onClick.Add([this, i] { clicked.push_back(i); });
            row.push_back(b);
        }
        row[0]->preferredFocus = true;
        in.UseDevice(InputDevice::Mouse);
    }
    // One frame: events, then the navigator.
    template <class F>
    void Frame(F events, float dt = 1.f / 60.f) {
        in.BeginFrame();
        events();
        nav.Feed(in, root, dt);
    }
    int FocusIndex() const {
        for (size_t i = 0; i < row.size(); ++i)
            if (root.focused() == row[i]) return static_cast<int>(i);
        return -1;
    }
    Input in;
    UIRoot root;
    FocusNavigator nav;
    std::vector<Button*> row;
    std::vector<int> clicked;
};

TEST_F(NavigatorTest, TheFirstArrowAfterTheMouseOnlyShowsTheFocusThenArrowsMoveIt) {
    Frame([] {});
    EXPECT_FALSE(root.focusShown());
    Frame([&] { in.KeyEvent(Key::Right, true); });
    EXPECT_TRUE(root.focusShown());
    EXPECT_EQ(FocusIndex(), 0) << "shown where it was, not moved";
    EXPECT_FALSE(in.GetKeyDown(Key::Right)) << "taken from the game";
    Frame([&] { in.KeyEvent(Key::Right, false); });
    Frame([&] { in.KeyEvent(Key::Right, true); });
    EXPECT_EQ(FocusIndex(), 1);
    Frame([&] { in.KeyEvent(Key::Right, false); });
    // A click elsewhere hides it again.
    Frame([&] { in.MouseButtonEvent(MouseButton::Left, true, {5.f, 5.f}); });
    EXPECT_FALSE(root.focusShown());
}

TEST_F(NavigatorTest, AHeldDirectionRepeatsAfterItsDelay) {
    in.UseDevice(InputDevice::Keyboard);
    Frame([] {});
    Frame([&] { in.KeyEvent(Key::Right, true); }, 0.05f);
    EXPECT_EQ(FocusIndex(), 1);
    // Held for a further 0.35 s: still inside the repeat delay.
    for (int i = 0; i < 7; ++i) Frame([] {}, 0.05f);
    EXPECT_EQ(FocusIndex(), 1);
    // Then one step per repeat interval (0.12 s): 0.6 s more gives about five.
    for (int i = 0; i < 12; ++i) Frame([] {}, 0.05f);
    EXPECT_GE(FocusIndex(), 4);
    EXPECT_LE(FocusIndex(), 6);
    Frame([&] { in.KeyEvent(Key::Right, false); });

    // Steering held in a fight (nothing to focus) and still held when the buttons come up does
    // not run the focus along.
    for (Button* b : row) b->SetActive(false);
    Frame([&] { in.KeyEvent(Key::Right, true); }, 0.05f);
    EXPECT_TRUE(in.GetKeyDown(Key::Right)) << "the fight's";
    for (Button* b : row) b->SetActive(true);
    root.SetFocus(row[0]);
    for (int i = 0; i < 20; ++i) Frame([] {}, 0.05f);
    EXPECT_EQ(FocusIndex(), 0);
}

TEST_F(NavigatorTest, PressesGoToTheFocusedWidgetAndStayTheGamesWhenNothingIsFocusable) {
    Frame([&] { in.KeyEvent(Key::Enter, true); });
    EXPECT_EQ(clicked, std::vector<int>{0}) << "Enter presses at once, even before the focus showed";
    EXPECT_FALSE(in.GetKeyDown(Key::Enter));
    in.PadConnected(0);
    Frame([&] { in.PadAxisEvent(0, PadAxis::LeftX, 1.f); });  // shown since Enter: the push moves
    Frame([&] { in.PadAxisEvent(0, PadAxis::LeftX, 0.f); });
    Frame([&] { in.PadButtonEvent(0, PadButton::A, true); });
    EXPECT_EQ(clicked, (std::vector<int>{0, 1})) << "stick, then A";
    EXPECT_FALSE(in.GetPadButtonDown(PadButton::A));

    // In a fight nothing takes the focus: Space and the arrows are the game's.
    for (Button* b : row) b->SetNavigable(false);
    Frame([&] {
        in.KeyEvent(Key::Space, true);
        in.KeyEvent(Key::Left, true);
    });
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKeyDown(Key::Left));
    EXPECT_EQ(clicked.size(), 2u);
}

}  // namespace
}  // namespace lf
