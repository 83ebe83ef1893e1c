// The versus lobby driven as players would: from the menu by keys, seats joined, readied and left
// by each device, the mouse's buttons, and the match handed over once everyone is ready.
#include <gtest/gtest.h>

#include <optional>

#include "game/ui/MenuUI.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusResultsUI.h"
#include "tests/game/ui/KeyedScreensFixture.h"

namespace lf {
namespace {

class LobbyScreen : public test::KeyedScreensFixture {
protected:
    void SetUp() override {
        KeyedScreensFixture::SetUp();
        LangMgr::Instance().isCn = false;
        in.PadConnected(0);
        in.PadConnected(5);
        lobby().input = &in;
        lobby().startMatch = [this](const VersusSetup& s) { started = s; };
    }
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame([](Input&) {});
    }
    VersusLobbyUI& lobby() { return *screens.versusLobby; }
    // A label's text as drawn, under `parent`.
    std::string ShownIn(const std::string& parent, const std::string& name) const {
        const Widget* p = Find(parent);
        const auto* l = p ? dynamic_cast<const Label*>(p->Find(name)) : nullptr;
        return l ? l->displayText() : "<missing " + parent + "/" + name + ">";
    }
    std::string SeatText(int seat, const std::string& part) const {
        return ShownIn("Seat" + std::to_string(seat + 1), part);
    }
    void ClickIn(const std::string& parent, const std::string& name) {
        Widget* p = Find(parent);
        Click(p ? p->Find(name) : nullptr, parent + "/" + name);
    }
    std::optional<VersusSetup> started;
};

TEST_F(LobbyScreen, KeysReachTheLobbyAndEachDeviceJoinsReadiesAndLeavesItsOwnSeat) {
    saved.SetOutfitLevel(3, 0);  // the cowboy is owned besides the default outfit
    screens.menu->Show();
    screens.menu->ShowBtns(false);
    Wait(1.5f);  // the buttons' entrance
    Tap(Key::Right);  // shows the focus on "PLAY"
    for (int i = 0; i < 3 && Focused() != "BtnVersus"; ++i) Tap(Key::Right);
    for (int i = 0; i < 3 && Focused() != "BtnVersus"; ++i) Tap(Key::Up);
    ASSERT_EQ(Focused(), "BtnVersus");
    EXPECT_EQ(ShownIn("BtnVersus", "Caption"), "Versus");
    Tap(Key::Enter);
    ASSERT_TRUE(Visible("PanelVersus"));
    std::vector<Widget*> candidates;
    screens.root->FocusCandidates(candidates);
    EXPECT_TRUE(candidates.empty()) << "no lobby button takes the focus from the seats";

    Tap(Key::W);                    // left keys: seat 1
    Tap(5, PadButton::A);           // the second controller: seat 2
    Tap(Key::K);                    // right keys, by their attack key: seat 3
    EXPECT_EQ(SeatText(0, "Device"), "Keyboard left");
    EXPECT_EQ(SeatText(1, "Device"), "Controller 2");
    EXPECT_EQ(SeatText(2, "Device"), "Keyboard right");
    EXPECT_EQ(SeatText(3, "Device"), "Computer (Normal)");
    EXPECT_EQ(SeatText(0, "State"), "Not ready");
    EXPECT_EQ(lobby().status(), "Waiting for P1, P2, P3");

    // Outfits from the owned ones: the left layout's D, the pad's d-pad; the arrows are the
    // right layout's and move nothing else.
    Tap(Key::D);
    EXPECT_EQ(SeatText(0, "OutfitName"), "\u25C0 Cowboy \u25B6");
    Tap(5, PadButton::DPadLeft);
    EXPECT_EQ(lobby().lobby().seat(1).outfit, 3);
    EXPECT_EQ(lobby().lobby().seat(2).outfit, 0);

    Tap(Key::Space);  // the left layout's spare jump: ready
    EXPECT_EQ(SeatText(0, "State"), "Ready!");
    EXPECT_EQ(lobby().status(), "Waiting for P2, P3");

    // Escape: the keyboard seat that joined last goes first; a ready one is only made not ready.
    Tap(Key::Escape);
    EXPECT_EQ(lobby().lobby().SeatOf(InputSource::Keyboard(BindingSet::KeyboardRight)), -1);
    EXPECT_EQ(SeatText(2, "Device"), "Computer (Normal)");
    Tap(Key::Escape);
    EXPECT_EQ(SeatText(0, "State"), "Not ready");
    Tap(Key::Escape);
    EXPECT_EQ(lobby().lobby().HumanCount(), 1);
    Tap(5, PadButton::B);
    EXPECT_EQ(lobby().lobby().HumanCount(), 0);
    EXPECT_TRUE(Visible("PanelVersus"));
    // With no keyboard seat left, Escape goes back to the menu.
    Tap(Key::Escape);
    EXPECT_FALSE(Visible("PanelVersus"));
    EXPECT_TRUE(Visible("BtnVersus"));
    EXPECT_FALSE(started);
}

TEST_F(LobbyScreen, TheMatchStartsAMomentAfterEveryJoinedPlayerIsReady) {
    screens.menu->OpenVersus();
    Tap(0, PadButton::Start);
    Tap(Key::Up);
    Tap(Key::Equals);  // four round wins
    Tap(Key::Num4);    // seat 4 plays no one
    Tap(0, PadButton::A);
    EXPECT_EQ(lobby().status(), "Waiting for P2");
    Tap(Key::Numpad0);  // the right layout's spare attack readies too
    EXPECT_EQ(lobby().status(), "Everyone is ready!");
    Wait(VersusLobbyUI::kStartDelay * 0.5f);
    EXPECT_FALSE(started) << "not at once: the last player sees the lobby agree";
    Wait(VersusLobbyUI::kStartDelay);
    ASSERT_TRUE(started);
    EXPECT_FALSE(Visible("PanelVersus"));
    VersusSetup expected;
    expected.seats[0] = {VersusSeat::Kind::Human, InputSource::Pad(0), 0};
    expected.seats[1] = {VersusSeat::Kind::Human, InputSource::Keyboard(BindingSet::KeyboardRight), 0};
    expected.seats[3].kind = VersusSeat::Kind::None;
    expected.roundsToWin = 4;
    EXPECT_EQ(*started, expected);
}

TEST_F(LobbyScreen, AControllerAloneSetsTheRoundsAndTheComputerSeatsAndGoesBackToTheMenu) {
    screens.menu->OpenVersus();
    Tap(5, PadButton::A);
    Tap(5, PadButton::RightShoulder);
    Tap(5, PadButton::RightShoulder);
    Tap(5, PadButton::LeftShoulder);
    EXPECT_EQ(lobby().lobby().roundsToWin(), 4);
    Tap(5, PadButton::Y);  // one computer player fewer: the last one
    EXPECT_EQ(SeatText(3, "Device"), "None");
    EXPECT_EQ(SeatText(2, "Device"), "Computer (Normal)");
    Tap(5, PadButton::B);
    EXPECT_EQ(lobby().lobby().HumanCount(), 0);
    EXPECT_TRUE(Visible("PanelVersus"));
    Tap(5, PadButton::B);  // a controller with no seat: back to the menu
    EXPECT_FALSE(Visible("PanelVersus"));
}

TEST_F(LobbyScreen, TheMouseSwitchesEmptySeatsSetsTheRoundsAndGoesBack) {
    screens.menu->OpenVersus();
    Tap(Key::F);  // left keys join
    ClickIn("Seat2", "BtnKind");
    ClickIn("Seat3", "BtnKind");
    ClickIn("Seat4", "BtnKind");
    EXPECT_EQ(SeatText(1, "Device"), "None");
    EXPECT_EQ(lobby().status(), "At least two seats must fight");
    EXPECT_FALSE(Visible("Seat1") && Find("Seat1")->Find("BtnKind")->activeInHierarchy())
        << "a player's seat has no switch";
    ClickIn("Seat4", "BtnKind");
    EXPECT_EQ(SeatText(3, "Device"), "Computer (Normal)");
    for (int i = 0; i < 12; ++i) Click("BtnMore");
    EXPECT_EQ(ShownIn("Rounds", "Count"), "9");
    Click("BtnLess");
    EXPECT_EQ(ShownIn("Rounds", "Count"), "8");
    // Back leaves the keyboard seat first, then the lobby.
    ClickIn("PanelVersus", "BtnBack");
    EXPECT_EQ(lobby().lobby().HumanCount(), 0);
    ClickIn("PanelVersus", "BtnBack");
    EXPECT_FALSE(Visible("PanelVersus"));
    EXPECT_FALSE(started);
}

TEST_F(LobbyScreen, TheResultsCardShowsEachSeatThatFoughtAndItsButtonsWorkFromTheKeys) {
    VersusResultsUI& card = *screens.versusResults;
    card.input = &in;
    std::string went;
    card.rematch = [&went] { went = "rematch"; };
    card.toLobby = [&went] { went = "lobby"; };
    card.toMenu = [&went] { went = "menu"; };
    VersusSetup setup;
    setup.seats[0] = {VersusSeat::Kind::Human, InputSource::Keyboard(BindingSet::KeyboardRight), 0};
    setup.seats[1] = {VersusSeat::Kind::Human, InputSource::Pad(5), 0};
    setup.seats[2].kind = VersusSeat::Kind::None;
    VersusResults results;
    results.winner = 3;
    results.rounds = 4;
    results.seats[0] = {1, 2, 250.4f, 1};
    results.seats[3] = {3, 5, 612.6f, 0};
    const std::array<Color, 4> colors{Color(1.0f), Color(0.5f), Color(0.25f), Color(0.0f, 0.0f, 1.0f, 1.0f)};

    struct Way {
        std::vector<Key> keys;
        const char* went;
    };
    const Way ways[] = {{{Key::Enter}, "rematch"},  // the focus starts on Rematch
                        {{Key::Right, Key::Enter}, "lobby"},
                        {{Key::Right, Key::Right, Key::Enter}, "menu"},
                        {{}, "lobby"}};  // the back key (the services ask the widget tree)
    for (const Way& w : ways) {
        went.clear();
        card.Show(setup, results, colors);
        EXPECT_EQ(card.title(), "P4 wins the match!");
        EXPECT_EQ(ShownIn("ResultSeat1", "Device"), "Keyboard right");
        EXPECT_EQ(ShownIn("ResultSeat2", "Device"), "Controller 2");
        EXPECT_EQ(ShownIn("ResultSeat4", "Device"), "Computer");
        EXPECT_FALSE(Visible("ResultSeat3")) << "a seat that played no one has no row";
        EXPECT_EQ(card.RowText(0), "1 2 250 1");
        EXPECT_EQ(card.RowText(3), "3 5 613 0");
        EXPECT_EQ(ShownIn("ResultSeat4", "Rounds"), "3");
        // Keys as the match ends (a fighter still pressing) do nothing: the card is new.
        Tap(Key::Right);
        Tap(Key::Enter);
        EXPECT_EQ(went, "");
        Wait(VersusResultsUI::kInputGuard);
        Tap(Key::Down);  // the first press shows the focus
        for (Key k : w.keys) Tap(k);
        if (w.keys.empty()) {
            EXPECT_TRUE(screens.root->Back());
        }
        EXPECT_EQ(went, w.went);
        EXPECT_FALSE(Visible("PanelVersusResults")) << w.went;
    }
}

}  // namespace
}  // namespace lf
