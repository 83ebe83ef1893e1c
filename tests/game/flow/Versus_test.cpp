// A versus match on the director with stand-in stickmen: who fights, rounds to the last one
// standing, the match to the first with enough round wins, what quick play has and versus has not,
// rematch and the way back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/control/SeatControls.h"
#include "game/progress/PersistenData.h"
#include "tests/game/flow/DirectorFixture.h"

namespace lf::test {
namespace {

using State = Game::FlowState;
using Kind = VersusSeat::Kind;

class VersusFixture : public DirectorFixture {
protected:
    static VersusSetup Setup(std::array<Kind, 4> kinds, int roundsToWin) {
        VersusSetup s;
        for (size_t i = 0; i < kinds.size(); ++i) s.seats[i].kind = kinds[i];
        s.roundsToWin = roundsToWin;
        return s;
    }
    void Listen() {
        game->OnVersusRoundWon.Add([this](int seat, const std::array<int, 4>& wins) {
            roundWinners.push_back(seat);
            lastWins = wins;
        });
        game->OnVersusResults.Add([this](const VersusResults& r) { results.push_back(r); });
        game->OnResultsDue.Add([this](int, bool) { ++quickResults; });
    }
    // From the start (or a round change) to the fight: the countdown, and the slide-in before it.
    void ToFight() {
        for (int i = 0; i < 1200 && game->flowState() != State::Fight; ++i) scene.StepFixed();
        ASSERT_EQ(game->flowState(), State::Fight);
        LetHitsLand();
    }
    // Every fighting seat but `winner` is killed by `winner`.
    void WinRound(int winner) {
        for (int i = 0; i < 4; ++i)
            if (i != winner && Slot(i) && Slot(i)->isAlive) Kill(i, winner);
    }

    std::vector<int> roundWinners;
    std::array<int, 4> lastWins{};
    std::vector<VersusResults> results;
    int quickResults = 0;
};

TEST_F(VersusFixture, SeatsFightAsSetUpWithTheirOwnControlsAndTheCountdownStartsAtOnce) {
    VersusSetup setup = Setup({Kind::Human, Kind::Computer, Kind::None, Kind::Human}, 3);
    setup.seats[0].source = InputSource::Keyboard(BindingSet::KeyboardLeft);
    setup.seats[3].source = InputSource::Pad(7);
    setup.difficulty = Difficulty::Hard;
    int started = 0;
    game->OnVersusStarted.Add([&](const VersusSetup& s) {
        ++started;
        EXPECT_EQ(s, setup);
    });
    game->StartVersus(setup);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(game->playingMode(), Game::GameplayMode::VERSUS);
    EXPECT_EQ(game->flowState(), State::Countdown) << "no pre-level screen in versus";
    ASSERT_NE(game->versusSetup(), nullptr);
    EXPECT_EQ(*game->versusSetup(), setup);
    EXPECT_EQ(Slot(2), nullptr) << "a seat set to none has no stickman";
    const char* names[] = {"P1", "P2", "", "P4"};
    for (int i : {0, 1, 3}) {
        ASSERT_NE(Slot(i), nullptr);
        EXPECT_EQ(Slot(i)->gameObject()->name, names[i]);
        EXPECT_FLOAT_EQ(HealthOf(i)->damageReduceMultiplier, 1.0f) << "no seat takes less damage";
        EXPECT_FLOAT_EQ(HealthOf(i)->maxHealth, HealthOf(0)->maxHealth) << "every seat starts alike";
    }
    EXPECT_EQ(Slot(1)->GetComponent<AIController>()->difficulty(), Difficulty::Hard);

    const std::vector<SeatControls*> seats = SeatsOf(scene);
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0]->seat, 0);
    EXPECT_EQ(seats[0]->source(), setup.seats[0].source);
    EXPECT_EQ(seats[1]->seat, 3);
    EXPECT_EQ(seats[1]->source(), setup.seats[3].source);
    EXPECT_FALSE(controller->gameObject()->activeSelf()) << "the single player's controls stay off";

    ToFight();
    EXPECT_FALSE(Slot(0)->GetComponent<AIController>()->enabled()) << "a human seat has no brain";
    EXPECT_FALSE(Slot(3)->GetComponent<AIController>()->enabled());
    EXPECT_TRUE(Slot(1)->GetComponent<AIController>()->enabled());
    for (SeatControls* s : seats) EXPECT_TRUE(s->controller->canControl);
}

TEST_F(VersusFixture, LastStandingWinsTheRoundAndTheFirstToTheTargetTakesTheMatch) {
    Listen();
    game->StartVersus(Setup({Kind::Computer, Kind::Computer, Kind::Computer, Kind::Computer}, 2));
    ToFight();
    Kill(1, 2);
    Kill(3, 2);
    EXPECT_TRUE(roundWinners.empty()) << "two stand: the round goes on";
    Kill(0, 2);
    ASSERT_EQ(roundWinners, std::vector<int>{2});
    EXPECT_EQ(lastWins, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(game->flowState(), State::RoundChange);
    Kill(2, -1);  // the winner falling in the slow motion keeps the round
    EXPECT_EQ(roundWinners.size(), 1u);

    ToFight();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Slot(i)->isAlive) << "every seat is back for the next round";
    WinRound(1);
    EXPECT_EQ(lastWins, (std::array<int, 4>{0, 1, 1, 0}));
    ToFight();
    WinRound(2);
    EXPECT_EQ(game->flowState(), State::End);
    EXPECT_TRUE(results.empty()) << "the results come after the end sequence";
    Run(2.6);
    EXPECT_EQ(game->flowState(), State::Results);
    ASSERT_EQ(results.size(), 1u);
    const VersusResults& r = results[0];
    EXPECT_EQ(r.winner, 2);
    EXPECT_EQ(r.rounds, 3);
    const std::array<int, 4> won{0, 1, 2, 0}, kills{0, 3, 6, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.seats[i].roundsWon, won[i]) << i;
        EXPECT_EQ(r.seats[i].kills, kills[i]) << i;
    }
    EXPECT_GT(r.seats[2].damage, r.seats[1].damage);
    EXPECT_TRUE(SeatsOf(scene).empty());
}

// The spawn points of an arena differ (floor or ledge, middle or wall): the seats take turns.
TEST_F(VersusFixture, EachRoundMovesEverySeatToTheNextSpawnPoint) {
    game->StartVersus(Setup({Kind::Computer, Kind::Computer, Kind::Computer, Kind::Computer}, 9));
    // The fixture's arenas put spawn point k at z = -6 + 4k.
    const auto points = [this] {
        std::array<int, 4> at{};
        for (int i = 0; i < 4; ++i)
            at[static_cast<size_t>(i)] = static_cast<int>(std::lround((Slot(i)->transform().position().z + 6.0f) / 4.0f));
        return at;
    };
    ToFight();
    std::array<int, 4> before = points();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before[static_cast<size_t>(i)], (before[0] + i) % 4) << "seats keep their order";
    for (int round = 0; round < 4; ++round) {
        WinRound(round);
        ToFight();
        const std::array<int, 4> after = points();
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i], (before[i] + 1) % 4) << "round " << round << " seat " << i;
        before = after;
    }
}

TEST_F(VersusFixture, NobodyLeftStandingIsADrawThatScoresForNobody) {
    Listen();
    game->StartVersus(Setup({Kind::Computer, Kind::None, Kind::None, Kind::Computer}, 1));
    ToFight();
    Slot(3)->isAlive = false;  // as when the last two fall to one blast: both are down when it is judged
    Kill(0, -1);
    ASSERT_EQ(roundWinners, std::vector<int>{-1});
    EXPECT_EQ(lastWins, (std::array<int, 4>{}));
    EXPECT_EQ(game->flowState(), State::RoundChange) << "a draw decides no match";
    ToFight();
    WinRound(3);
    Run(2.6);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].winner, 3);
    EXPECT_EQ(results[0].rounds, 2);
}

TEST_F(VersusFixture, NoReviveCoinsLevelOrSavedArenaOrderInVersus) {
    Listen();
    saved.SetCoin(100);
    QuickplayMode::SetLastPlayedGroup(*store, 1);
    VersusSetup setup = Setup({Kind::Human, Kind::Computer, Kind::None, Kind::None}, 1);
    setup.seats[0].source = InputSource::Keyboard(BindingSet::KeyboardRight);
    game->StartVersus(setup);
    ToFight();
    Kill(0, 1);  // the human seat goes down: no offer, the other seat takes the round and the match
    Run(3.0);
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(game->flowState(), State::Results);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(quickResults, 0) << "no quick-play results: no coins, no ads, no level raise";
    EXPECT_EQ(saved.Coin(), 100);
    EXPECT_EQ(QuickplayMode::Level(*store), 0);
    EXPECT_EQ(QuickplayMode::LastPlayedGroup(*store), 1) << "versus arenas leave quick play's order alone";
    EXPECT_FALSE(game->rules().PaysOut());
}

// The backpack holds the single player's own weapons: in versus it is empty from the start and
// after every round change, so no seat draws on them (P1 sits where the single player did).
TEST_F(VersusFixture, TheSinglePlayersBackpackIsEmptyThroughAMatch) {
    Listen();
    game->SetWeaponPool({StandInWeaponTemplate(0)});
    saved.SetWeaponLevel(0, 0);  // owned
    std::vector<size_t> published;
    game->OnBackpack.Add([&](const std::vector<int>& ids) { published.push_back(ids.size()); });
    VersusSetup setup = Setup({Kind::Human, Kind::Computer, Kind::None, Kind::None}, 2);
    setup.seats[0].source = InputSource::Keyboard(BindingSet::KeyboardLeft);
    game->StartVersus(setup);
    ToFight();
    WinRound(1);
    ToFight();  // after the round change
    ASSERT_GE(published.size(), 2u) << "the screens hear of it at the start and after the round change";
    for (size_t n : published) EXPECT_EQ(n, 0u);
}

TEST_F(VersusFixture, RematchResetsTheScoreAndTheLobbyOrMenuEndTheMatch) {
    Listen();
    game->StartVersus(Setup({Kind::Computer, Kind::Computer, Kind::None, Kind::None}, 3));
    ToFight();
    WinRound(0);
    ASSERT_EQ(game->versusResults()->seats[0].roundsWon, 1);

    int starts = 0;
    game->OnVersusStarted.Add([&](const VersusSetup&) { ++starts; });
    game->Rematch();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(game->flowState(), State::Countdown);
    EXPECT_EQ(game->versusResults()->seats[0].roundsWon, 0);
    EXPECT_EQ(game->versusResults()->rounds, 0);
    ToFight();
    WinRound(1);
    EXPECT_EQ(lastWins, (std::array<int, 4>{0, 1, 0, 0}));
    // The pause card's restart is a rematch too: score 0 and straight into the countdown.
    ToFight();
    game->StartNewGame();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(game->flowState(), State::Countdown);
    EXPECT_EQ(game->versusResults()->seats[1].roundsWon, 0);

    int lobbies = 0;
    game->OnVersusLobby.Add([&] { ++lobbies; });
    game->BackToLobby();
    EXPECT_EQ(lobbies, 1);
    EXPECT_EQ(game->flowState(), State::Menu);
    EXPECT_EQ(game->versusSetup(), nullptr);
    EXPECT_EQ(Slot(0), nullptr);

    // Quick play after a match is quick play again: the player in slot 0 and its rules.
    StartFight();
    EXPECT_EQ(game->playingMode(), Game::GameplayMode::QUICK_PLAY);
    EXPECT_EQ(Slot(0)->gameObject()->name, "You");
    EXPECT_TRUE(game->rules().PaysOut());
    EXPECT_TRUE(controller->canControl);
}

// The seats' controls live as long as their match: the lobby or the menu leaves none behind
// (the reconnect prompt would take quick play's controller for a seat's), a rematch makes them anew.
TEST_F(VersusFixture, TheSeatsControlsGoWithTheirMatch) {
    VersusSetup setup = Setup({Kind::Human, Kind::Human, Kind::None, Kind::None}, 3);
    setup.seats[0].source = InputSource::Keyboard(BindingSet::KeyboardLeft);
    setup.seats[1].source = InputSource::Pad(2);
    for (const auto leave : {+[](Game& g) { g.BackToLobby(); }, +[](Game& g) { g.LoadMenu(false); }}) {
        game->StartVersus(setup);
        ToFight();
        game->Rematch();
        scene.StepFixed();
        EXPECT_EQ(SeatsOf(scene).size(), 2u) << "a rematch's seats replace the match's";
        leave(*game);
        scene.StepFixed();
        EXPECT_TRUE(SeatsOf(scene).empty());
    }
}

TEST_F(VersusFixture, ASetupWithFewerThanTwoFightersStartsNothing) {
    game->StartVersus(Setup({Kind::Human, Kind::None, Kind::None, Kind::None}, 3));
    EXPECT_EQ(game->flowState(), State::Menu);
    EXPECT_EQ(game->versusSetup(), nullptr);
}

}  // namespace
}  // namespace lf::test
