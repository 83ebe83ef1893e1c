#pragma once
// The rules of the kind of fight the director runs. The director has one road for every kind
// (set-up, countdown, fight, round change, end, results) and asks its rules at each crossing:
// how a death is judged, whether the match (a quick-play level) ends with the round, whether a
// downed stickman may be revived, and which of the game's extras (coins and ads, the daily
// missions, level points) are part of it.
//
// Seats are indices into the director's stickmen (0..3); -1 is "no seat" (a kill wall, a
// hazard, a stickman's own grenade counts as its own seat).


#include <cstddef>

namespace lf {

class Game;

class MatchRules {
public:
    virtual ~MatchRules() = default;

    // What the director does after a death in a fought round.
    enum class AfterDeath {
        Nothing,      // the round goes on
        OfferRevive,  // the revive offer comes due (after its short delay)
        RoundOver,    // the round is decided: the match ends or the next round begins
    };

    // `victim` died, `killer` dealt the blow (-1: none). Called only while a round is fought
    // (never in the end sequence or after it), after the director counted the death's missions.
    virtual AfterDeath JudgeDeath(int victim, int killer) = 0;
    // The round is over: does the match end with it (quick play: with a win)?
    virtual bool MatchOver() const = 0;
    // A stickman is spawned for the seat.
    virtual bool SeatFights(int seat) const = 0;
    // The seat's stickman is played by a computer brain (off until the countdown ends).
    virtual bool ComputerSeat(int seat) const = 0;
    // The arena spawn point (0..3) the seat's stickman stands on this round.
    virtual size_t SpawnPointOf(size_t seat) const { return seat; }
    // A round's fight begins (the countdown ran out); deaths before it decide nothing.
    virtual void RoundStarted() {}
    // A downed stickman may come back by a rewarded video.
    virtual bool OffersRevive() const = 0;
    // The player's extras are part of it: play counts towards the daily missions; the level
    // shows its points and number, opens with the weapon choice and the owned weapon, keeps the
    // power-up stock, and ends by paying coins (with the ads of the results) and raising the
    // saved level number.
    virtual bool PaysOut() const = 0;
};

// Quick play: the player's stickman (seat 0) against three computer opponents. An opponent's
// death earns level points (a kill by the player more than any other); the round is over when
// the player stands alone; the level is won when its points reach the target and lost when the
// player goes down and is not revived.
class QuickplayRules final : public MatchRules {
public:
    // The rules read the director's session (made when the director wakes) at each question.
    explicit QuickplayRules(Game& game) : game_(game) {}

    AfterDeath JudgeDeath(int victim, int killer) override;
    bool MatchOver() const override;
    bool SeatFights(int) const override { return true; }
    bool ComputerSeat(int seat) const override { return seat != 0; }
    bool OffersRevive() const override { return true; }
    bool PaysOut() const override { return true; }

private:
    Game& game_;
};

}  // namespace lf
