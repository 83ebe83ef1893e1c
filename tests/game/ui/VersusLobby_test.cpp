// The versus lobby's seats without a window: joining and leaving by device, ready, outfits, the
// empty seats, the round wins and the set-up handed to the director.
#include "game/ui/VersusLobby.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

using Kind = VersusSeat::Kind;
const InputSource kLeft = InputSource::Keyboard(BindingSet::KeyboardLeft);
const InputSource kRight = InputSource::Keyboard(BindingSet::KeyboardRight);
const InputSource kPad0 = InputSource::Pad(0);
const InputSource kPad7 = InputSource::Pad(7);

TEST(VersusLobby, DevicesJoinInSeatOrderOnceEachAndTheSetupCarriesThem) {
    VersusLobby lobby({0, 2, 4}, 2);
    EXPECT_EQ(lobby.Join(kPad7, 1), 0);
    EXPECT_EQ(lobby.Join(kRight), 1);
    // A second press of a seated device readies it; it takes no second seat.
    EXPECT_EQ(lobby.Join(kPad7, 1), 0);
    EXPECT_TRUE(lobby.seat(0).ready);
    EXPECT_FALSE(lobby.seat(1).ready);
    EXPECT_EQ(lobby.HumanCount(), 2);
    EXPECT_EQ(lobby.seat(0).padNumber, 1);
    EXPECT_EQ(lobby.seat(1).outfit, 2);  // the start outfit

    EXPECT_EQ(lobby.Join(kLeft), 2);
    EXPECT_EQ(lobby.Join(kPad0, 2), 3);
    EXPECT_EQ(lobby.Join(InputSource::Pad(3), 3), -1) << "four humans fill the lobby";

    lobby.SetRoundsToWin(5);
    lobby.SetDifficulty(Difficulty::Hard);
    const VersusSetup setup = lobby.Setup();
    EXPECT_EQ(setup.seats[0].source, kPad7);
    EXPECT_EQ(setup.seats[1].source, kRight);
    EXPECT_EQ(setup.seats[2].source, kLeft);
    EXPECT_EQ(setup.seats[3].source, kPad0);
    for (const VersusSeat& s : setup.seats) EXPECT_EQ(s.kind, Kind::Human);
    EXPECT_EQ(setup.roundsToWin, 5);
    EXPECT_EQ(setup.difficulty, Difficulty::Hard);
}

TEST(VersusLobby, BackTakesTheReadyStateFirstThenTheSeatWhichBecomesWhatItWas) {
    VersusLobby lobby;
    ASSERT_TRUE(lobby.ToggleEmpty(1));  // seat 2 set to none before anyone joins it
    lobby.Join(kLeft);
    lobby.Join(kPad0, 1);
    ASSERT_EQ(lobby.SeatOf(kPad0), 1);
    lobby.Join(kPad0, 1);
    ASSERT_TRUE(lobby.seat(1).ready);

    EXPECT_EQ(lobby.Back(kPad0), VersusLobby::BackResult::Unreadied);
    EXPECT_EQ(lobby.SeatOf(kPad0), 1);
    EXPECT_EQ(lobby.Back(kPad0), VersusLobby::BackResult::Left);
    EXPECT_EQ(lobby.seat(1).kind, Kind::None);
    EXPECT_EQ(lobby.Back(kPad0), VersusLobby::BackResult::NotSeated);
    EXPECT_EQ(lobby.Back(kLeft), VersusLobby::BackResult::Left);
    EXPECT_EQ(lobby.seat(0).kind, Kind::Computer);
    EXPECT_EQ(lobby.Back(kRight), VersusLobby::BackResult::NotSeated);

    // A controller unplugged in the lobby leaves at once, ready or not.
    lobby.Join(kPad7, 1);
    lobby.Join(kPad7, 1);
    EXPECT_TRUE(lobby.DropPad(7));
    EXPECT_EQ(lobby.SeatOf(kPad7), -1);
    EXPECT_FALSE(lobby.DropPad(7));
}

TEST(VersusLobby, TheMatchStartsWhenEveryJoinedPlayerIsReadyAndTwoSeatsFight) {
    struct Case {
        const char* what;
        int humans, ready, noneSeats;  // joined players (first `ready` of them ready), empty seats set to none
        bool canStart;
    };
    const Case cases[] = {
        {"nobody joined: four computers do not start by themselves", 0, 0, 0, false},
        {"one player, not ready", 1, 0, 0, false},
        {"one player ready against three computers", 1, 1, 0, true},
        {"one player ready, everyone else none", 1, 1, 3, false},
        {"one player ready and one computer", 1, 1, 2, true},
        {"two players, one ready", 2, 1, 2, false},
        {"two players ready, nobody else", 2, 2, 2, true},
        {"four players ready", 4, 4, 0, true},
    };
    const InputSource devices[] = {kLeft, kRight, kPad0, kPad7};
    for (const Case& c : cases) {
        VersusLobby lobby;
        for (int s = kVersusSeats - c.noneSeats; s < kVersusSeats; ++s) lobby.ToggleEmpty(s);
        for (int h = 0; h < c.humans; ++h) lobby.Join(devices[h], h);
        for (int h = 0; h < c.ready; ++h) lobby.Join(devices[h], h);
        EXPECT_EQ(lobby.CanStart(), c.canStart) << c.what;
        EXPECT_EQ(lobby.Setup().Playable(), lobby.FighterCount() >= 2) << c.what;
        EXPECT_EQ(static_cast<int>(lobby.NotReady().size()), c.humans - c.ready) << c.what;
    }
}

TEST(VersusLobby, OutfitsCycleThroughTheOwnedOnesAndLockWhenReady) {
    VersusLobby lobby({0, 3, 4}, 1);  // outfit 1 is not owned: players start in the first owned one
    lobby.Join(kLeft);
    EXPECT_EQ(lobby.seat(0).outfit, 0);
    const int steps[] = {1, 1, 1, -1, -1, -1, -1};
    const int expected[] = {3, 4, 0, 4, 3, 0, 4};
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_TRUE(lobby.CycleOutfit(kLeft, steps[i]));
        EXPECT_EQ(lobby.seat(0).outfit, expected[i]) << "step " << i;
    }
    EXPECT_FALSE(lobby.CycleOutfit(kRight, 1)) << "not seated";
    lobby.Join(kLeft);
    EXPECT_FALSE(lobby.CycleOutfit(kLeft, 1)) << "ready: locked";
    EXPECT_EQ(lobby.seat(0).outfit, 4);
    EXPECT_EQ(lobby.Setup().seats[0].outfit, 4);

    // Back in the lobby after selling or losing an outfit (or a damaged store): the seat wears
    // an owned one; an empty list still leaves the default outfit.
    lobby.SetOwnedOutfits({0, 3}, 0);
    EXPECT_EQ(lobby.seat(0).outfit, 0);
    lobby.SetOwnedOutfits({}, 3);
    EXPECT_EQ(lobby.ownedOutfits(), std::vector<int>{0});
    EXPECT_EQ(lobby.seat(0).outfit, 0);
}

TEST(VersusLobby, EmptySeatsSwitchBetweenComputerAndNone) {
    VersusLobby lobby;
    lobby.Join(kPad0, 1);
    EXPECT_FALSE(lobby.ToggleEmpty(0)) << "a player's seat";
    EXPECT_FALSE(lobby.ToggleEmpty(-1));
    EXPECT_FALSE(lobby.ToggleEmpty(4));
    // The controller's way: one computer fewer each press, then all back.
    auto kinds = [&lobby] {
        std::array<Kind, 4> k{};
        for (int i = 0; i < 4; ++i) k[static_cast<size_t>(i)] = lobby.seat(i).kind;
        return k;
    };
    using K = std::array<Kind, 4>;
    lobby.CycleComputers();
    EXPECT_EQ(kinds(), (K{Kind::Human, Kind::Computer, Kind::Computer, Kind::None}));
    lobby.CycleComputers();
    lobby.CycleComputers();
    EXPECT_EQ(kinds(), (K{Kind::Human, Kind::None, Kind::None, Kind::None}));
    EXPECT_FALSE(lobby.Setup().Playable());
    lobby.CycleComputers();
    EXPECT_EQ(kinds(), (K{Kind::Human, Kind::Computer, Kind::Computer, Kind::Computer}));
}

TEST(VersusLobby, RoundWinsStayWithinOneToNine) {
    VersusLobby lobby;
    EXPECT_EQ(lobby.roundsToWin(), 3);
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {9, 9}, {10, 9}, {7, 7}};
    for (const auto& [set, shown] : cases) {
        lobby.SetRoundsToWin(set);
        EXPECT_EQ(lobby.roundsToWin(), shown) << set;
    }
    lobby.StepRoundsToWin(1);
    EXPECT_EQ(lobby.roundsToWin(), 8);
    lobby.StepRoundsToWin(5);
    EXPECT_EQ(lobby.roundsToWin(), 9);
}

}  // namespace
}  // namespace lf
