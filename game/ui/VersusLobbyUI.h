#pragma once
// The versus lobby screen, opened by the menu's "Versus" button: four seat cards in the four
// player colours (the colour-blind ones when that palette is on), the round wins that take the
// match, and a status line. It reads every device itself, each for its own seat:
//
//   join, then ready   a keyboard layout's jump or attack key (left: W / Space / F / J, right: Up /
//                      K / Numpad0 by default, as bound), a controller's A or Start
//   outfit             the layout's move keys, the controller's d-pad or stick (not once ready)
//   leave              Escape (the keyboard seat that joined last) or the layout's backpack key
//                      (E / L); the controller's B or Back. A ready player is first made not ready.
//                      Escape with no keyboard seat, or B from a controller with no seat, goes back
//                      to the menu.
//   empty seats        keys 1-4 switch that seat between a computer player and none; a
//                      controller's Y takes one computer player away (then brings them all back)
//   rounds to win      - and + (or the keypad's); a controller's shoulders
//
// The mouse or a touch does the same with the cards' buttons (an empty seat's kind, - and +, back).
// No button here takes the keyboard focus: the arrows and Enter belong to the seats.
//
// When every joined player is ready (and two seats fight) the match starts kStartDelay real
// seconds later, unless the lobby changes meanwhile.

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "game/control/ControlBindings.h"
#include "game/progress/OutfitData.h"
#include "game/ui/GameUI.h"
#include "game/ui/VersusLobby.h"

namespace lf {

class Input;

class VersusLobbyUI : public GameUI {
public:
    static constexpr float kStartDelay = 0.8f;  // real seconds between the last ready and the fight

    struct SeatCard {
        WidgetRef<Sprite> frame;      // tinted with the seat colour
        WidgetRef<Label> name;        // "P1".."P4"
        WidgetRef<Label> device;      // "Keyboard left", "Controller 2", "Computer", "None"
        WidgetRef<Sprite> outfitIcon;
        WidgetRef<Label> outfitName;
        WidgetRef<Label> state;       // "Ready!", "Not ready", "Press a key to join"
        WidgetRef<Button> kindButton;  // an empty seat: computer <-> none
        WidgetRef<Label> kindLabel;
    };
    std::array<SeatCard, kVersusSeats> cards;
    WidgetRef<Label> lbTitle, lbRounds, lbRoundsCaption, lbStatus, lbHintJoin, lbHintMore, lbBack;
    // The input model read; null: Input::Main().
    Input* input = nullptr;

    // --- hooks set by the screen builder ---
    // The match to play (the director's versus start).
    std::function<void(const VersusSetup&)> startMatch;
    // The menu again (the lobby closed by its back).
    std::function<void()> backToMenu;
    // The seat colours now (the palette setting); unset: the default four.
    std::function<std::array<Color, kVersusSeats>()> seatColors;
    // The catalogue's outfits (name and icon by id); unset: the default outfit only.
    std::function<std::vector<OutfitData>()> outfits;

    // Opens the lobby: the owned outfits, the difficulty and the bindings as saved; the seats stay
    // as they were on the last visit, nobody ready.
    void Open();
    void Close();
    bool Back() override;
    void Update() override;

    // The mouse's and touch's operations (the cards' buttons).
    void ToggleSeat(int seat);
    void StepRounds(int step);

    VersusLobby& lobby() { return lobby_; }
    const VersusLobby& lobby() const { return lobby_; }
    const std::string& status() const { return status_; }
    // Real seconds left before the match starts; negative while it cannot start.
    float startIn() const { return startIn_; }

    // The words of a seat as shown, in the word table's language.
    std::string DeviceText(int seat) const;
    std::string StateText(int seat) const;
    static std::string SeatName(int seat);  // "P1".."P4"

private:
    Input& in() const;
    // The devices' presses of this frame, each for its own seat.
    void ReadKeyboards();
    void ReadPads();
    // Escape, Backspace and the pads' B / Back: taken by whichever of Back() and Update() sees
    // them first this frame.
    bool TakeBackPresses();
    void LeaveOrClose(InputSource device);
    void Changed();
    void Refresh();
    std::string OutfitName(int id) const;
    std::string OutfitSprite(int id) const;

    VersusLobby lobby_;
    ControlBindings bindings_ = ControlBindings::Defaults();
    std::vector<OutfitData> catalogue_;
    std::array<Color, kVersusSeats> colors_{};
    std::map<int, int> stickSide_;  // pad id -> the side its stick was pushed to last frame (-1, 0, 1)
    InputSource lastKeyboard_ = InputSource::Everything();  // the keyboard seat that joined last
    std::string status_;
    float startIn_ = -1.0f;
    bool closing_ = false;
};

}  // namespace lf
