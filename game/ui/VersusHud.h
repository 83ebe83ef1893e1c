#pragma once
// The display of a versus match over the fight: for each human seat its name ("P1".."P4") in
// its colour, a health bar and its ammunition (the count of the held weapon, "∞" for fists);
// the round wins of every seat that fights, with the wins the match needs; and a caption when a
// round is won. Quick play never shows it.
//
// Begin at the start of a match, RoundWon after each round, End when the match is over (or left).

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "game/flow/VersusSetup.h"

namespace lf {

class CharacterFighting;
class CharacterInformation;
class Game;

class VersusHud : public Component {
public:
    static constexpr float kCaptionSeconds = 2.5f;  // real seconds a round's caption stays up

    struct SeatRow {
        WidgetRef<Widget> group;  // hidden for a seat that is not a human's
        WidgetRef<Label> name;
        WidgetRef<Sprite> bar;    // filled by health
        WidgetRef<Label> ammo;
        WidgetRef<Sprite> punchIcon, shootIcon;
    };
    Ref<Game> game;  // players[seat] are the seats' stickmen
    WidgetRef<Widget> panel;
    std::array<SeatRow, kVersusSeats> rows;
    std::array<WidgetRef<Label>, kVersusSeats> scores;  // "P1 2", one per seat that fights
    WidgetRef<Label> lbFirstTo, lbCaption;

    void Begin(const VersusSetup& setup, const std::array<Color, kVersusSeats>& colors);
    // A round is over: `seat` took it (-1: nobody did), `wins` the round wins of every seat now.
    void RoundWon(int seat, const std::array<int, kVersusSeats>& wins);
    void End();
    bool shown() const;

    void LateUpdate() override;

    // What is shown, for tests and the screenshot: a seat's ammunition and health share (0..1,
    // -1 without a stickman), the score line, the caption.
    const std::string& ammoText(int seat) const { return ammo_[static_cast<size_t>(seat)]; }
    float healthShown(int seat) const { return health_[static_cast<size_t>(seat)]; }
    std::string ScoreText() const;
    const std::string& caption() const { return caption_; }

private:
    void ShowScores();
    CharacterFighting* FightingOf(int seat, const CharacterInformation& info);

    VersusSetup setup_;
    std::array<Color, kVersusSeats> colors_{};
    std::array<int, kVersusSeats> wins_{};
    std::array<std::string, kVersusSeats> ammo_{};
    std::array<float, kVersusSeats> health_{};
    // The fighting part of each seat's stickman, found again when the stickman changes.
    std::array<Ref<CharacterInformation>, kVersusSeats> fightingOf_{};
    std::array<Ref<CharacterFighting>, kVersusSeats> fighting_{};
    std::string caption_;
    float captionLeft_ = 0.0f;  // real seconds
};

}  // namespace lf
