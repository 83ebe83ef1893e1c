// How a versus match judges its deaths and keeps its score.
#include "game/flow/VersusRules.h"

#include "engine/core/Random.h"
#include "game/character/CharacterInformation.h"
#include "game/flow/Game.h"

namespace lf {

namespace {
// The range check runs before the array is indexed, so seat -1 gives false for whichever kind is
// asked.
bool SeatIs(const VersusSetup& setup, int seat, VersusSeat::Kind kind) {
    return seat >= 0 && seat < kVersusSeats && setup.seats[static_cast<size_t>(seat)].kind == kind;
}
}  // namespace

VersusRules::VersusRules(Game& game, const VersusSetup& setup)
    : game_(game), setup_(setup), spawnTurn_(static_cast<size_t>(Rng().Range(0, kVersusSeats))) {}

bool VersusRules::SeatFights(int seat) const {
    // The range is tested here too, because SeatIs returns false for a seat out of range and its
    // negation alone would let that seat fight.
    return seat >= 0 && seat < kVersusSeats && !SeatIs(setup_, seat, VersusSeat::Kind::None);
}
bool VersusRules::ComputerSeat(int seat) const { return SeatIs(setup_, seat, VersusSeat::Kind::Computer); }

// Victim and killer are ignored: the result depends only on who is still alive.
MatchRules::AfterDeath VersusRules::JudgeDeath(int, int) {
    // Once a round is decided, further deaths in it must not count another round or win.
    if (!roundOpen_) return AfterDeath::Nothing;
    int standing = 0, last = -1;
    const auto fighters = game_.Fighters();
    for (size_t i = 0; i < fighters.size(); ++i)
        if (const CharacterInformation* info = fighters[i].Get(); info && info->isAlive) {
            ++standing;
            last = static_cast<int>(i);
        }
    if (standing > 1) return AfterDeath::Nothing;
    roundOpen_ = false;
    // The turn moves on once per decided round and wraps from the last seat to 0.
    spawnTurn_ = (spawnTurn_ + 1) % kVersusSeats;
    // If nobody is left standing the winner is -1: the round is counted, but no seat gains a win.
    roundWinner_ = standing == 1 ? last : -1;
    ++results_.rounds;
    if (roundWinner_ >= 0) {
        VersusSeatResult& seat = results_.seats[static_cast<size_t>(roundWinner_)];
        // The win is added before the comparison, so with roundsToWin at 3 the third win settles
        // the match.
        if (++seat.roundsWon >= setup_.roundsToWin) results_.winner = roundWinner_;
    }
    ReadFigures();
    return AfterDeath::RoundOver;
}

std::array<int, kVersusSeats> VersusRules::RoundWins() const {
    std::array<int, kVersusSeats> wins{};
    for (size_t i = 0; i < wins.size(); ++i) wins[i] = results_.seats[i].roundsWon;
    return wins;
}

void VersusRules::ReadFigures() {
    const auto fighters = game_.Fighters();
    for (size_t i = 0; i < fighters.size() && i < results_.seats.size(); ++i)
        if (const CharacterInformation* info = fighters[i].Get()) {
            // Figures are copied, not added, so reading them after each round does not count them
            // twice. A seat without a stickman keeps its earlier figures.
            results_.seats[i].kills = info->kills;
            results_.seats[i].damage = info->damage;
            results_.seats[i].headshots = info->headShots;
        }
}

}  // namespace lf
