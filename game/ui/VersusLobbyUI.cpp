// The versus lobby screen: each device's presses for its own seat, the start once all are ready.
#include "game/ui/VersusLobbyUI.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "game/control/InputBindings.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/ScreenText.h"
#include "game/ui/VersusWords.h"

namespace lf {
namespace {

// Turns each frame's key and pad presses into VersusLobby operations and draws the result on the
// seat cards. Update() takes back presses first, then the keyboards, then the pads, and last runs
// the countdown that hands lobby_.Setup() to startMatch. An edit goes through Changed(), which
// cancels the countdown and redraws. Open() must load the bindings, outfits and colours before the
// first Refresh(), which draws from them. Back() and Update() share TakeBackPresses(), which
// consumes what it handles so that one press acts once.
constexpr float kStickPush = 0.5f;  // stick deflection that steps the outfit once

const Color kReadyColor = Color32(92, 200, 120);
const Color kMutedColor = Color32(160, 172, 190);
const Color kPaperColor = Color32(244, 246, 250);

// A missing label is skipped, and equal text is not set again, which matters because Refresh()
// runs every frame while the screen is up.
void SetText(const WidgetRef<Label>& ref, const std::string& text) {
    if (Label* l = ref.Get(); l && l->text() != text) l->SetText(text);
}

void SetColor(const WidgetRef<Label>& ref, Color c) {
    if (Label* l = ref.Get()) l->SetColor(c);
}

std::string DifficultyText(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return ScreenText(ScreenWord::Easy);
        case Difficulty::Hard: return ScreenText(ScreenWord::Hard);
        case Difficulty::Normal: break;
    }
    return ScreenText(ScreenWord::Normal);
}

// The first key bound to an action of a layout (its name), "-" when it has none.
std::string FirstKey(const ControlBindings& b, BindingSet set, Action a) {
    for (int slot = 0; slot < kBindingSlots; ++slot)
        if (const Key k = b.KeyAt(set, a, slot); k != Key::Unknown) return std::string(KeyName(k));
    return "-";
}

}  // namespace

Input& VersusLobbyUI::in() const { return input ? *input : Input::Main(); }

std::string VersusLobbyUI::SeatName(int seat) { return fmt::format("P{}", seat + 1); }

void VersusLobbyUI::Open() {
    const PersistenData saved = PersistenData::Of(*this);
    bindings_ = ControlsStore::Load(saved.store());
    catalogue_ = outfits ? outfits() : std::vector<OutfitData>{};
    std::vector<int> owned;
    // Outfit 0 counts as owned whatever the save says; another one needs a saved level of 0 or
    // more.
    for (const OutfitData& o : catalogue_)
        if (o.id == 0 || saved.GetOutfitLevel(o.id) >= 0) owned.push_back(o.id);
    lobby_.SetOwnedOutfits(std::move(owned), saved.UsingOutfit());
    lobby_.SetDifficulty(DifficultyFromIndex(saved.Difficulty()));
    colors_.fill(Color(1.0f));
    if (seatColors) colors_ = seatColors();
    // Seats survive between visits, so without this the players of the last match would still be
    // ready and the countdown would start at once.
    lobby_.ClearReady();
    // Pads are only watched while the screen is shown, so one unplugged since the last visit still
    // holds its seat here.
    for (int i = 0; i < kVersusSeats; ++i)
        if (const VersusLobby::Seat& s = lobby_.seat(i);
            s.human() && s.device.kind == InputSource::Kind::Controller && !in().HasPad(s.device.pad))
            lobby_.DropPad(s.device.pad);
    // A pad with no entry counts as centred, so a stick already held over when the lobby opens is
    // read as a fresh push.
    stickSide_.clear();
    startIn_ = -1.0f;
    closing_ = false;
    GameUI::Show();
    Refresh();
}

void VersusLobbyUI::Close() {
    if (!shown()) return;
    // Tells TakeBackPresses(), which may be the caller further up, to stop reading the remaining
    // back presses.
    closing_ = true;
    GameUI::Hide();
    if (backToMenu) backToMenu();
}

bool VersusLobbyUI::Back() {
    if (!shown()) return false;
    // TakeBackPresses() comes first so that a real press acts for the device that made it;
    // lastKeyboard_ is only the fallback when no press is found.
    if (!TakeBackPresses()) LeaveOrClose(lastKeyboard_);  // a back with no press of its own (a test, the UI)
    return true;
}

void VersusLobbyUI::LeaveOrClose(InputSource device) {
    // Everything stands for a keyboard press not yet tied to a layout. The first seated candidate
    // wins; lastKeyboard_ is skipped while it is still Everything, and may name a layout that has
    // left, hence the two fixed ones after it. If none is seated, the device stays Everything and
    // the screen closes below.
    if (device.kind == InputSource::Kind::Everything) {
        // The keyboard's Escape: the keyboard seat that joined last, else the other one.
        for (InputSource k : {lastKeyboard_, InputSource::Keyboard(BindingSet::KeyboardRight),
                              InputSource::Keyboard(BindingSet::KeyboardLeft)})
            if (k.kind != InputSource::Kind::Everything && lobby_.SeatOf(k) >= 0) {
                device = k;
                break;
            }
    }
    if (lobby_.SeatOf(device) < 0) {
        Close();
        return;
    }
    lobby_.Back(device);
    Changed();
}

bool VersusLobbyUI::TakeBackPresses() {
    Input& model = in();
    bool taken = false;
    for (const int id : model.padIds()) {
        // An earlier pad's press may have closed the screen, and a later one must not act on the
        // closed lobby.
        if (closing_) break;
        if (model.GetPadButtonDown(id, PadButton::B) || model.GetPadButtonDown(id, PadButton::Back)) {
            LeaveOrClose(InputSource::Pad(id));
            taken = true;
        }
    }
    if (!closing_ && (model.GetKeyDown(Key::Escape) || model.GetKeyDown(Key::Backspace))) {
        LeaveOrClose(InputSource::Everything());
        taken = true;
    }
    // Consumed only after the loop, because these calls name no pad and the loop has to ask each
    // pad first. Two players pressing B in the same frame therefore both get their step back.
    if (taken) {
        model.ConsumeKeyDown(Key::Escape);
        model.ConsumeKeyDown(Key::Backspace);
        model.ConsumePadButtonDown(PadButton::B);
        model.ConsumePadButtonDown(PadButton::Back);
    }
    return taken;
}

void VersusLobbyUI::ReadKeyboards() {
    Input& model = in();
    for (const BindingSet layout : {BindingSet::KeyboardLeft, BindingSet::KeyboardRight}) {
        const InputSource src = InputSource::Keyboard(layout);
        if (ActionDown(model, bindings_, src, Action::Jump) || ActionDown(model, bindings_, src, Action::Attack)) {
            // Read before Join(), which changes the answer. Only a new seat updates lastKeyboard_;
            // a press that merely readies the player leaves Escape's order alone.
            const bool seated = lobby_.SeatOf(src) >= 0;
            if (lobby_.Join(src) >= 0) {
                if (!seated) lastKeyboard_ = src;
                Changed();
            }
        }
        // Left and right pressed in the same frame cancel out to 0.
        const int step = (ActionDown(model, bindings_, src, Action::MoveRight) ? 1 : 0) -
                         (ActionDown(model, bindings_, src, Action::MoveLeft) ? 1 : 0);
        if (step != 0 && lobby_.CycleOutfit(src, step)) Changed();
        // Calls the lobby directly instead of LeaveOrClose(), so the backpack key of a layout with
        // no seat does nothing, where Escape would close the screen.
        if (ActionDown(model, bindings_, src, Action::Backpack) && lobby_.SeatOf(src) >= 0) {
            lobby_.Back(src);
            Changed();
        }
    }
    static constexpr Key kSeatKeys[kVersusSeats] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4};
    for (int i = 0; i < kVersusSeats; ++i)
        if (model.GetKeyDown(kSeatKeys[i])) ToggleSeat(i);
    if (model.GetKeyDown(Key::Minus) || model.GetKeyDown(Key::NumpadMinus)) StepRounds(-1);
    if (model.GetKeyDown(Key::Equals) || model.GetKeyDown(Key::NumpadPlus)) StepRounds(1);
}

void VersusLobbyUI::ReadPads() {
    Input& model = in();
    for (const int id : model.padIds()) {
        const InputSource src = InputSource::Pad(id);
        if (model.GetPadButtonDown(id, PadButton::A) || model.GetPadButtonDown(id, PadButton::Start))
            if (lobby_.Join(src, PadNumber(model, id)) >= 0) Changed();
        // The d-pad, or the stick pushed past half way (once per push).
        const float x = model.leftStick(id).x;
        // The deflection must exceed the limit: 0.6 gives 1, -0.6 gives -1, and exactly 0.5 still
        // counts as centred.
        const int side = x > kStickPush ? 1 : x < -kStickPush ? -1 : 0;
        int& last = stickSide_[id];
        int step = (model.GetPadButtonDown(id, PadButton::DPadRight) ? 1 : 0) -
                   (model.GetPadButtonDown(id, PadButton::DPadLeft) ? 1 : 0);
        // Steps only when the side changes to a push. A stick held right reads 0, 1, 1, 1 and
        // steps once; letting go gives side 0 and no step, while a flick straight from right to
        // left steps left.
        if (side != last && side != 0) step += side;
        last = side;
        // D-pad and stick can add up to 2 in one frame, so only the sign is used and the outfit
        // moves by one.
        if (step != 0 && lobby_.CycleOutfit(src, step > 0 ? 1 : -1)) Changed();
        if (model.GetPadButtonDown(id, PadButton::Y)) {
            lobby_.CycleComputers();
            Changed();
        }
        if (model.GetPadButtonDown(id, PadButton::LeftShoulder)) StepRounds(-1);
        if (model.GetPadButtonDown(id, PadButton::RightShoulder)) StepRounds(1);
    }
    // A controller unplugged in the lobby gives its seat up.
    for (int i = 0; i < kVersusSeats; ++i)
        if (const VersusLobby::Seat& s = lobby_.seat(i);
            s.human() && s.device.kind == InputSource::Kind::Controller && !model.HasPad(s.device.pad)) {
            lobby_.DropPad(s.device.pad);
            Changed();
        }
}

void VersusLobbyUI::Update() {
    if (!shown()) return;
    // Cleared each frame, since Close() leaves it set and it would otherwise block back presses
    // after reopening by another path.
    closing_ = false;
    TakeBackPresses();
    // The back press may just have closed the screen; reading on would let the same frame's keys
    // join seats in a hidden lobby.
    if (!shown()) return;
    ReadKeyboards();
    ReadPads();
    if (lobby_.CanStart()) {
        // A negative value means no wait is running. The first startable frame sets 0.8 and later
        // frames subtract real time: with half-second frames it goes 0.8, 0.3, -0.2, and the match
        // starts on the third.
        if (startIn_ < 0.0f) startIn_ = kStartDelay;
        else startIn_ -= time().unscaledDeltaTime;
        if (startIn_ <= 0.0f && startMatch) {
            // Reset and hidden before the hook runs, so whatever it opens finds this screen
            // already put away; the return then skips the redraw.
            startIn_ = -1.0f;
            GameUI::Hide();
            startMatch(lobby_.Setup());
            return;
        }
    } else {
        startIn_ = -1.0f;
    }
    Refresh();
}

void VersusLobbyUI::ToggleSeat(int seat) {
    if (lobby_.ToggleEmpty(seat)) Changed();
}

void VersusLobbyUI::StepRounds(int step) {
    lobby_.StepRoundsToWin(step);
    Changed();
}

void VersusLobbyUI::Changed() {
    startIn_ = -1.0f;  // the last change restarts the wait before the fight
    Refresh();
}

std::string VersusLobbyUI::DeviceText(int seat) const {
    const VersusLobby::Seat& s = lobby_.seat(seat);
    switch (s.kind) {
        case VersusSeat::Kind::Computer:
            return fmt::format("{} ({})", VersusWord("Computer"), DifficultyText(lobby_.Setup().difficulty));
        case VersusSeat::Kind::None: return VersusWord("None");
        case VersusSeat::Kind::Human: break;
    }
    return DeviceWord(s.device, s.padNumber);
}

std::string VersusLobbyUI::StateText(int seat) const {
    const VersusLobby::Seat& s = lobby_.seat(seat);
    if (!s.human()) return VersusWord("Press a key to join");
    return VersusWord(s.ready ? "Ready!" : "Not ready");
}

// An id the catalogue lacks falls back to the default name, which also covers an unset outfits
// hook, where the catalogue is empty.
std::string VersusLobbyUI::OutfitName(int id) const {
    for (const OutfitData& o : catalogue_)
        if (o.id == id) return LangMgr::Instance().getWordOrKey(o.name);
    return LangMgr::Instance().getWordOrKey("Default");
}

std::string VersusLobbyUI::OutfitSprite(int id) const {
    for (const OutfitData& o : catalogue_)
        if (o.id == id) return "icon_" + o.spriteName;
    return "icon_outfit_default";
}

void VersusLobbyUI::Refresh() {
    for (int i = 0; i < kVersusSeats; ++i) {
        const SeatCard& c = cards[static_cast<size_t>(i)];
        const VersusLobby::Seat& s = lobby_.seat(i);
        const Color seatColor = colors_[static_cast<size_t>(i)];
        const bool none = s.kind == VersusSeat::Kind::None;
        // An unused seat keeps its hue but fades to a quarter of the opacity.
        if (Sprite* f = c.frame.Get())
            f->SetColor(none ? Color(seatColor.r, seatColor.g, seatColor.b, 0.25f) : seatColor);
        SetText(c.name, SeatName(i));
        SetColor(c.name, none ? kMutedColor : seatColor);
        SetText(c.device, DeviceText(i));
        SetText(c.state, StateText(i));
        SetColor(c.state, s.ready ? kReadyColor : s.human() ? kPaperColor : kMutedColor);
        if (Sprite* icon = c.outfitIcon.Get()) {
            icon->SetActive(!none);
            icon->SetSpriteName(OutfitSprite(s.outfit));
        }
        if (Label* l = c.outfitName.Get()) {
            l->SetActive(!none);
            // The arrows while the player may still change it (and has another to change to).
            const bool choice = s.human() && !s.ready && lobby_.ownedOutfits().size() > 1;
            const std::string name = choice ? fmt::format("\u25C0 {} \u25B6", OutfitName(s.outfit))
                                                           : OutfitName(s.outfit);
            if (l->text() != name) l->SetText(name);
        }
        if (Button* b = c.kindButton.Get()) b->SetActive(!s.human());
    }
    SetText(lbTitle, VersusWord("Versus"));
    SetText(lbRoundsCaption, VersusWord("Rounds to win"));
    SetText(lbRounds, fmt::format("{}", lobby_.roundsToWin()));
    SetText(lbBack, VersusWord("Back"));

    // The order picks the most basic obstacle first: no player, then too few fighters, then
    // players not ready. By the last branch the first two are ruled out, so someone must be
    // unready and the list of names is not empty; seats 0 and 2 give "P1, P3".
    if (lobby_.CanStart()) {
        status_ = VersusWord("Everyone is ready!");
    } else if (lobby_.HumanCount() == 0) {
        status_ = VersusWord("Press a key to join");
    } else if (lobby_.FighterCount() < 2) {
        status_ = VersusWord("At least two seats must fight");
    } else {
        std::string names;
        for (const int seat : lobby_.NotReady()) names += (names.empty() ? "" : ", ") + SeatName(seat);
        status_ = VersusWord("Waiting for {0}", names);
    }
    SetText(lbStatus, status_);
    SetColor(lbStatus, lobby_.CanStart() ? kReadyColor : kPaperColor);

    const auto left = BindingSet::KeyboardLeft;
    const auto right = BindingSet::KeyboardRight;
    // Built from the loaded bindings, so the hints name the player's own keys, with "-" for an
    // action that has none.
    SetText(lbHintJoin, VersusWord("Join or ready: {0} (left keys), {1} (right keys), A or Start (controller)",
                                   FirstKey(bindings_, left, Action::Jump) + " / " + FirstKey(bindings_, left, Action::Attack),
                                   FirstKey(bindings_, right, Action::Jump) + " / " +
                                       FirstKey(bindings_, right, Action::Attack)));
    SetText(lbHintMore,
            VersusWord("Outfit: {0} {1} / {2} {3} / d-pad.  Leave: Esc or B.  Seats 1-4: computer or none (pad Y).  "
                       "Rounds: - + (pad LB RB)",
                       FirstKey(bindings_, left, Action::MoveLeft), FirstKey(bindings_, left, Action::MoveRight),
                       FirstKey(bindings_, right, Action::MoveLeft), FirstKey(bindings_, right, Action::MoveRight)));
}

}  // namespace lf
