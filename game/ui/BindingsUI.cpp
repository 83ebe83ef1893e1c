// The controls screen: pages of bindings, a slot waiting for its key, refusals on the screen.
#include "game/ui/BindingsUI.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "game/progress/LangMgr.h"

namespace lf {
namespace {

// Runs a rebinding screen on a working copy of the bindings: Open loads it from the preferences,
// and each accepted change is saved at once. ChooseSlot marks one slot as waiting, after which
// Update gives every frame to TakePress, which cancels, clears or offers the pressed control.
// Settle then reads the outcome and either ends the wait or explains the refusal. State changes
// end in Refresh, which redraws the captions, slots and tabs in the current language.
struct Words {
    const char* en;
    const char* cn;
};

const char* Pick(const Words& w) { return LangMgr::Instance().isCn ? w.cn : w.en; }

// ActionText indexes this table by the value of the action, so the rows must keep the order of
// Action; an omitted row would leave null pointers at the end.
constexpr std::array<Words, kActionCount> kActionWords = {{
    {"Move left", "向左移动"},
    {"Move right", "向右移动"},
    {"Jump", "跳跃"},
    {"Attack", "攻击"},
    {"Heal", "治疗"},
    {"Immortal", "无敌"},
    {"Freeze", "冰冻"},
    {"Backpack", "背包"},
    {"Pause", "暂停"},
}};

constexpr std::array<Words, kBindingSetCount> kSetWords = {{
    {"Left keys", "键盘左侧"},
    {"Right keys", "键盘右侧"},
    {"Controller", "手柄"},
}};

// The screen's own lines, by use.
enum Word : size_t {
    // Each enumerator is an index into kWords, so a new line has to be inserted at the same
    // position in both.
    kTitle, kReset, kBack, kChoose, kChoosePad, kPressKey, kPressButton, kTaken, kReservedKey, kReservedButton,
    kBound, kCleared, kRestored,
};
constexpr Words kWords[] = {
    {"Controls", "按键设置"},
    {"Reset to defaults", "恢复默认"},
    {"Back", "返回"},
    {"Choose a slot to change its key", "选择一个位置来更改按键"},
    {"Choose a slot to change its button", "选择一个位置来更改按钮"},
    {"Press a key for {} (Esc cancels, Delete clears)", "请按下「{}」的新按键(Esc 取消,Delete 清除)"},
    {"Press a button for {} (Back cancels, Delete clears)", "请按下「{}」的新按钮(Back 取消,Delete 清除)"},
    {"{} is already bound to {} ({}): try another", "{} 已用于「{}」({}),请换一个"},
    {"Esc is the back key and cannot be bound", "Esc 是返回键,不能绑定"},
    {"Back is the back button and cannot be bound", "Back 是返回键,不能绑定"},
    {"{}: {}", "{}:{}"},
    {"{}: slot cleared", "{}:已清除"},
    {"Default controls restored", "已恢复默认按键"},
};
const char* Pick(Word w) { return Pick(kWords[w]); }

// The pattern is picked at run time, so fmt cannot check it during compilation. Both languages
// need placeholders that fit the arguments passed; one too many makes fmt throw.
std::string Format(Word w, auto&&... args) { return fmt::format(fmt::runtime(Pick(w)), args...); }

bool IsKeyboard(BindingSet s) { return s != BindingSet::Controller; }

std::string SlotName(BindingSet set, BoundControl c) {
    if (c.empty()) return "-";
    // The same stored code means a key or a pad button depending on the set, so the set must be
    // the one the control was read from.
    return std::string(IsKeyboard(set) ? KeyName(static_cast<Key>(c.code)) : PadButtonName(static_cast<PadButton>(c.code)));
}

}  // namespace

std::string BindingsUI::ActionText(Action a) { return Pick(kActionWords[static_cast<size_t>(a)]); }
std::string BindingsUI::SetText(BindingSet s) { return Pick(kSetWords[static_cast<size_t>(s)]); }

Input& BindingsUI::in() const { return input ? *input : Input::Main(); }

void BindingsUI::Open() {
    bindings_ = ControlsStore::Load(scene().prefs());
    waiting_ = false;
    message_.clear();
    GameUI::Show();
    ShowSet(BindingSet::KeyboardLeft);
}

void BindingsUI::Close() {
    StopWaiting();
    GameUI::Hide();
}

bool BindingsUI::Back() {
    if (!shown()) return false;
    if (waiting_) {
        // A back press may be the very press the slot is waiting for, so TakePress sees it first.
        // If it finds nothing, the wait simply ends; either way the screen stays open.
        if (!TakePress()) StopWaiting();
        return true;
    }
    Close();
    return true;
}

void BindingsUI::ShowSet(BindingSet set) {
    if (set >= BindingSet::Count) return;
    // The wait has to end before the page changes, since action_ and slot_ would otherwise apply
    // to the new set and the next press would bind there.
    StopWaiting();
    set_ = set;
    SetMessage(Pick(IsKeyboard(set) ? kChoose : kChoosePad));
}

void BindingsUI::ChooseSlot(Action a, int slot) {
    // The checks keep out values that later serve as table indexes and slot numbers; a refused
    // call leaves an earlier wait untouched.
    if (a >= Action::Count || slot < 0 || slot >= kBindingSlots) return;
    waiting_ = true;
    action_ = a;
    slot_ = slot;
    SetMessage(Format(IsKeyboard(set_) ? kPressKey : kPressButton, ActionText(a)));
}

void BindingsUI::ResetToDefaults() {
    StopWaiting();
    // The whole set of bindings is replaced, not just the page on display, and it is saved without
    // a further step.
    bindings_ = ControlBindings::Defaults();
    ControlsStore::Save(scene().prefs(), bindings_);
    SetMessage(Pick(kRestored));
}

void BindingsUI::Update() {
    if (!shown()) return;
    // A language change made while the screen is open is noticed here, by comparing with the
    // language of the last Refresh.
    if (shownChinese_ != LangMgr::Instance().isCn) Refresh();
    if (waiting_) {
        TakePress();
        // Returning here gives Tab and the shoulder buttons to the waiting slot instead of letting
        // them flip the page.
        return;
    }
    // Pages flip with the pad's shoulders or Tab (the arrows move the focus).
    Input& model = in();
    const int step = (model.GetPadButtonDown(PadButton::RightShoulder) || model.GetKeyDown(Key::Tab)) ? 1
                     : model.GetPadButtonDown(PadButton::LeftShoulder)                               ? -1
                                                                                                       : 0;
    // Adding the count before the remainder keeps a step back from going negative: from set 0 with
    // three sets, (0 - 1 + 3) % 3 gives 2, the last page.
    if (step != 0) ShowSet(static_cast<BindingSet>((static_cast<int>(set_) + step + kBindingSetCount) % kBindingSetCount));
}

bool BindingsUI::TakePress() {
    if (!waiting_) return false;
    Input& model = in();
    // The cancels first: Escape and the pad's Back, or a click anywhere.
    if (model.GetKeyDown(Key::Escape) || model.GetPadButtonDown(PadButton::Back) ||
        model.GetMouseButtonDown(MouseButton::Left)) {
        // Both cancels are consumed, whichever was pressed, so the same press is not read again as
        // a request to leave the screen.
        model.ConsumeKeyDown(Key::Escape);
        model.ConsumePadButtonDown(PadButton::Back);
        StopWaiting();
        SetMessage(Pick(IsKeyboard(set_) ? kChoose : kChoosePad));
        return true;
    }
    // Delete is tested before the key scan and on every page, so it clears pad slots too and is
    // never offered as a key to bind.
    if (model.GetKeyDown(Key::Delete)) {
        model.ConsumeKeyDown(Key::Delete);
        bindings_.Clear(set_, action_, slot_);
        ControlsStore::Save(scene().prefs(), bindings_);
        const Action a = action_;
        StopWaiting();
        SetMessage(Format(kCleared, ActionText(a)));
        return true;
    }
    if (IsKeyboard(set_)) {
        // Key value 0 is skipped, while the button scan below starts at 0. When several keys go
        // down in one frame, the lowest value is offered and the others are left unconsumed.
        for (int k = 1; k < static_cast<int>(Key::Count); ++k)
            if (model.GetKeyDown(static_cast<Key>(k))) {
                model.ConsumeKeyDown(static_cast<Key>(k));
                OfferKey(static_cast<Key>(k));
                return true;
            }
    } else {
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            if (model.GetPadButtonDown(static_cast<PadButton>(b))) {
                model.ConsumePadButtonDown(static_cast<PadButton>(b));
                OfferButton(static_cast<PadButton>(b));
                return true;
            }
    }
    return false;
}

void BindingsUI::OfferKey(Key k) { Settle(bindings_.BindKey(set_, action_, slot_, k), KeyName(k)); }
void BindingsUI::OfferButton(PadButton b) { Settle(bindings_.BindButton(action_, slot_, b), PadButtonName(b)); }

// Only a successful binding is saved and ends the wait. The two refusals change just the message,
// so waiting_ stays set and the next press is offered for the same slot.
void BindingsUI::Settle(const BindOutcome& outcome, std::string_view name) {
    switch (outcome.kind) {
        case BindOutcome::Kind::Bound: {
            ControlsStore::Save(scene().prefs(), bindings_);
            const Action a = action_;
            StopWaiting();
            SetMessage(Format(kBound, ActionText(a), name));
            return;
        }
        case BindOutcome::Kind::AlreadyBound:
            // The slot keeps waiting for another key.
            SetMessage(Format(kTaken, name, ActionText(outcome.holder.action), SetText(outcome.holder.set)));
            return;
        case BindOutcome::Kind::Reserved:
            SetMessage(Pick(IsKeyboard(set_) ? kReservedKey : kReservedButton));
            return;
    }
}

void BindingsUI::StopWaiting() {
    waiting_ = false;
    Refresh();
}

void BindingsUI::SetMessage(std::string m) {
    message_ = std::move(m);
    Refresh();
}

void BindingsUI::Refresh() {
    // Update compares against this value, so it must be recorded on each redraw or the screen
    // would refresh every frame after a language change.
    shownChinese_ = LangMgr::Instance().isCn;
    if (Label* l = lbTitle.Get()) l->SetText(Pick(kTitle));
    if (Label* l = lbReset.Get()) l->SetText(Pick(kReset));
    if (Label* l = lbBack.Get()) l->SetText(Pick(kBack));
    if (Label* l = lbMessage.Get()) l->SetText(message_);
    for (int s = 0; s < kBindingSetCount; ++s) {
        const bool current = s == static_cast<int>(set_);
        if (Label* l = tabLabels[static_cast<size_t>(s)].Get()) {
            l->SetText(SetText(static_cast<BindingSet>(s)));
            l->SetColor(current ? Color(0.086f, 0.106f, 0.145f, 1.0f) : Color(0.957f, 0.965f, 0.98f, 1.0f));
        }
        if (Button* b = tabs[static_cast<size_t>(s)].Get()) b->SetSpriteName(current ? "bt" : "bt_select");
    }
    for (int a = 0; a < kActionCount; ++a) {
        const Row& row = rows[static_cast<size_t>(a)];
        if (Label* l = row.caption.Get()) l->SetText(ActionText(static_cast<Action>(a)));
        for (int s = 0; s < kBindingSlots; ++s) {
            // All three parts must match, so at most one slot shows the dots, and a past choice
            // left in action_ and slot_ has no effect once the wait is over.
            const bool waitingHere = waiting_ && action_ == static_cast<Action>(a) && slot_ == s;
            if (Label* l = row.slotLabels[static_cast<size_t>(s)].Get())
                l->SetText(waitingHere ? "..." : SlotName(set_, bindings_.Get(set_, static_cast<Action>(a), s)));
            if (Button* b = row.slots[static_cast<size_t>(s)].Get()) b->SetSpriteName(waitingHere ? "bt" : "bar_bg");
        }
    }
    // Waiting, the keys are the slot's: nothing on the screen may take the focus or a press.
    if (Widget* c = content.Get()) c->SetNavigable(waiting_ ? std::optional<bool>(false) : std::nullopt);
}

}  // namespace lf
