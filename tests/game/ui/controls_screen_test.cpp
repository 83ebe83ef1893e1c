// The controls screen driven as a player would: keys and a controller only, the focus moving
// through the widgets, presses bound or refused, and what reaches the store.
#include <gtest/gtest.h>

#include "game/control/ControlBindings.h"
#include "game/ui/BindingsUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/OptionsUI.h"
#include "tests/game/ui/KeyedScreensFixture.h"

namespace lf {
namespace {

class ControlsScreen : public test::KeyedScreensFixture {
protected:
    void SetUp() override {
        KeyedScreensFixture::SetUp();
        LangMgr::Instance().isCn = false;
        in.PadConnected(0);
        screens.bindings->input = &in;
    }
    const BindingsUI& ui() const { return *screens.bindings; }
};

TEST_F(ControlsScreen, KeysAloneReachASlotBindItAndAreRefusedAKeyBoundElsewhere) {
    screens.menu->ShowOptions();
    Tap(Key::Down);  // the first press shows the focus (on the sound switch)
    // Down the rows of settings to the button at the bottom.
    for (int i = 0; i < 8 && Focused() != "BtnControls"; ++i) Tap(Key::Down);
    ASSERT_EQ(Focused(), "BtnControls");
    Tap(Key::Enter);
    ASSERT_TRUE(Visible("PanelControls"));
    EXPECT_EQ(Focused(), "TabKeyboardLeft");
    for (int i = 0; i < 3; ++i) Tap(Key::Down);
    ASSERT_EQ(Focused(), "JumpKey");
    Tap(Key::Enter);
    ASSERT_TRUE(ui().waiting());

    // Up is the right layout's jump: refused, said so, and the slot still waits; the arrow did
    // not move the focus either.
    Tap(Key::Up);
    EXPECT_TRUE(ui().waiting());
    EXPECT_EQ(ui().message(), "Up is already bound to Jump (Right keys): try another");
    EXPECT_EQ(Shown("Message"), ui().message());
    EXPECT_EQ(Focused(), "JumpKey");
    EXPECT_EQ(ControlsStore::Load(*store), ControlBindings::Defaults());

    Tap(Key::Q);
    EXPECT_FALSE(ui().waiting());
    EXPECT_EQ(ui().message(), "Jump: Q");
    EXPECT_EQ(ControlsStore::Load(*store).KeyAt(BindingSet::KeyboardLeft, Action::Jump, 0), Key::Q);
    const auto* caption = dynamic_cast<Label*>(screens.root->Find("JumpKey")->Find("Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Q");

    // Enter, Space and the arrows can be bound too: waiting, the focus takes nothing.
    Tap(Key::Right);
    ASSERT_EQ(Focused(), "JumpSpare");
    Tap(Key::Enter);
    Tap(Key::Enter);
    EXPECT_EQ(ControlsStore::Load(*store).KeyAt(BindingSet::KeyboardLeft, Action::Jump, 1), Key::Enter);

    // Escape while waiting cancels only; the next closes the screen back onto the settings.
    Tap(Key::Enter);
    ASSERT_TRUE(ui().waiting());
    Frame([](Input& i) { i.KeyEvent(Key::Escape, true); });
    EXPECT_FALSE(ui().waiting());
    EXPECT_TRUE(Visible("PanelControls"));
    Frame([](Input& i) { i.KeyEvent(Key::Escape, false); });
    EXPECT_TRUE(screens.root->Back());
    EXPECT_FALSE(Visible("PanelControls"));
    EXPECT_TRUE(Visible("Panel Setting"));
}

TEST_F(ControlsScreen, TheControllerPageTakesButtonsClearsAndResets) {
    screens.options->ControlsButton();
    Tap(PadButton::RightShoulder);
    Tap(PadButton::RightShoulder);
    ASSERT_EQ(ui().set(), BindingSet::Controller);

    screens.bindings->ChooseSlot(Action::Jump, 1);
    Tap(PadButton::Y);  // the heal's
    EXPECT_EQ(ui().message(), "Y is already bound to Heal (Controller): try another");
    Tap(PadButton::Back);  // the back button cancels and is never bound
    EXPECT_FALSE(ui().waiting());
    EXPECT_EQ(ControlsStore::Load(*store), ControlBindings::Defaults());

    // The back-key handler may see the pad's B first: the screen takes it as the press.
    screens.bindings->ChooseSlot(Action::Heal, 0);
    in.BeginFrame();
    in.PadButtonEvent(0, PadButton::LeftStick, true);
    EXPECT_TRUE(screens.root->Back());
    in.PadButtonEvent(0, PadButton::LeftStick, false);
    EXPECT_EQ(ControlsStore::Load(*store).ButtonAt(Action::Heal, 0), PadButton::LeftStick);

    screens.bindings->ChooseSlot(Action::Attack, 1);
    Tap(Key::Delete);
    EXPECT_EQ(ControlsStore::Load(*store).ButtonAt(Action::Attack, 1), PadButton::Count);
    EXPECT_EQ(ControlsStore::Load(*store).ButtonAt(Action::Attack, 0), PadButton::X);

    screens.bindings->ResetToDefaults();
    EXPECT_EQ(ControlsStore::Load(*store), ControlBindings::Defaults());
    EXPECT_EQ(ui().message(), "Default controls restored");
}

}  // namespace
}  // namespace lf
