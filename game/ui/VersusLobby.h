#pragma once
// The versus lobby's state, free of drawing and of devices: four seats, each an empty seat (a
// computer player, or none) or a human on one device (a keyboard layout or one controller) with
// the outfit it wears and whether it is ready; and the round wins that take the match. The lobby
// screen turns presses into these operations and draws the result; the set-up it hands the
// director comes from Setup().
//
// A device sits in at most one seat. Joining takes the first seat no human holds (the seat was a
// computer player or none, and goes back to that when its player leaves). The join press of a
// seated device makes it ready; its back press takes the ready state away first, then leaves the
// seat. A ready player's outfit is locked. The match may start when at least one player has joined,
// every joined player is ready and at least two seats fight.

#include <array>
#include <vector>

#include "game/flow/VersusSetup.h"

namespace lf {

class VersusLobby {
public:
    struct Seat {
        VersusSeat::Kind kind = VersusSeat::Kind::Computer;
        InputSource device;   // a human's keyboard layout or controller
        int padNumber = 0;    // a controller's number as shown ("Controller 2"), 1-based
        int outfit = 0;       // outfit id
        bool ready = false;
        // What the seat was before its player joined (a computer player or none), restored on leaving.
        VersusSeat::Kind emptyKind = VersusSeat::Kind::Computer;
        bool human() const { return kind == VersusSeat::Kind::Human; }
    };

    // What a back press did.
    enum class BackResult { Unreadied, Left, NotSeated };

    // `owned`: ids of the outfits the players may wear, shop order (empty: the default outfit 0 only);
    // `startOutfit`: what a joining player wears first (the first owned one when it is not owned).
    explicit VersusLobby(std::vector<int> owned = {}, int startOutfit = 0);

    // The join press of `device`: seats it (returns the seat) or, already seated, makes it ready.
    // -1 when every seat holds a human. `padNumber` is what a controller is called on the screen.
    int Join(InputSource device, int padNumber = 0);
    BackResult Back(InputSource device);
    // Steps the seated device's outfit through the owned ones (wrapping); false when it is not seated
    // or is ready.
    bool CycleOutfit(InputSource device, int step);
    // An empty seat turns from a computer player to none or back; false for a human's seat.
    bool ToggleEmpty(int seat);
    // One computer player fewer (the last seat that has one becomes none); with none left, every
    // empty seat is a computer player again. For a controller, which cannot point at a seat.
    void CycleComputers();
    // Every player not ready again (back from a match).
    void ClearReady();
    // A controller that is gone leaves its seat (ready or not); false when it held none.
    bool DropPad(int padId);

    void SetRoundsToWin(int n);  // clamped to VersusSetup's range
    void StepRoundsToWin(int step) { SetRoundsToWin(roundsToWin_ + step); }
    int roundsToWin() const { return roundsToWin_; }
    void SetDifficulty(Difficulty d) { difficulty_ = d; }
    // The owned outfits may change between visits (the shop); a seat wearing one no longer owned
    // wears the first owned one.
    void SetOwnedOutfits(std::vector<int> owned, int startOutfit);
    const std::vector<int>& ownedOutfits() const { return owned_; }

    const Seat& seat(int i) const { return seats_[static_cast<size_t>(i)]; }
    // The seat `device` holds, or -1.
    int SeatOf(InputSource device) const;
    int HumanCount() const;
    int FighterCount() const;
    // Seats of joined players who are not ready, in seat order.
    std::vector<int> NotReady() const;
    bool CanStart() const;
    // The match this lobby describes.
    VersusSetup Setup() const;

private:
    int StartOutfit() const;
    std::array<Seat, kVersusSeats> seats_{};
    std::vector<int> owned_;
    int startOutfit_ = 0;
    int roundsToWin_ = VersusSetup::kDefaultRoundsToWin;
    Difficulty difficulty_ = Difficulty::Normal;
};

}  // namespace lf
