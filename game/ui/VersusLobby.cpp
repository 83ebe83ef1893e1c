// The versus lobby's seats, ready states, outfits and round wins.
#include "game/ui/VersusLobby.h"

#include <algorithm>

namespace lf {

// Holds the seats as plain data and changes them in place: a device's press is first matched to
// its seat through SeatOf, then Join, Back or CycleOutfit edits that Seat. Setup() copies the
// seats and rules into a VersusSetup, and the human and fighter counts are taken from that copy,
// so CanStart judges the same set-up the match receives. Nothing is cached: whether the match can
// start is worked out anew on each call.
VersusLobby::VersusLobby(std::vector<int> owned, int startOutfit) { SetOwnedOutfits(std::move(owned), startOutfit); }

void VersusLobby::SetOwnedOutfits(std::vector<int> owned, int startOutfit) {
    owned_ = std::move(owned);
    // The list must never be empty: StartOutfit() reads its front and CycleOutfit divides by its
    // size.
    if (owned_.empty()) owned_.push_back(0);
    // Stored before the loop because StartOutfit() reads it to re-dress a seat whose outfit is
    // gone.
    startOutfit_ = startOutfit;
    for (Seat& s : seats_)
        if (s.human() && std::find(owned_.begin(), owned_.end(), s.outfit) == owned_.end()) s.outfit = StartOutfit();
}

int VersusLobby::StartOutfit() const {
    return std::find(owned_.begin(), owned_.end(), startOutfit_) != owned_.end() ? startOutfit_ : owned_.front();
}

int VersusLobby::SeatOf(InputSource device) const {
    for (int i = 0; i < kVersusSeats; ++i)
        if (seats_[static_cast<size_t>(i)].human() && seats_[static_cast<size_t>(i)].device == device) return i;
    return -1;
}

int VersusLobby::Join(InputSource device, int padNumber) {
    if (const int at = SeatOf(device); at >= 0) {
        seats_[static_cast<size_t>(at)].ready = true;
        return at;
    }
    for (int i = 0; i < kVersusSeats; ++i) {
        Seat& s = seats_[static_cast<size_t>(i)];
        if (s.human()) continue;
        // Kept before the kind is overwritten, since Back() has no other record of what to
        // restore.
        s.emptyKind = s.kind;
        s.kind = VersusSeat::Kind::Human;
        s.device = device;
        s.padNumber = padNumber;
        s.outfit = StartOutfit();
        s.ready = false;
        return i;
    }
    return -1;
}

VersusLobby::BackResult VersusLobby::Back(InputSource device) {
    const int at = SeatOf(device);
    if (at < 0) return BackResult::NotSeated;
    Seat& s = seats_[static_cast<size_t>(at)];
    if (s.ready) {
        s.ready = false;
        return BackResult::Unreadied;
    }
    // Saved first, because Seat{} sets both kinds to Computer and a seat that was None would come
    // back as a computer player.
    const VersusSeat::Kind empty = s.emptyKind;
    s = Seat{};
    s.kind = empty;
    s.emptyKind = empty;
    return BackResult::Left;
}

bool VersusLobby::DropPad(int padId) {
    const int at = SeatOf(InputSource::Pad(padId));
    if (at < 0) return false;
    // Back() on a ready seat would only take the ready state away, so it is cleared here to make
    // the one call empty the seat.
    seats_[static_cast<size_t>(at)].ready = false;
    Back(InputSource::Pad(padId));
    return true;
}

bool VersusLobby::CycleOutfit(InputSource device, int step) {
    const int at = SeatOf(device);
    if (at < 0) return false;
    Seat& s = seats_[static_cast<size_t>(at)];
    if (s.ready) return false;
    const auto it = std::find(owned_.begin(), owned_.end(), s.outfit);
    const int n = static_cast<int>(owned_.size());
    const int index = it == owned_.end() ? 0 : static_cast<int>(it - owned_.begin());
    // The second modulo keeps a backward step in range: with 3 outfits, index 0 and step -1, -1 %
    // 3 is -1, plus 3 is 2, the last outfit.
    s.outfit = owned_[static_cast<size_t>(((index + step) % n + n) % n)];
    return true;
}

bool VersusLobby::ToggleEmpty(int seat) {
    if (seat < 0 || seat >= kVersusSeats) return false;
    Seat& s = seats_[static_cast<size_t>(seat)];
    if (s.human()) return false;
    s.kind = s.kind == VersusSeat::Kind::Computer ? VersusSeat::Kind::None : VersusSeat::Kind::Computer;
    s.emptyKind = s.kind;
    return true;
}

void VersusLobby::CycleComputers() {
    // Runs from the last seat down. With computers in seats 1 and 3, the first call empties 3, the
    // second empties 1, and the third reaches the loop below and refills the empty seats.
    for (int i = kVersusSeats - 1; i >= 0; --i)
        if (seats_[static_cast<size_t>(i)].kind == VersusSeat::Kind::Computer) {
            ToggleEmpty(i);
            return;
        }
    for (int i = 0; i < kVersusSeats; ++i)
        if (seats_[static_cast<size_t>(i)].kind == VersusSeat::Kind::None) ToggleEmpty(i);
}

void VersusLobby::ClearReady() {
    for (Seat& s : seats_) s.ready = false;
}

void VersusLobby::SetRoundsToWin(int n) {
    roundsToWin_ = std::clamp(n, VersusSetup::kMinRoundsToWin, VersusSetup::kMaxRoundsToWin);
}

int VersusLobby::HumanCount() const { return Setup().HumanCount(); }
int VersusLobby::FighterCount() const { return Setup().FighterCount(); }

std::vector<int> VersusLobby::NotReady() const {
    std::vector<int> seats;
    for (int i = 0; i < kVersusSeats; ++i)
        if (seats_[static_cast<size_t>(i)].human() && !seats_[static_cast<size_t>(i)].ready) seats.push_back(i);
    return seats;
}

// One ready human and one computer player are enough; computer players alone never start a match.
bool VersusLobby::CanStart() const { return HumanCount() >= 1 && NotReady().empty() && FighterCount() >= 2; }

VersusSetup VersusLobby::Setup() const {
    VersusSetup setup;
    for (size_t i = 0; i < seats_.size(); ++i) {
        const Seat& s = seats_[i];
        VersusSeat& out = setup.seats[i];
        out.kind = s.kind;
        if (s.human()) {
            out.source = s.device;
            out.outfit = s.outfit;
        }
    }
    setup.roundsToWin = roundsToWin_;
    setup.difficulty = difficulty_;
    return setup;
}

}  // namespace lf
