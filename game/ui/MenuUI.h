#pragma once
// The main menu: play, versus, settings, and (when the build has those screens) the shop and daily
// missions. Also runs the menu's entrance (ShowBtns): the coin counter slides in, the buttons rise
// one after another and the play button pops, all in real time so it plays while time is stopped.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Label.h"
#include "game/ui/GameUI.h"

namespace lf {

class Game;
class OptionsUI;
class PlaySoundScript;
class VersusLobbyUI;

class MenuUI : public GameUI {
public:
    Ref<Game> game;
    Ref<OptionsUI> options;
    Ref<VersusLobbyUI> versus;  // the versus lobby the "Versus" button opens; unset: none
    WidgetRef<Widget> outmenu;  // the menu group hidden while a sub-screen is open
    // The shop and daily-mission screens; unset when the build has none (their buttons are hidden).
    std::function<void()> openShop;
    std::function<void()> openDailyMission;

    WidgetRef<Label> lbLevelOutMenu;               // "Level N" caption
    WidgetRef<Widget> coinCounter;                 // host of the coin counter's slide-in tween
    std::vector<WidgetRef<Widget>> menuButtons;    // hosts of the buttons' rise tweens, in order
    WidgetRef<Widget> playButton;                  // host of the play button's pop tween
    Ref<PlaySoundScript> playButtonSound;          // sounds as the pop starts; optional

    static constexpr float kButtonRise = 200.0f;       // layout units the buttons rise
    static constexpr float kButtonRiseSeconds = 0.5f;
    static constexpr float kFirstShowWait = 1.0f;      // real seconds before the first entrance
    static constexpr float kButtonStagger = 0.1f;

    // Shows the panel and the menu group again (a sub-screen that closed left it hidden).
    void Show() override;

    void PlayGame();
    void OpenShop();
    void ShowOptions();
    void OpenVersus();
    void ShowDailyMission();

    // Starts the entrance animation (a running one is stopped first).
    void ShowBtns(bool start);
    bool entranceRunning() const { return btnsCoro_.Running(); }

private:
    Routine coroShowBtns(bool start);
    void CoverMenu();
    std::vector<glm::vec2> homes_;  // resting positions of menuButtons, taken at the first entrance
    RoutineHandle btnsCoro_;
};

}  // namespace lf
