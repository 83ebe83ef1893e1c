#pragma once
// The controls screen, opened from the settings: one page per set of bindings (the left keyboard
// layout, the right one, the controller), a row per action with its two slots, "reset to
// defaults" and back. Choosing a slot (click, tap, or Enter / A on the focused one) waits for the
// next key (on a keyboard page) or controller button (on the controller page): it is bound and
// saved at once, or refused with the reason on the screen (a key already bound elsewhere, the
// back key). While it waits, Escape or the pad's Back cancels, Delete empties the slot, a click
// anywhere cancels; the focus is off the screen's buttons then, so the arrows, Enter, Space and
// the pad's buttons can all be bound like any other.
//
// Works with the mouse, touch, keyboard or controller alone: every slot, tab and button takes the
// focus, and the pad's shoulders (or the keyboard's Tab) flip pages.

#include <array>
#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/control/ControlBindings.h"
#include "game/ui/GameUI.h"

namespace lf {

class Input;

class BindingsUI : public GameUI {
public:
    struct Row {
        WidgetRef<Label> caption;
        std::array<WidgetRef<Button>, kBindingSlots> slots;
        std::array<WidgetRef<Label>, kBindingSlots> slotLabels;
    };
    std::array<Row, kActionCount> rows;
    std::array<WidgetRef<Button>, kBindingSetCount> tabs;
    std::array<WidgetRef<Label>, kBindingSetCount> tabLabels;
    WidgetRef<Label> lbTitle, lbMessage, lbReset, lbBack;
    // Everything that takes the focus (tabs, slots, buttons): off the focus while a slot waits.
    WidgetRef<Widget> content;
    // The input model read; null: Input::Main().
    Input* input = nullptr;

    // Shows the screen with the saved bindings on the left layout's page.
    void Open();
    void Close();
    // While a slot waits: cancels the wait (or binds the press, when the back-key handler saw a
    // Backspace or pad B before this screen did). Otherwise closes the screen.
    bool Back() override;

    void ShowSet(BindingSet set);
    void ChooseSlot(Action a, int slot);
    void ResetToDefaults();
    void Update() override;

    BindingSet set() const { return set_; }
    bool waiting() const { return waiting_; }
    const ControlBindings& bindings() const { return bindings_; }
    const std::string& message() const { return message_; }

    // The words of the screen in the language in use.
    static std::string ActionText(Action a);
    static std::string SetText(BindingSet s);

private:
    Input& in() const;
    // Looks at this frame's presses for the waiting slot; true when one was taken.
    bool TakePress();
    void OfferKey(Key k);
    void OfferButton(PadButton b);
    void Settle(const BindOutcome& outcome, std::string_view name);
    void StopWaiting();
    void SetMessage(std::string m);
    void Refresh();

    ControlBindings bindings_ = ControlBindings::Defaults();
    BindingSet set_ = BindingSet::KeyboardLeft;
    bool waiting_ = false;
    Action action_ = Action::MoveLeft;
    int slot_ = 0;
    std::string message_;
    bool shownChinese_ = false;
};

}  // namespace lf
