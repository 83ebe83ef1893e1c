// The SDL event feed: fingers, the mouse at high DPI, keys, and a controller plugged in and out
// (SDL's virtual joystick stands in for a real pad).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/window/ui/SdlInputFeed.h"

namespace lf {
namespace {

// Feeds SDL events to an SdlInputFeed and reads the result from the Input it was built on. The
// touch, mouse and key tests fill in events by hand, while the controller test drains SDL's real
// queue. Each test that handles events has its own Input and feed, so touch ids and held keys do
// not carry over. Input works in frames: BeginFrame comes before the events whose began, pressed
// or released state is checked.
SDL_Event Finger(Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = f;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Coordinates are in window units, not pixels. The default source 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks a click that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, so (0.5, 0.25) on a 1280 x 720 drawable
// is (640, 180). Large SDL finger ids map to the lowest free small id: 9001 gets 0 and 42 gets 1.
// At the end two touches remain, fingers 42 and 7.
TEST(SdlInputFeed, FingersGetSmallReusedIdsInDrawablePixels) {
    Input in;
    SdlInputFeed feed(in);
    feed.SetSizes({640, 360}, {1280, 720});
    in.BeginFrame();
    feed.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    feed.Handle(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f));
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].id, 0);
    EXPECT_EQ(in.touches()[0].position, glm::vec2(640.f, 180.f));
    EXPECT_EQ(in.touches()[1].id, 1);
    feed.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    in.BeginFrame();
    feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.2f));  // takes the freed id 0
    EXPECT_NE(in.FindTouch(0), nullptr);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Began);
    feed.Handle(Finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f));  // never went down: ignored
    EXPECT_EQ(in.touches().size(), 2u);
}

TEST(SdlInputFeed, MouseScalesToPixelsAndTouchMadeMouseIsDropped) {
    Input in;
    SdlInputFeed feed(in);
    feed.SetSizes({640, 360}, {1280, 720});
    in.BeginFrame();
    // The finger event already reports this touch; taking the mouse copy too would count one tap
    // twice.
    feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(in.touches().empty());
    feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    // The mouse appears as touch -1, which cannot clash with finger ids counted from 0. Window to
    // drawable is a factor of 2 here, so (100, 50) becomes (200, 100).
    ASSERT_NE(in.FindTouch(-1), nullptr);
    EXPECT_EQ(in.FindTouch(-1)->position, glm::vec2(200.f, 100.f));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // A flipped wheel reports the opposite sign, so the feed has to negate it: 1 becomes -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed.Handle(wheel);
    EXPECT_FLOAT_EQ(in.mouseWheel(), -1.f);
}

TEST(SdlInputFeed, KeysByScancodeAndFocusLoss) {
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_A), Key::A);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_Z), Key::Z);
    // SDL orders the digit scancodes 1 to 9 and then 0, on the keypad as well, so zero needs
    // checking apart from the others.
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_0), Key::Num0);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_3), Key::Num3);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_F12), Key::F12);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_KP_ENTER), Key::Enter);
    // The keypad's digits are keys of their own (a second player's), apart from the row above the letters.
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_KP_1), Key::Numpad1);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_KP_9), Key::Numpad9);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_KP_0), Key::Numpad0);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_SEMICOLON), Key::Semicolon);
    EXPECT_EQ(SdlInputFeed::KeyFromScancode(SDL_SCANCODE_CAPSLOCK), Key::Unknown);
    Input in;
    SdlInputFeed feed(in);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // The keycode stays zero, so the key must be found by its physical position.
    k.key.keysym.scancode = SDL_SCANCODE_SPACE;
    feed.Handle(k);
    EXPECT_TRUE(in.GetKey(Key::Space));
    // The key-up of a held key goes to whichever window has focus next; without a release here
    // Space would stay down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed.Handle(focus);
    EXPECT_FALSE(in.GetKey(Key::Space));
}

TEST(SdlInputFeed, ControllerHotPlug) {
    Input in;
    SdlInputFeed feed(in);
    ASSERT_TRUE(feed.StartControllers());
    const auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) feed.Handle(e);
    };
    // Takes in pads that are already connected, so the later counts are compared with this
    // machine's own starting number.
    pump();
    const int before = in.padCount();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    if (in.padCount() == before) {
        // Detached before skipping, so the virtual device does not linger for later tests.
        SDL_JoystickDetachVirtual(index);
        GTEST_SKIP() << "this SDL gives virtual joysticks no controller mapping";
    }
    EXPECT_EQ(in.padCount(), before + 1);
    SDL_Joystick* js = SDL_JoystickOpen(index);
    ASSERT_NE(js, nullptr);
    in.BeginFrame();
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's vertical axis is negative upward, while Input's stick is positive upward.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    pump();
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
    EXPECT_GT(in.leftStick().y, 0.9f);
    EXPECT_EQ(in.lastDevice(), InputDevice::Controller);
    SDL_JoystickClose(js);
    // Starts a new frame with A still held, so the release seen below can come from the unplugging
    // alone.
    in.BeginFrame();
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(in.padCount(), before);
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::A));  // let go with the pad
}

}  // namespace
}  // namespace lf
