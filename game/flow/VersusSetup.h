#pragma once
// What a versus match is played with: four seats, each a human on one input source, a computer
// player, or empty, and the number of round wins that takes the match. The lobby fills it in; the
// director plays the match from it and reports the outcome per seat.

#include <array>
#include <cstdint>

#include "game/control/Difficulty.h"
#include "game/control/InputBindings.h"

namespace lf {

inline constexpr int kVersusSeats = 4;

struct VersusSeat {
    enum class Kind : uint8_t { Computer, Human, None };
    Kind kind = Kind::Computer;
    InputSource source = InputSource::Everything();  // a human's device (one layout or one pad)
    int outfit = 0;                                  // outfit id worn in the match
    bool operator==(const VersusSeat&) const = default;
};

struct VersusSetup {
    static constexpr int kDefaultRoundsToWin = 3;
    static constexpr int kMinRoundsToWin = 1;
    static constexpr int kMaxRoundsToWin = 9;

    std::array<VersusSeat, kVersusSeats> seats{};
    int roundsToWin = kDefaultRoundsToWin;  // the first seat to win this many rounds takes the match
    Difficulty difficulty = Difficulty::Normal;  // of the computer seats

    // Seats that fight (humans and computers).
    int FighterCount() const {
        int n = 0;
        for (const VersusSeat& s : seats) n += s.kind != VersusSeat::Kind::None;
        return n;
    }
    int HumanCount() const {
        int n = 0;
        for (const VersusSeat& s : seats) n += s.kind == VersusSeat::Kind::Human;
        return n;
    }
    // A match needs two fighters.
    bool Playable() const { return FighterCount() >= 2; }
    bool operator==(const VersusSetup&) const = default;
};

// One seat's figures over a match.
struct VersusSeatResult {
    int roundsWon = 0;
    int kills = 0;
    float damage = 0.0f;  // health taken from other fighters
    int headshots = 0;
};

struct VersusResults {
    int winner = -1;  // seat that took the match; -1 while it is being played
    int rounds = 0;   // rounds played
    std::array<VersusSeatResult, kVersusSeats> seats{};
};

}  // namespace lf
