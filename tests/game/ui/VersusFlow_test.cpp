// A versus match through the screens on the real director: the lobby starts it, the display
// follows its rounds, the results card shows its figures and leads to a rematch, the lobby or
// the menu.
#include <gtest/gtest.h>

#include "content/Screens.h"
#include "engine/gui/UIRoot.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/DirectorView.h"
#include "game/ui/IngameUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/VersusHud.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusResultsUI.h"
#include "tests/game/flow/DirectorFixture.h"
#include "tests/game/ui/MenuDirector.h"

namespace lf {
namespace {

const InputSource kLeft = InputSource::Keyboard(BindingSet::KeyboardLeft);

class VersusFlow : public test::DirectorFixture {
protected:
    void AddScreens() override {
        LangMgr::Instance().init();
        wasCn_ = LangMgr::Instance().isCn;
        LangMgr::Instance().isCn = false;
        saved.SetLanguage(1);  // what the screens' language start-up reads: English
        ScreensOptions o;
        o.music = false;
        o.demoFight = false;
        screens = BuildScreens(scene, *game, o);
        screens.root->SetScreenSize({1280.0f, 720.0f});
    }
    void RemoveScreens() override { LangMgr::Instance().isCn = wasCn_; }

    bool Visible(const std::string& name) const {
        const Widget* w = screens.root->Find(name);
        return w && w->activeInHierarchy();
    }
    // A button of the results card.
    void Click(const std::string& name) {
        test::ClickWidget(*screens.root, scene, screens.root->Find("PanelVersusResults")->Find(name), name);
    }
    // From the lobby: the left keys joined and ready against three computer players.
    void StartFromLobby(int roundsToWin) {
        screens.menu->OpenVersus();
        VersusLobby& seats = screens.versusLobby->lobby();
        seats.SetRoundsToWin(roundsToWin);
        seats.Join(kLeft);
        seats.Join(kLeft);
        RunReal(VersusLobbyUI::kStartDelay + 0.1);
    }
    // The countdown over, then seat 1 (P1) fells the other three.
    void WinRoundForP1() {
        Run(0.75 * 3 + 0.5 + 0.05);
        ASSERT_EQ(game->flowState(), Game::FlowState::Fight);
        LetHitsLand();
        for (int victim = 1; victim < 4; ++victim) Kill(victim, 0);
    }
    void PlayToResults() {
        for (int i = 0; i < 600 && game->flowState() != Game::FlowState::Results; ++i) scene.StepFixed();
        ASSERT_EQ(game->flowState(), Game::FlowState::Results);
    }

    Screens screens;
    bool wasCn_ = true;
};

TEST_F(VersusFlow, TheLobbyStartsAMatchTheDisplayFollowsItAndTheCardLeadsOnToARematchTheLobbyOrTheMenu) {
    StartFromLobby(1);
    ASSERT_NE(game->versusSetup(), nullptr);
    EXPECT_EQ(*game->versusSetup(), screens.versusLobby->lobby().Setup());
    EXPECT_FALSE(Visible("PanelVersus"));
    EXPECT_TRUE(screens.versusHud->shown());
    EXPECT_TRUE(Visible("HudSeat1"));
    EXPECT_FALSE(Visible("HudSeat2")) << "a computer seat";
    EXPECT_TRUE(DirectorView::Of(*game)->ingame->versusMatch);
    EXPECT_EQ(screens.versusHud->ScoreText(), "P1 0  P2 0  P3 0  P4 0");

    // The back key (Escape, shared by the keyboard players) pauses a versus fight, never quits.
    Run(0.75 * 3 + 0.5 + 0.05);
    ASSERT_EQ(game->flowState(), Game::FlowState::Fight);
    EXPECT_TRUE(screens.root->Back());
    EXPECT_TRUE(game->paused());
    EXPECT_TRUE(screens.root->Back()) << "the pause card's back resumes";
    EXPECT_FALSE(game->paused());

    WinRoundForP1();
    EXPECT_EQ(screens.versusHud->caption(), "P1 takes the round");
    EXPECT_EQ(screens.versusHud->ScoreText(), "P1 1  P2 0  P3 0  P4 0");
    PlayToResults();
    EXPECT_TRUE(Visible("PanelVersusResults"));
    EXPECT_FALSE(screens.versusHud->shown());
    EXPECT_EQ(screens.versusResults->title(), "P1 wins the match!");
    EXPECT_EQ(screens.versusResults->RowText(0).substr(0, 4), "1 3 ") << "one round won, three kills";

    // Rematch: the same seats, the score back to nothing.
    Click("BtnRematch");
    EXPECT_FALSE(Visible("PanelVersusResults"));
    EXPECT_TRUE(screens.versusHud->shown());
    EXPECT_EQ(screens.versusHud->ScoreText(), "P1 0  P2 0  P3 0  P4 0");
    WinRoundForP1();
    PlayToResults();

    // Lobby: the seats as they were, nobody ready; no display of the match is left over.
    Click("BtnLobby");
    EXPECT_TRUE(Visible("PanelVersus"));
    EXPECT_FALSE(Visible("PanelVersusResults"));
    EXPECT_FALSE(screens.versusHud->shown());
    EXPECT_FALSE(DirectorView::Of(*game)->ingame->versusMatch);
    EXPECT_EQ(screens.versusLobby->lobby().SeatOf(kLeft), 0);
    EXPECT_FALSE(screens.versusLobby->lobby().seat(0).ready);
    EXPECT_EQ(game->flowState(), Game::FlowState::Menu);

    // Ready again, played, and off to the menu.
    screens.versusLobby->lobby().Join(kLeft);
    RunReal(VersusLobbyUI::kStartDelay + 0.1);
    ASSERT_TRUE(screens.versusHud->shown());
    WinRoundForP1();
    PlayToResults();
    Click("BtnMenu");
    EXPECT_EQ(game->flowState(), Game::FlowState::Menu);
    EXPECT_FALSE(Visible("PanelVersus"));
    EXPECT_FALSE(Visible("PanelVersusResults"));
    EXPECT_TRUE(Visible("BtnVersus"));
}

}  // namespace
}  // namespace lf
