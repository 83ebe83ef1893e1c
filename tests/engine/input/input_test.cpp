// Edge detection per frame, touch phases, the mouse as a touch, controllers and the device in use.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/gui/Button.h"
#include "engine/gui/UIRoot.h"
#include "engine/input/Input.h"
#include "engine/input/WidgetFeed.h"

namespace lf {
namespace {

// Device events are pushed into an Input by hand and its state is read straight back, with
// BeginFrame drawing the line between frames. That call clears the down and up edges of the
// previous frame and moves touches on to their next phase, while held keys and buttons stay held.
// Events of a frame therefore belong after its BeginFrame. The last test carries the same events
// on through FeedWidgets, called once a frame after them, until they become button clicks.
TEST(Input, KeyEdgesLastOneFrame) {
    Input in;
    in.BeginFrame();
    in.KeyEvent(Key::Space, true);
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.BeginFrame();
    in.KeyEvent(Key::Space, true, /*repeat=*/true);  // auto-repeat is not a new press
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.BeginFrame();
    in.KeyEvent(Key::Space, false);
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(Key::Space));
    // Pressed and released within one frame: both edges are seen.
    in.KeyEvent(Key::J, true);
    in.KeyEvent(Key::J, false);
    EXPECT_TRUE(in.GetKeyDown(Key::J));
    EXPECT_TRUE(in.GetKeyUp(Key::J));
    EXPECT_FALSE(in.GetKey(Key::J));
}

TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    in.BeginFrame();
    in.TouchDown(4, {10.f, 10.f});
    in.TouchMove(4, {12.f, 10.f});  // moved in its first frame: still Began
    ASSERT_NE(in.FindTouch(4), nullptr);
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Began);
    // Measured from where the finger came down: 12 - 10 = 2.
    EXPECT_EQ(in.FindTouch(4)->deltaPosition, glm::vec2(2.f, 0.f));
    // A new frame without movement turns Began into Stationary and clears the delta.
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(4)->deltaPosition, glm::vec2(0.f));
    in.TouchMove(4, {20.f, 15.f});
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Moved);
    in.BeginFrame();
    in.TouchUp(4, {20.f, 15.f});
    // A lifted touch stays listed for the rest of its frame so that readers can see it end; the
    // next BeginFrame drops it.
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(4), nullptr);
    EXPECT_TRUE(in.touches().empty());
    // A tap inside one frame is listed once, ended.
    in.TouchDown(5, {1.f, 1.f});
    in.TouchUp(5, {1.f, 1.f});
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    // The touch list merges the tap into one entry, but the event list keeps both the down and the
    // up.
    EXPECT_EQ(in.pointerEvents().size(), 2u);
    in.TouchMove(99, {0.f, 0.f});  // unknown touch: ignored
    EXPECT_EQ(in.pointerEvents().size(), 2u);
}

TEST(Input, MouseIsTouchMinusOneWhileTheLeftButtonIsDown) {
    Input in;
    in.BeginFrame();
    in.MouseMove({100.f, 100.f});
    EXPECT_TRUE(in.touches().empty());
    in.MouseButtonEvent(MouseButton::Left, true, {100.f, 100.f});
    ASSERT_NE(in.FindTouch(-1), nullptr);
    in.MouseButtonEvent(MouseButton::Right, true, {100.f, 100.f});
    EXPECT_EQ(in.touches().size(), 1u);  // only the left button is a touch
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
    in.BeginFrame();
    in.MouseMove({130.f, 90.f});
    EXPECT_EQ(in.FindTouch(-1)->phase, TouchPhase::Moved);
    // Counted from the press at (100, 100).
    EXPECT_EQ(in.FindTouch(-1)->deltaPosition, glm::vec2(30.f, -10.f));
    in.MouseButtonEvent(MouseButton::Left, false, {130.f, 90.f});
    EXPECT_EQ(in.FindTouch(-1)->phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
    // Letting go of the left button ends the touch but leaves the right button held.
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
}

TEST(Input, ControllersConnectPressAndDisconnect) {
    Input in;
    std::vector<std::string> log;
    in.onPadConnected.Add([&](int id) { log.push_back(fmt::format("+{}", id)); });
    in.onPadDisconnected.Add([&](int id) { log.push_back(fmt::format("-{}", id)); });
    in.BeginFrame();
    in.PadButtonEvent(0, PadButton::A, true);  // not connected yet: ignored
    EXPECT_FALSE(in.GetPadButton(PadButton::A));
    in.PadConnected(0);
    in.PadConnected(0);  // twice: one pad
    in.PadConnected(1);
    EXPECT_EQ(in.padCount(), 2);
    in.PadButtonEvent(1, PadButton::A, true);
    // The query names no pad: A on pad 1 and the trigger on pad 0 both answer it.
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
    in.PadAxisEvent(0, PadAxis::RightTrigger, 0.7f);
    // A trigger is an axis and a button at once: 0.7 counts as a press and can still be read as a
    // value.
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::RightTrigger));
    EXPECT_FLOAT_EQ(in.rightTrigger(), 0.7f);
    in.BeginFrame();
    EXPECT_TRUE(in.GetPadButton(PadButton::A));
    EXPECT_FALSE(in.GetPadButtonDown(PadButton::A));
    // No release event can follow from a pad that has gone, so without this A would stay held for
    // good.
    in.PadDisconnected(1);  // held A is let go with the pad
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::A));
    EXPECT_FALSE(in.GetPadButton(PadButton::A));
    in.BeginFrame();
    EXPECT_FALSE(in.GetPadButtonUp(PadButton::A));
    EXPECT_EQ(in.padCount(), 1);
    // The repeated connection of pad 0 was announced only once.
    EXPECT_EQ(log, (std::vector<std::string>{"+0", "+1", "-1"}));
}

TEST(Input, StickDeadZoneAndRescale) {
    Input in;
    in.PadConnected(0);
    in.PadAxisEvent(0, PadAxis::LeftX, 0.15f);
    // Inside the dead zone the stick reads as exactly zero.
    EXPECT_EQ(in.leftStick(), glm::vec2(0.f));
    in.PadAxisEvent(0, PadAxis::LeftX, 0.6f);
    // The range beyond the dead zone is stretched back to 0 to 1. With a dead zone of 0.2, which
    // fits this result, (0.6 - 0.2) / 0.8 = 0.5.
    EXPECT_NEAR(in.leftStick().x, 0.5f, 1e-5f);
    in.PadAxisEvent(0, PadAxis::LeftX, -3.f);  // out of range: clamped
    EXPECT_NEAR(in.leftStick().x, -1.f, 1e-5f);
    in.PadAxisEvent(0, PadAxis::LeftY, 1.f);
    // Both axes are at full, a raw length of about 1.41; it is held to 1 so that a diagonal is no
    // stronger than a straight push.
    EXPECT_NEAR(glm::length(in.leftStick()), 1.f, 1e-5f);
}

TEST(Input, LastDeviceFollowsDeliberateUse) {
    Input in;
    std::vector<InputDevice> changes;
    in.onLastDeviceChanged.Add([&](InputDevice d) { changes.push_back(d); });
    EXPECT_EQ(in.lastDevice(), InputDevice::Touch);
    in.KeyEvent(Key::D, true);
    EXPECT_EQ(in.lastDevice(), InputDevice::Keyboard);
    in.MouseMove({5.f, 5.f});  // a resting hand on the mouse does not switch
    EXPECT_EQ(in.lastDevice(), InputDevice::Keyboard);
    // Plugging a pad in does not switch the device either; only using it does.
    in.PadConnected(2);
    in.PadAxisEvent(2, PadAxis::LeftX, 0.05f);  // stick noise does not switch
    EXPECT_EQ(in.lastDevice(), InputDevice::Keyboard);
    in.PadAxisEvent(2, PadAxis::LeftX, 0.9f);
    EXPECT_EQ(in.lastDevice(), InputDevice::Controller);
    in.TouchDown(0, {1.f, 1.f});
    EXPECT_EQ(in.lastDevice(), InputDevice::Touch);
    // A mouse click is the mouse's, not a finger's (the touch controls stay away).
    in.MouseButtonEvent(MouseButton::Left, true, {5.f, 5.f});
    EXPECT_EQ(in.lastDevice(), InputDevice::Mouse);
    // One entry per real change: the mouse move, the connection and the stick noise added none.
    EXPECT_EQ(changes, (std::vector<InputDevice>{InputDevice::Keyboard, InputDevice::Controller, InputDevice::Touch,
                                                 InputDevice::Mouse}));
}

TEST(Input, ReleaseAllLetsEverythingGo) {
    Input in;
    in.PadConnected(0);
    in.KeyEvent(Key::A, true);
    in.PadButtonEvent(0, PadButton::B, true);
    in.TouchDown(1, {0.f, 0.f});
    in.MouseButtonEvent(MouseButton::Left, true, {3.f, 3.f});
    // Puts the presses into an earlier frame, so the up edges checked below can come only from
    // ReleaseAll.
    in.BeginFrame();
    in.ReleaseAll();
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_FALSE(in.GetKey(Key::A));
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::B));
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    // A touch may still be listed while it ends, but none may go on as if the finger were resting.
    for (const Touch& t : in.touches()) EXPECT_NE(t.phase, TouchPhase::Stationary);
}

// Two thumbs through the whole path: device events -> Input -> widgets.
TEST(WidgetFeed, TwoTouchesDriveTwoButtonsIndependently) {
    Input in;
    UIRoot root;
    Button* left = root.AddChild<Button>("left");
    left->SetLocalPosition({-400.f, 0.f});
    left->SetSize({200.f, 200.f});
    Button* right = root.AddChild<Button>("right");
    right->SetLocalPosition({400.f, 0.f});
    right->SetSize({200.f, 200.f});
    int leftClicks = 0, rightClicks = 0;
    left->onClick.Add([&] { ++leftClicks; });
    right->onClick.Add([&] { ++rightClicks; });

    in.BeginFrame();
    // Widgets are placed from the centre of a 1280 x 720 screen, so x = -400 is pixel 640 - 400 =
    // 240, and x = 400 is pixel 1040.
    in.TouchDown(10, {240.f, 360.f});
    in.TouchDown(11, {1040.f, 360.f});
    FeedWidgets(in, root);
    EXPECT_TRUE(left->pressed());
    EXPECT_TRUE(right->pressed());
    in.BeginFrame();
    in.TouchUp(11, {1040.f, 360.f});
    // Pixel 700 is layout x = 60, well outside the left button's -500 to -300. It happens in the
    // frame where the other finger lifts, so each press has to be followed by its touch id.
    in.TouchMove(10, {700.f, 360.f});  // slid off the left button
    FeedWidgets(in, root);
    in.BeginFrame();
    in.TouchUp(10, {700.f, 360.f});
    FeedWidgets(in, root);
    EXPECT_EQ(rightClicks, 1);
    // A press that ends away from its button lets go without clicking.
    EXPECT_EQ(leftClicks, 0);
    EXPECT_FALSE(left->pressed());
    // The mouse clicks like a touch.
    in.BeginFrame();
    in.MouseButtonEvent(MouseButton::Left, true, {240.f, 360.f});
    // Down and up fall in the same frame, so the click depends on FeedWidgets seeing both events
    // and not just the state at the end.
    in.MouseButtonEvent(MouseButton::Left, false, {240.f, 360.f});
    FeedWidgets(in, root);
    EXPECT_EQ(leftClicks, 1);
}

}  // namespace
}  // namespace lf
