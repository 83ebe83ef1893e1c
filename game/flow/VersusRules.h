#pragma once
// Versus: every seat of a VersusSetup that fights is its own side, a human on one input source
// or a computer brain. A round is won by the last seat standing; when a death leaves nobody
// standing (the last two fell in the same instant) the round is a draw and nobody scores. The
// first seat to win `roundsToWin` rounds takes the match. Deaths once the round is decided (in
// the slow motion after it) change nothing. No revive, no coins, no ads, no missions, no level
// points.
//
// The arenas' four spawn points are not alike (two stand on the floor near the middle, two on
// ledges or at the walls), so the seats take turns on them: the match starts at a random turn
// and each decided round moves every seat one point on.
//
// The rules keep the match's figures per seat (rounds won, kills, damage dealt, headshots); the
// stickmen's own counters are read into them when a round is decided and when the match ends.

#include <array>

#include "game/flow/MatchRules.h"
#include "game/flow/VersusSetup.h"

namespace lf {

class VersusRules final : public MatchRules {
public:
    // Draws the match's first spawn turn from the game's random source.
    VersusRules(Game& game, const VersusSetup& setup);

    AfterDeath JudgeDeath(int victim, int killer) override;
    bool MatchOver() const override { return results_.winner >= 0; }
    bool SeatFights(int seat) const override;
    bool ComputerSeat(int seat) const override;
    size_t SpawnPointOf(size_t seat) const override { return (seat + spawnTurn_) % kVersusSeats; }
    void RoundStarted() override { roundOpen_ = true; }
    bool OffersRevive() const override { return false; }
    bool PaysOut() const override { return false; }

    const VersusSetup& setup() const { return setup_; }
    // A human seat plays on from another device (a controller that took the seat when its own
    // went away): the results and a rematch name and use that one.
    void SetSeatSource(int seat, InputSource source) { setup_.seats.at(static_cast<size_t>(seat)).source = source; }
    const VersusResults& results() const { return results_; }
    // The seat that won the round just decided; -1 for a draw (or before the first).
    int roundWinner() const { return roundWinner_; }
    // Round wins per seat, seat order.
    std::array<int, kVersusSeats> RoundWins() const;
    // Copies the stickmen's kills, damage and headshots into the results.
    void ReadFigures();

private:
    Game& game_;
    VersusSetup setup_;
    VersusResults results_;
    int roundWinner_ = -1;
    bool roundOpen_ = false;
    size_t spawnTurn_ = 0;
};

}  // namespace lf
