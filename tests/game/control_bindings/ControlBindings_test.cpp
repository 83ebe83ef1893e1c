// The player's own bindings: refusals, the saved form, and what each input source reads.
#include "game/control/ControlBindings.h"

#include <gtest/gtest.h>

#include "../../engine/prefs/TempStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/control/InputBindings.h"

namespace lf {
namespace {

using Kind = BindOutcome::Kind;

TEST(ControlBindings, AKeyOrButtonBoundTwiceIsRefusedAndSaysWhere) {
    ControlBindings b = ControlBindings::Defaults();
    // K is the right layout's attack: the left layout's jump may not have it too.
    BindOutcome k = b.BindKey(BindingSet::KeyboardLeft, Action::Jump, 0, Key::K);
    EXPECT_EQ(k.kind, Kind::AlreadyBound);
    EXPECT_EQ(k.holder, (BindingPlace{BindingSet::KeyboardRight, Action::Attack, 0}));
    // Nor the same layout's other action, nor the spare slot of the same action.
    EXPECT_EQ(b.BindKey(BindingSet::KeyboardLeft, Action::Jump, 0, Key::D).kind, Kind::AlreadyBound);
    EXPECT_EQ(b.BindKey(BindingSet::KeyboardLeft, Action::Jump, 1, Key::W).kind, Kind::AlreadyBound);
    EXPECT_EQ(b.BindButton(Action::Jump, 1, PadButton::X).kind, Kind::AlreadyBound);
    // The back keys are nobody's; a button is no key and a key no button.
    EXPECT_EQ(b.BindKey(BindingSet::KeyboardRight, Action::Pause, 0, Key::Escape).kind, Kind::Reserved);
    EXPECT_EQ(b.BindButton(Action::Pause, 0, PadButton::Back).kind, Kind::Reserved);
    EXPECT_EQ(b.BindKey(BindingSet::Controller, Action::Jump, 0, Key::Q).kind, Kind::Reserved);
    EXPECT_EQ(b, ControlBindings::Defaults());  // every refusal left everything as it was

    // The same slot again is no double binding; a free key takes the slot.
    EXPECT_TRUE(b.BindKey(BindingSet::KeyboardLeft, Action::Jump, 0, Key::W).ok());
    EXPECT_TRUE(b.BindKey(BindingSet::KeyboardLeft, Action::Jump, 0, Key::Q).ok());
    EXPECT_EQ(b.KeyAt(BindingSet::KeyboardLeft, Action::Jump, 0), Key::Q);
    EXPECT_FALSE(b.FindKey(Key::W));  // W is free again
    b.Clear(BindingSet::KeyboardRight, Action::Attack, 0);
    EXPECT_TRUE(b.BindKey(BindingSet::KeyboardLeft, Action::Jump, 1, Key::K).ok());  // freed by the clear
    EXPECT_FALSE(b.HasDuplicates());
    EXPECT_FALSE(ControlBindings::Defaults().HasDuplicates());
}

TEST(ControlBindings, WrittenSetsReadBackAndDamagedTextIsRefused) {
    ControlBindings b = ControlBindings::Defaults();
    ASSERT_TRUE(b.BindKey(BindingSet::KeyboardRight, Action::Heal, 1, Key::Semicolon).ok());
    ASSERT_TRUE(b.BindButton(Action::Backpack, 1, PadButton::LeftStick).ok());
    b.Clear(BindingSet::KeyboardLeft, Action::Pause, 0);
    EXPECT_EQ(b.Write(BindingSet::KeyboardLeft),
              "MoveLeft=A;MoveRight=D;Jump=W,Space;Attack=F,J;Heal=1;Immortal=2;Freeze=3;Backpack=E,G;Pause=");
    ControlBindings read = ControlBindings::Empty();
    for (BindingSet set : {BindingSet::KeyboardLeft, BindingSet::KeyboardRight, BindingSet::Controller})
        ASSERT_TRUE(read.Read(set, b.Write(set))) << b.Write(set);
    EXPECT_EQ(read, b);

    const char* bad[] = {
        "Jump=W;Jump=Q",        // an action twice
        "Dance=W",              // no such action
        "Jump=W,Space,Q",       // a slot too many
        "Jump=Wubble",          // no such key
        "Jump=W;Attack=W",      // a key twice
        "Pause=Escape",         // the back key
        "Jump",                 // not a pair
    };
    for (const char* text : bad) {
        ControlBindings d = ControlBindings::Defaults();
        EXPECT_FALSE(d.Read(BindingSet::KeyboardLeft, text)) << text;
        EXPECT_EQ(d, ControlBindings::Defaults()) << text;
    }
    ControlBindings pad = ControlBindings::Defaults();
    EXPECT_FALSE(pad.Read(BindingSet::Controller, "Jump=Space")) << "a key in the controller's set";
}

TEST(ControlsStore, ARebindingIsSavedAndUsedAfterARestart) {
    test::TempStore temp;
    EXPECT_EQ(ControlsStore::Load(temp.store()), ControlBindings::Defaults());  // nothing stored yet
    ControlBindings mine = ControlBindings::Defaults();
    ASSERT_TRUE(mine.BindKey(BindingSet::KeyboardLeft, Action::Jump, 0, Key::Q).ok());
    ASSERT_TRUE(mine.BindButton(Action::Jump, 0, PadButton::Y).kind == Kind::AlreadyBound);
    mine.Clear(BindingSet::Controller, Action::Heal, 0);
    ASSERT_TRUE(mine.BindButton(Action::Jump, 0, PadButton::Y).ok());
    ControlsStore::Save(temp.store(), mine);

    temp.Reopen();  // the game starts again
    EXPECT_EQ(ControlsStore::Load(temp.store()), mine);
    Scene scene;
    scene.SetPrefs(temp.store());
    Input in;
    InputBindings* bindings = scene.CreateObject("Bindings")->AddComponent<InputBindings>();
    bindings->input = &in;
    auto frame = [&](auto feed) {
        in.BeginFrame();
        feed(in);
        scene.Frame(0.016f);
        return bindings->last();
    };
    EXPECT_TRUE(frame([](Input& i) { i.KeyEvent(Key::Q, true); }).jump);
    EXPECT_FALSE(frame([](Input& i) { i.KeyEvent(Key::Q, false); i.KeyEvent(Key::W, true); }).jump);
    EXPECT_TRUE(frame([](Input& i) { i.KeyEvent(Key::Space, true); }).jump);  // the spare slot stayed
    EXPECT_TRUE(frame([](Input& i) { i.PadConnected(0); i.PadButtonEvent(0, PadButton::Y, true); }).jump);
    EXPECT_EQ(bindings->last().powerUp, -1);  // Y no longer heals

    // A save while it runs is followed at once (the settings screen saves each change).
    ASSERT_TRUE(mine.BindKey(BindingSet::KeyboardLeft, Action::Jump, 1, Key::Z).ok());
    ControlsStore::Save(temp.store(), mine);
    EXPECT_TRUE(frame([](Input& i) { i.KeyEvent(Key::Z, true); }).jump);
    EXPECT_FALSE(frame([](Input& i) { i.KeyEvent(Key::Z, false); i.KeyEvent(Key::Space, true); }).jump);
}

TEST(ControlsStore, DamagedOrClashingSetsReadAsTheDefaults) {
    const struct {
        const char* name;
        BindingSet set;
        const char* text;
    } cases[] = {
        {"not a list", BindingSet::KeyboardLeft, "garbage"},
        {"unknown button", BindingSet::Controller, "Jump=Z"},
        // Each set reads on its own, but K is then bound in both layouts.
        {"clash between layouts", BindingSet::KeyboardLeft, "Jump=K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempStore temp;
        temp.store().SetString(ControlsStore::KeyFor(c.set), c.text);
        EXPECT_EQ(ControlsStore::Load(temp.store()), ControlBindings::Defaults());
    }
    // A set stored alone is read, the others stay the defaults.
    test::TempStore temp;
    temp.store().SetString(ControlsStore::KeyFor(BindingSet::KeyboardRight), "Jump=Up;Attack=Numpad5");
    const ControlBindings b = ControlsStore::Load(temp.store());
    EXPECT_EQ(b.KeyAt(BindingSet::KeyboardRight, Action::Attack, 0), Key::Numpad5);
    EXPECT_EQ(b.KeyAt(BindingSet::KeyboardRight, Action::Pause, 0), Key::Unknown);  // left out: unbound
    EXPECT_EQ(b.KeyAt(BindingSet::KeyboardLeft, Action::Attack, 0), Key::F);
}

TEST(InputSource, EachSourceReadsOnlyItsOwnDevices) {
    const ControlBindings& d = ControlBindings::Defaults();
    struct Case {
        const char* name;
        InputSource source;
        std::function<void(Input&)> feed;
        bool jump;
        float steer;
    };
    auto key = [](Key k) { return [k](Input& i) { i.KeyEvent(k, true); }; };
    auto pad = [](int id, PadButton b) {
        return [id, b](Input& i) { i.PadConnected(0); i.PadConnected(1); i.PadButtonEvent(id, b, true); };
    };
    const Case cases[] = {
        {"left layout: W", InputSource::Keyboard(BindingSet::KeyboardLeft), key(Key::W), true, 0.f},
        {"left layout: not Up", InputSource::Keyboard(BindingSet::KeyboardLeft), key(Key::Up), false, 0.f},
        {"left layout: not a pad", InputSource::Keyboard(BindingSet::KeyboardLeft), pad(0, PadButton::A), false, 0.f},
        {"right layout: Up", InputSource::Keyboard(BindingSet::KeyboardRight), key(Key::Up), true, 0.f},
        {"right layout: not W", InputSource::Keyboard(BindingSet::KeyboardRight), key(Key::W), false, 0.f},
        {"right layout: Left steers", InputSource::Keyboard(BindingSet::KeyboardRight), key(Key::Left), false, -1.f},
        {"pad 1: its A", InputSource::Pad(1), pad(1, PadButton::A), true, 0.f},
        {"pad 1: not pad 0's A", InputSource::Pad(1), pad(0, PadButton::A), false, 0.f},
        {"pad 1: not keys", InputSource::Pad(1), key(Key::W), false, 0.f},
        {"pad 1: its d-pad", InputSource::Pad(1), pad(1, PadButton::DPadRight), false, 1.f},
        {"touch: no keys", InputSource::Touches(), key(Key::W), false, 0.f},
        {"everything: Up", InputSource::Everything(), key(Key::Up), true, 0.f},
        {"everything: pad 1", InputSource::Everything(), pad(1, PadButton::A), true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        in.BeginFrame();
        c.feed(in);
        bool mouse = false;
        const BoundCommands cmd = ReadBindings(in, d, c.source, {}, mouse);
        EXPECT_EQ(cmd.jump, c.jump);
        EXPECT_FLOAT_EQ(cmd.steer, c.steer);
    }
    // Pad 1's stick steers only pad 1's seat; the mouse attacks only for the single player.
    Input in;
    in.BeginFrame();
    in.PadConnected(0);
    in.PadConnected(1);
    in.PadAxisEvent(0, PadAxis::LeftX, -1.f);
    in.MouseButtonEvent(MouseButton::Left, true, {600, 300});
    bool mouse = false;
    EXPECT_FLOAT_EQ(ReadBindings(in, d, InputSource::Pad(1), {}, mouse).steer, 0.f);
    EXPECT_FALSE(ReadBindings(in, d, InputSource::Pad(1), {}, mouse).attackHeld);
    EXPECT_FLOAT_EQ(ReadBindings(in, d, InputSource::Pad(0), {}, mouse).steer, -1.f);
    EXPECT_TRUE(ReadBindings(in, d, InputSource::Everything(), {}, mouse).attackHeld);
}

TEST(ControlHints, FollowTheBindings) {
    ControlBindings b = ControlBindings::Defaults();
    b.Clear(BindingSet::KeyboardLeft, Action::Jump, 0);
    b.Clear(BindingSet::KeyboardLeft, Action::Jump, 1);
    ASSERT_TRUE(b.BindButton(Action::Pause, 1, PadButton::RightStick).ok());
    EXPECT_NE(ControlHints(InputDevice::Keyboard, false, b).find("Up jump"), std::string::npos);  // the right layout's
    EXPECT_NE(ControlHints(InputDevice::Controller, false, b).find("Start / RS pause"), std::string::npos);
    EXPECT_EQ(ControlHints(InputDevice::Keyboard),
              "A D move   W jump   F attack   1 2 3 power-ups   E backpack   P pause");
}

}  // namespace
}  // namespace lf
