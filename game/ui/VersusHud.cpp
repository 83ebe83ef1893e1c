// The versus display: the human seats' health and ammunition, the round wins, the round caption.
#include "game/ui/VersusHud.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/control/Fighter.h"
#include "game/flow/Game.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusWords.h"

namespace lf {
namespace {

// Shows a versus match from state that Begin resets, RoundWon updates and LateUpdate refreshes
// each frame while the panel is active. Health and ammunition are polled from the director's
// players, while wins and captions arrive through RoundWon. The small setters write to a widget
// only when its value differs, which spares needless changes in the per-frame pass.
void SetText(const WidgetRef<Label>& ref, const std::string& text) {
    if (Label* l = ref.Get(); l && l->text() != text) l->SetText(text);
}

void SetActive(const WidgetRef<Widget>& ref, bool on) {
    if (Widget* w = ref.Get(); w && w->activeSelf() != on) w->SetActive(on);
}

}  // namespace

// Setup, colours and wins are stored before ShowScores, which reads all three. Clearing the
// caption keeps the last match's text from showing in this one.
void VersusHud::Begin(const VersusSetup& setup, const std::array<Color, kVersusSeats>& colors) {
    setup_ = setup;
    colors_ = colors;
    wins_.fill(0);
    ammo_.fill("");
    health_.fill(-1.0f);
    caption_.clear();
    captionLeft_ = 0.0f;
    SetActive(panel, true);
    for (int i = 0; i < kVersusSeats; ++i) {
        const SeatRow& row = rows[static_cast<size_t>(i)];
        // Rows are for human seats, but ShowScores lists each seat that is not None, so other
        // fighters have a score without a row.
        SetActive(row.group, setup.seats[static_cast<size_t>(i)].kind == VersusSeat::Kind::Human);
        SetText(row.name, VersusLobbyUI::SeatName(i));
        if (Label* n = row.name.Get()) n->SetColor(colors[static_cast<size_t>(i)]);
        if (Sprite* b = row.bar.Get()) b->SetColor(colors[static_cast<size_t>(i)]);
    }
    ShowScores();
    SetText(lbCaption, "");
}

// A seat outside the valid range, such as -1, counts as a round nobody won and gets a white
// caption. The wins are taken over whole, not added up here.
void VersusHud::RoundWon(int seat, const std::array<int, kVersusSeats>& wins) {
    wins_ = wins;
    const bool someone = seat >= 0 && seat < kVersusSeats;
    caption_ = someone ? VersusWord("{0} takes the round", VersusLobbyUI::SeatName(seat))
                       : VersusWord("Nobody takes the round");
    captionLeft_ = kCaptionSeconds;
    SetText(lbCaption, caption_);
    if (Label* c = lbCaption.Get()) c->SetColor(someone ? colors_[static_cast<size_t>(seat)] : Color(1.0f));
    ShowScores();
}

void VersusHud::End() {
    SetActive(panel, false);
    caption_.clear();
    captionLeft_ = 0.0f;
}

bool VersusHud::shown() const {
    const Widget* p = panel.Get();
    return p && p->activeSelf();
}

// Joins the fighting seats with two spaces, for example "P1 2  P2 0"; empty seats are skipped.
std::string VersusHud::ScoreText() const {
    std::string line;
    for (int i = 0; i < kVersusSeats; ++i)
        if (setup_.seats[static_cast<size_t>(i)].kind != VersusSeat::Kind::None)
            line += fmt::format("{}{} {}", line.empty() ? "" : "  ", VersusLobbyUI::SeatName(i), wins_[static_cast<size_t>(i)]);
    return line;
}

void VersusHud::ShowScores() {
    for (int i = 0; i < kVersusSeats; ++i) {
        const WidgetRef<Label>& score = scores[static_cast<size_t>(i)];
        const bool fights = setup_.seats[static_cast<size_t>(i)].kind != VersusSeat::Kind::None;
        if (Label* l = score.Get()) {
            l->SetActive(fights);
            l->SetColor(colors_[static_cast<size_t>(i)]);
        }
        SetText(score, fmt::format("{} {}", VersusLobbyUI::SeatName(i), wins_[static_cast<size_t>(i)]));
    }
    SetText(lbFirstTo, VersusWord("First to {0}", setup_.roundsToWin));
}

// Looks up the fighting part only when the seat's stickman differs from the remembered one, so the
// per-frame call is usually just a comparison.
CharacterFighting* VersusHud::FightingOf(int seat, const CharacterInformation& info) {
    const auto s = static_cast<size_t>(seat);
    if (fightingOf_[s].Get() != &info) {
        fightingOf_[s] = MakeRef(const_cast<CharacterInformation*>(&info));
        fighting_[s] = fighter::FightingOf(*info.gameObject());
    }
    return fighter::Get(fighting_[s]);
}

void VersusHud::LateUpdate() {
    if (!shown()) return;
    if (captionLeft_ > 0.0f) {
        // Unscaled time keeps the caption up for its 2.5 real seconds even if the game is slowed
        // or paused.
        captionLeft_ -= time().unscaledDeltaTime;
        if (captionLeft_ <= 0.0f) {
            caption_.clear();
            SetText(lbCaption, "");
        }
    }
    const Game* director = game.Get();
    for (int i = 0; i < kVersusSeats; ++i) {
        const auto s = static_cast<size_t>(i);
        if (setup_.seats[s].kind != VersusSeat::Kind::Human) continue;
        const CharacterInformation* info = director ? director->players()[s].Get() : nullptr;
        const CharacterHealth* h = info ? info->health() : nullptr;
        // The check on maxHealth prevents a division by zero. 50 of 200 gives 0.25; a seat without
        // a stickman gives -1, which the bar below draws as empty.
        health_[s] = h && h->maxHealth > 0.0f ? std::clamp(h->currentHealth / h->maxHealth, 0.0f, 1.0f) : -1.0f;
        const CharacterFighting* f = info ? FightingOf(i, *info) : nullptr;
        const bool armed = fighter::HasWeapon(f);
        ammo_[s] = armed ? fmt::format("{}", fighter::CurrentAmmo(f)) : std::string("\u221E");
        const SeatRow& row = rows[s];
        if (Sprite* bar = row.bar.Get()) bar->SetFillAmount(std::max(health_[s], 0.0f));
        SetText(row.ammo, ammo_[s]);
        // The punch icon has to be the opposite of armed, so being equal to it means it is out of
        // date; the shoot icon follows armed directly.
        if (Sprite* p = row.punchIcon.Get(); p && p->activeSelf() == armed) p->SetActive(!armed);
        if (Sprite* p = row.shootIcon.Get(); p && p->activeSelf() != armed) p->SetActive(armed);
        // A seat that is down fades until the next round stands it up.
        if (Widget* g = row.group.Get()) g->SetAlpha(health_[s] > 0.0f ? 1.0f : 0.45f);
    }
}

}  // namespace lf
