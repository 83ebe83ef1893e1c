// The versus results card: per-seat figures, the winner, and the ways on.
#include "game/ui/VersusResultsUI.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/gui/Tween.h"
#include "engine/input/Input.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusWords.h"

namespace lf {
namespace {

// Shows a finished match from copies of its setup, results and seat colours, then leaves through
// one of three hooks. Show() stores the copies, starts the input guard and draws the rows;
// Update() counts the guard down in real time and gives the panel its navigation back. Until then
// Back() is swallowed, so a press left over from the fight does not skip the card. Rematch, Lobby
// and Menu all go through Leave().
void SetText(const WidgetRef<Label>& ref, const std::string& text) {
    if (Label* l = ref.Get(); l && l->text() != text) l->SetText(text);
}

}  // namespace

void VersusResultsUI::Show(const VersusSetup& setup, const VersusResults& results,
                           const std::array<Color, kVersusSeats>& colors) {
    setup_ = setup;
    results_ = results;
    colors_ = colors;
    GameUI::Show();
    guardLeft_ = kInputGuard;
    // Keeps keyboard and pad navigation off the panel while the guard runs; Update() lifts it.
    if (Widget* p = Panel.Get()) p->SetNavigable(false);
    if (Widget* c = card.Get())
        if (TweenScale* pop = c->GetTween<TweenScale>()) {
            // Rewound before playing, so the pop starts from its beginning at each showing.
            pop->ResetToBeginning();
            pop->PlayForward();
        }
    Refresh();
}

std::string VersusResultsUI::RowText(int seat) const {
    if (seat < 0 || seat >= kVersusSeats || setup_.seats[static_cast<size_t>(seat)].kind == VersusSeat::Kind::None)
        return "";
    const VersusSeatResult& r = results_.seats[static_cast<size_t>(seat)];
    // Damage is rounded to the nearest whole number: 2 rounds, 5 kills, 130.6 damage and 1
    // headshot give "2 5 131 1".
    return fmt::format("{} {} {} {}", r.roundsWon, r.kills, static_cast<int>(std::lround(r.damage)), r.headshots);
}

void VersusResultsUI::Refresh() {
    // The range test also guards the colour lookup below, as a match without a winner has no valid
    // index.
    const bool won = results_.winner >= 0 && results_.winner < kVersusSeats;
    title_ = won ? VersusWord("{0} wins the match!", VersusLobbyUI::SeatName(results_.winner)) : VersusWord("No winner");
    SetText(lbTitle, title_);
    if (Label* t = lbTitle.Get()) t->SetColor(won ? colors_[static_cast<size_t>(results_.winner)] : Color(1.0f));
    SetText(lbRoundsHeader, VersusWord("Rounds"));
    SetText(lbKillsHeader, VersusWord("Kills"));
    SetText(lbDamageHeader, VersusWord("Damage dealt"));
    SetText(lbHeadshotsHeader, VersusWord("Headshots"));
    SetText(lbRematch, VersusWord("Rematch"));
    SetText(lbLobby, VersusWord("Lobby"));
    SetText(lbMenu, VersusWord("Menu"));
    for (int i = 0; i < kVersusSeats; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        const VersusSeat& seat = setup_.seats[static_cast<size_t>(i)];
        const bool fought = seat.kind != VersusSeat::Kind::None;
        if (Widget* g = row.group.Get()) g->SetActive(fought);
        // A hidden row keeps its old texts, which are rewritten when its seat next fights.
        if (!fought) continue;
        const VersusSeatResult& r = results_.seats[static_cast<size_t>(i)];
        SetText(row.name, VersusLobbyUI::SeatName(i));
        if (Label* n = row.name.Get()) n->SetColor(colors_[static_cast<size_t>(i)]);
        SetText(row.device, seat.kind == VersusSeat::Kind::Computer
                                ? VersusWord("Computer")
                                : DeviceWord(seat.source, PadNumber(input ? *input : Input::Main(), seat.source.pad)));
        SetText(row.rounds, fmt::format("{}", r.roundsWon));
        SetText(row.kills, fmt::format("{}", r.kills));
        SetText(row.damage, fmt::format("{}", static_cast<int>(std::lround(r.damage))));
        SetText(row.headshots, fmt::format("{}", r.headshots));
        if (Sprite* b = row.back.Get())
            b->SetColor(i == results_.winner ? Color(1.0f, 0.86f, 0.35f, 0.9f) : Color(1.0f, 1.0f, 1.0f, 0.45f));
    }
}

// Hides first, so the hook can open another screen with this one already gone; an unset hook just
// closes the card.
void VersusResultsUI::Leave(const std::function<void()>& then) {
    GameUI::Hide();
    if (then) then();
}

void VersusResultsUI::Rematch() { Leave(rematch); }
void VersusResultsUI::Lobby() { Leave(toLobby); }
void VersusResultsUI::Menu() { Leave(toMenu); }

bool VersusResultsUI::Back() {
    if (!shown()) return false;
    // During the guard the press still returns true, so it counts as handled but does nothing.
    if (guardLeft_ <= 0.0f) Lobby();
    return true;
}

void VersusResultsUI::Update() {
    if (!shown() || guardLeft_ <= 0.0f) return;
    guardLeft_ -= time().unscaledDeltaTime;
    // The early return above makes this run once per showing, on the frame the guard runs out;
    // nullopt drops the override set in Show() instead of forcing navigation on.
    if (guardLeft_ <= 0.0f)
        if (Widget* p = Panel.Get()) p->SetNavigable(std::nullopt);
}

}  // namespace lf
