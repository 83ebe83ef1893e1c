#pragma once
// The card at the end of a versus match: who took it, and for every seat that fought its round
// wins, kills, damage dealt and headshots; then "Rematch" (the same seats again), "Lobby" and
// "Menu". The buttons take the keyboard and controller focus (Rematch first) as every card does;
// the back key goes to the lobby. For its first kInputGuard real seconds the card takes no keys or
// buttons: fighters still hammering their keys as the match ends do not press a way on by chance.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "game/flow/VersusSetup.h"
#include "game/ui/GameUI.h"

namespace lf {

class Input;

class VersusResultsUI : public GameUI {
public:
    static constexpr float kInputGuard = 1.0f;  // real seconds
    struct Row {
        WidgetRef<Widget> group;  // hidden for a seat that did not fight
        WidgetRef<Sprite> back;   // brighter for the winner
        WidgetRef<Label> name, device, rounds, kills, damage, headshots;
    };
    std::array<Row, kVersusSeats> rows;
    WidgetRef<Label> lbTitle, lbRoundsHeader, lbKillsHeader, lbDamageHeader, lbHeadshotsHeader;
    WidgetRef<Label> lbRematch, lbLobby, lbMenu;
    WidgetRef<Widget> card;  // pops in when shown

    // The input model whose pads are numbered; null: Input::Main().
    Input* input = nullptr;

    // --- hooks set by the screen builder (the director's operations) ---
    std::function<void()> rematch, toLobby, toMenu;

    // Shows the card for a match played from `setup`, in the seats' `colors`.
    void Show(const VersusSetup& setup, const VersusResults& results, const std::array<Color, kVersusSeats>& colors);
    void Rematch();
    void Lobby();
    void Menu();
    bool Back() override;
    void Update() override;

    // What the card shows, in the word table's language (tests, the screenshot).
    const std::string& title() const { return title_; }
    // One seat's row as "rounds kills damage headshots" ("" for a seat that did not fight).
    std::string RowText(int seat) const;

private:
    void Refresh();
    void Leave(const std::function<void()>& then);
    VersusSetup setup_;
    VersusResults results_;
    std::array<Color, kVersusSeats> colors_{};
    std::string title_;
    float guardLeft_ = 0.0f;  // real seconds
};

}  // namespace lf
