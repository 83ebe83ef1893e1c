// Keys, mouse and game controller bound to the player's controls.
#include "game/control/InputBindings.h"

#include <gtest/gtest.h>

#include "../control/ControlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"
#include "game/progress/PersistenData.h"

namespace lf {
namespace {

// One frame of the input model: edges of the previous frame cleared, then `feed` runs.
template <class F>
BoundCommands ReadFrame(Input& in, F feed, bool& mouseHeld, const std::function<bool(glm::vec2)>& onControl = {}) {
    // Must come before feed: it clears the old edges, so calling it afterwards would wipe the
    // presses that ReadBindings is about to look for.
    in.BeginFrame();
    feed(in);
    // mouseHeld is passed by reference and carries the mouse hold from one frame to the next, so a
    // test spanning several frames has to hand in the same bool along with the same Input.
    return ReadBindings(in, onControl, mouseHeld);
}

// Each row feeds one frame of device events and lists the full command expected from it, so a key
// that also triggered a second command would fail its row.
TEST(ReadBindings, KeysAndPadButtonsTable) {
    struct Case {
        const char* name;
        std::function<void(Input&)> feed;
        float steer;
        bool jump, attack;
        // -1 means no power-up was asked for; 0, 1 and 2 are heal, immortal and freeze, as the
        // rows below pair them with their keys.
        int powerUp;
        bool back;
    };
    // The stick value is rescaled from the edge of the dead zone: (0.6 - 0.2) / (1 - 0.2) = 0.5,
    // while 0.1 lies inside the zone and reads 0. With the stick at 0.6 and d-pad left held the
    // result is exactly -1, so the d-pad replaces the stick and is not added to it.
    const Case cases[] = {
        {"nothing", [](Input&) {}, 0.f, false, false, -1, false},
        {"A left", [](Input& i) { i.KeyEvent(Key::A, true); }, -1.f, false, false, -1, false},
        {"Right arrow", [](Input& i) { i.KeyEvent(Key::Right, true); }, 1.f, false, false, -1, false},
        {"A and D cancel", [](Input& i) { i.KeyEvent(Key::A, true); i.KeyEvent(Key::D, true); }, 0.f, false, false, -1, false},
        // The model rescales the stick past its 0.2 dead zone: 0.6 reads 0.5.
        {"stick beyond keys", [](Input& i) { i.PadConnected(0); i.PadAxisEvent(0, PadAxis::LeftX, 0.6f); }, 0.5f, false, false, -1, false},
        {"stick in dead zone", [](Input& i) { i.PadConnected(0); i.PadAxisEvent(0, PadAxis::LeftX, 0.1f); }, 0.f, false, false, -1, false},
        {"d-pad over stick", [](Input& i) { i.PadConnected(0); i.PadAxisEvent(0, PadAxis::LeftX, 0.6f); i.PadButtonEvent(0, PadButton::DPadLeft, true); }, -1.f, false, false, -1, false},
        {"W jumps", [](Input& i) { i.KeyEvent(Key::W, true); }, 0.f, true, false, -1, false},
        {"Up jumps", [](Input& i) { i.KeyEvent(Key::Up, true); }, 0.f, true, false, -1, false},
        {"Space jumps", [](Input& i) { i.KeyEvent(Key::Space, true); }, 0.f, true, false, -1, false},
        {"pad A jumps", [](Input& i) { i.PadConnected(0); i.PadButtonEvent(0, PadButton::A, true); }, 0.f, true, false, -1, false},
        {"J attacks", [](Input& i) { i.KeyEvent(Key::J, true); }, 0.f, false, true, -1, false},
        {"pad X attacks", [](Input& i) { i.PadConnected(0); i.PadButtonEvent(0, PadButton::X, true); }, 0.f, false, true, -1, false},
        {"right trigger attacks", [](Input& i) { i.PadConnected(0); i.PadAxisEvent(0, PadAxis::RightTrigger, 0.9f); }, 0.f, false, true, -1, false},
        {"1 heal", [](Input& i) { i.KeyEvent(Key::Num1, true); }, 0.f, false, false, 0, false},
        {"2 immortal", [](Input& i) { i.KeyEvent(Key::Num2, true); }, 0.f, false, false, 1, false},
        {"3 freeze", [](Input& i) { i.KeyEvent(Key::Num3, true); }, 0.f, false, false, 2, false},
        {"pad B immortal", [](Input& i) { i.PadConnected(0); i.PadButtonEvent(0, PadButton::B, true); }, 0.f, false, false, 1, false},
        {"pad LB freeze", [](Input& i) { i.PadConnected(0); i.PadButtonEvent(0, PadButton::LeftShoulder, true); }, 0.f, false, false, 2, false},
        {"Escape is back", [](Input& i) { i.KeyEvent(Key::Escape, true); }, 0.f, false, false, -1, true},
        {"pad Back is back", [](Input& i) { i.PadConnected(0); i.PadButtonEvent(0, PadButton::Back, true); }, 0.f, false, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Input and mouse flag for each row, so a key left down by one case cannot leak into
        // the next.
        Input in;
        bool mouse = false;
        const BoundCommands cmd = ReadFrame(in, c.feed, mouse);
        EXPECT_FLOAT_EQ(cmd.steer, c.steer);
        // The flag follows the resulting steer, not the keys: A and D together give 0 and
        // therefore count as not steering.
        EXPECT_EQ(cmd.steering, c.steer != 0.f);
        EXPECT_EQ(cmd.jump, c.jump);
        EXPECT_EQ(cmd.attackHeld, c.attack);
        EXPECT_EQ(cmd.powerUp, c.powerUp);
        EXPECT_EQ(cmd.back, c.back);
    }
}

TEST(ReadBindings, PressesAreEdgesHoldsLast) {
    Input in;
    bool mouse = false;
    // Space and J go down in the same frame to contrast the two kinds of command: jump reports the
    // press, attackHeld reports the state of the key.
    BoundCommands a = ReadFrame(in, [](Input& i) { i.KeyEvent(Key::Space, true); i.KeyEvent(Key::J, true); }, mouse);
    EXPECT_TRUE(a.jump);
    BoundCommands b = ReadFrame(in, [](Input&) {}, mouse);  // still held
    EXPECT_FALSE(b.jump);
    EXPECT_TRUE(b.attackHeld);
    // A key pressed and let go within one frame still jumps once.
    BoundCommands c = ReadFrame(in, [](Input& i) { i.KeyEvent(Key::Space, false); i.KeyEvent(Key::W, true); i.KeyEvent(Key::W, false); }, mouse);
    // Space is only released in this frame, so the jump can come from nothing but the short tap on
    // W.
    EXPECT_TRUE(c.jump);
}

// Where the left button went down decides whether the press attacks. The shared mouse flag keeps
// that decision through the later frames until the button is released.
TEST(ReadBindings, LeftMouseAttacksOnlyAwayFromControls) {
    Input in;
    bool mouse = false;
    // Controls occupy the left half of a 1280-pixel screen.
    auto onControl = [](glm::vec2 px) { return px.x < 640.f; };
    // x = 100 is below 640, so onControl claims this press and it does not attack.
    BoundCommands onButton = ReadFrame(in, [](Input& i) { i.MouseButtonEvent(MouseButton::Left, true, {100, 500}); }, mouse, onControl);
    EXPECT_FALSE(onButton.attackHeld);
    // Dragged off the control it stays the control's press.
    BoundCommands dragged = ReadFrame(in, [](Input& i) { i.MouseMove({900, 300}); }, mouse, onControl);
    EXPECT_FALSE(dragged.attackHeld);
    // Ends the press that began on the control. Without this release the next button event would
    // not be a fresh press with its own starting point; the returned commands are not needed.
    ReadFrame(in, [](Input& i) { i.MouseButtonEvent(MouseButton::Left, false, {900, 300}); }, mouse, onControl);

    BoundCommands inArena = ReadFrame(in, [](Input& i) { i.MouseButtonEvent(MouseButton::Left, true, {900, 300}); }, mouse, onControl);
    EXPECT_TRUE(inArena.attackHeld);
    // This frame has no events at all, so the attack lasts because the press is remembered, not
    // because it is reported again.
    EXPECT_TRUE(ReadFrame(in, [](Input&) {}, mouse, onControl).attackHeld);
    BoundCommands released = ReadFrame(in, [](Input& i) { i.MouseButtonEvent(MouseButton::Left, false, {900, 300}); }, mouse, onControl);
    EXPECT_FALSE(released.attackHeld);
}

// The checks search for a fragment, so the rest of the hint line can change freely. Passing true
// selects the Chinese text, and touch gives an empty string in both languages.
TEST(ControlHints, NameTheDeviceInUse) {
    EXPECT_NE(ControlHints(InputDevice::Keyboard).find("W jump"), std::string::npos);
    EXPECT_NE(ControlHints(InputDevice::Controller).find("A jump"), std::string::npos);
    EXPECT_NE(ControlHints(InputDevice::Keyboard, true).find("W 跳跃"), std::string::npos);
    EXPECT_TRUE(ControlHints(InputDevice::Touch).empty());
    EXPECT_TRUE(ControlHints(InputDevice::Touch, true).empty());
}

TEST(InputTouchSource, TouchesInVisibleLayoutFromBottomLeft) {
    Input in;
    InputTouchSource src(in);
    in.BeginFrame();
    in.TouchDown(3, {0.f, 1440.f});     // bottom-left corner of a 2560 x 1440 drawable
    in.TouchDown(4, {1280.f, 720.f});   // its centre
    // Refresh converts the drawable's pixels, counted from the top, to a 1280 x 720 layout counted
    // from the bottom. The scale here is 2, so the corner becomes (0, (1440 - 1440) / 2) = (0, 0)
    // and the centre becomes (1280 / 2, (1440 - 720) / 2) = (640, 360).
    src.Refresh({2560.f, 1440.f});
    EXPECT_FLOAT_EQ(src.screenSize().x, 1280.f);
    EXPECT_FLOAT_EQ(src.screenSize().y, 720.f);
    ASSERT_EQ(src.touches().size(), 2u);
    EXPECT_NEAR(src.touches()[0].position.x, 0.f, 1e-3f);
    EXPECT_NEAR(src.touches()[0].position.y, 0.f, 1e-3f);
    EXPECT_NEAR(src.touches()[1].position.x, 640.f, 1e-3f);
    EXPECT_NEAR(src.touches()[1].position.y, 360.f, 1e-3f);
    EXPECT_TRUE(src.touches()[0].pressed);
    in.BeginFrame();
    in.TouchUp(3, {0.f, 1440.f});
    src.Refresh({2560.f, 1440.f});
    // The lifted finger is still listed in the frame it ends, so a reader can see the release; the
    // ASSERT guards the index below.
    ASSERT_EQ(src.touches().size(), 2u);
    EXPECT_FALSE(src.touches()[0].pressed);  // reported once as ended
}

// The bindings driving a real Controller bound to a stand-in stickman.
class BindingsOnController : public test::ControlFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, before scene and stickmen are used below.
        ControlFixture::SetUp();
        GameObject* ui = scene.CreateObject("Controls");
        controller = ui->AddComponent<Controller>();
        pad = ui->AddComponent<UIGamePad>();
        controller->moveJoystick = MakeRef(pad);
        controller->SetControl(stickmen[0]);
        controller->ShowController();
        GameObject* b = scene.CreateObject("Bindings");
        bindings = b->AddComponent<InputBindings>();
        // Only the address is handed over: the component reads the fixture's own Input, the one
        // Step fills.
        bindings->input = &input;
        bindings->controller = MakeRef(controller);
    }
    // One frame with `feed` as its device events.
    template <class F>
    void Step(F feed) {
        // The order matters: old edges are cleared, new events are fed, and only then does the
        // scene step run the bindings. One device frame is exactly one fixed step, so a press is
        // seen by one step only.
        input.BeginFrame();
        feed(input);
        scene.StepFixed();
    }
    void Step() {
        // No new events, but keys that are down stay down; this is how the tests hold a key.
        Step([](Input&) {});
    }

    Input input;
    Controller* controller = nullptr;
    UIGamePad* pad = nullptr;
    InputBindings* bindings = nullptr;
};

// jumpTick drops with each jump: it is 1 after the first press, still 1 after two held frames, and
// 0 after the second press.
TEST_F(BindingsOnController, HeldJumpKeyJumpsOnceAndKeepsTheAirJump) {
    Step([](Input& i) { i.KeyEvent(Key::Space, true); });
    EXPECT_EQ(stickmen[0]->jumpTick, 1);
    Step();
    Step();
    EXPECT_EQ(stickmen[0]->jumpTick, 1);  // a second Jump would have spent the air jump
    Step([](Input& i) { i.KeyEvent(Key::Space, false); });
    // A different key from the first jump: the bound jump keys share one command, so a fresh press
    // of another one is enough.
    Step([](Input& i) { i.KeyEvent(Key::Up, true); });
    EXPECT_EQ(stickmen[0]->jumpTick, 0);  // the next press is the air jump
}

TEST_F(BindingsOnController, KeysSteerThroughTheJoystickKnob) {
    Step([](Input& i) { i.KeyEvent(Key::D, true); });
    EXPECT_FLOAT_EQ(pad->Value().x, 1.0f);
    // The knob is already at 1 after the first step; the controller's steer is checked one step
    // later, and the same goes for the release below.
    Step();
    EXPECT_FLOAT_EQ(controller->lastSteer, -1.0f);  // screen right is the arena's -z
    Step([](Input& i) { i.KeyEvent(Key::D, false); });
    EXPECT_FLOAT_EQ(pad->Value().x, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(controller->lastSteer, 0.0f);
}

TEST_F(BindingsOnController, ATouchHoldingTheKnobWinsOverKeys) {
    // The press lands at (130, 160) in the 1280 x 720 layout. The extra 40 units to the left push
    // the knob left, the opposite way to the D key, so a key that won would show clearly.
    pad->OnPress(0, {640.f - 470.f - 40.f, 360.f - 200.f}, {1280.f, 720.f});
    const glm::vec2 held = pad->joystickNum;
    ASSERT_LT(held.x, 0.f);
    Step([](Input& i) { i.KeyEvent(Key::D, true); });
    EXPECT_EQ(pad->joystickNum, held);
    Step([](Input& i) { i.KeyEvent(Key::D, false); });
    EXPECT_EQ(pad->joystickNum, held);  // letting the key go does not re-centre a touched knob
}

TEST_F(BindingsOnController, HeldAttackAndReleaseAndDisable) {
    Step([](Input& i) { i.KeyEvent(Key::J, true); });
    EXPECT_TRUE(controller->holdAttack);
    Step([](Input& i) { i.KeyEvent(Key::J, false); });
    EXPECT_FALSE(controller->holdAttack);
    // K is a second attack key, and A moves the knob off centre, so switching off has both a held
    // attack and a steer to undo.
    Step([](Input& i) { i.KeyEvent(Key::K, true); i.KeyEvent(Key::A, true); });
    EXPECT_TRUE(controller->holdAttack);
    // No Step follows, so the release has to happen while the component is being disabled and not
    // in a later update.
    bindings->SetEnabled(false);  // switched off mid-hold: nothing stays held
    EXPECT_FALSE(controller->holdAttack);
    EXPECT_FLOAT_EQ(pad->Value().x, 0.0f);
}

TEST_F(BindingsOnController, PowerUpKeysUseOneEachAndNothingDuringTheCountdown) {
    // Three of each leave some in stock to the end, so a count that stays put means no use was
    // made and not that nothing was left.
    saved.SetHealPowerUps(3);
    saved.SetImmoPowerUps(3);
    Step([](Input& i) { i.KeyEvent(Key::Num1, true); });
    Step();  // held: no second use
    EXPECT_EQ(saved.HealPowerUps(), 2);
    // Letting 1 go here makes its next press a new edge; if it stayed down, the last check would
    // pass even with the controls on.
    Step([](Input& i) { i.KeyEvent(Key::Num1, false); i.KeyEvent(Key::Num2, true); });
    EXPECT_EQ(saved.ImmoPowerUps(), 2);
    controller->HideController(false);  // controls off, as in the countdown
    Step([](Input& i) { i.KeyEvent(Key::Num2, false); i.KeyEvent(Key::Num1, true); });
    EXPECT_EQ(saved.HealPowerUps(), 2);
}

}  // namespace
}  // namespace lf
