#pragma once
// The game's screens in the 1280 x 720 reference layout: the main menu with its demo fight, the
// settings, the in-game display (weapon choice, in-play panel with the on-screen controls,
// results), the revive offer, the pause card, the controller prompt, the share notice and the
// desktop publisher's cards and banner. BuildScreens makes the widget trees in the scene's
// UICanvas (creating one when the scene has none), adds the screen components on one object, and
// binds them to the director through its view (DirectorView: the menu-side hooks, the in-game
// display and the revive panel, made here when the scene has none yet) and its player controls.
//
// Call it after the director and its references (playerController, templates) are set up and
// before the scene's first frame; the director's Start then loads the menu through the hooks
// bound here. The windowed runner feeds the canvas pointers and draws it
// (UiLayer); headless runs step it with the scene.

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "game/ui/SelectWeaponCell.h"

namespace lf::platform {
class DesktopPublisher;
}

namespace lf {

class BindingsUI;
class ControlsView;
class Game;
class GameObject;
class IngameView;
class MenuUI;
class MenuVisualEffectController;
class MusicBox;
class OptionsUI;
class PauseCard;
class PublisherOverlay;
class ReconnectPrompt;
class Scene;
class ScreensDriver;
class ShareNotice;
class UIRoot;
class VersusHud;
class VersusLobbyUI;
class VersusResultsUI;

struct ScreensOptions {
    // The desktop's publisher layer whose cards and banner are drawn; null: none drawn.
    platform::DesktopPublisher* publisher = nullptr;
    // Builds the demo fight behind the menu (four stickmen from the director's player template
    // in the first arena template, set off to the side) when the templates exist.
    bool demoFight = true;
    // Synthesises the music tracks for the music box (off in tests: it takes a moment).
    bool music = true;
    // Name and icon of a weapon id for the weapon choice list; unset: from the director's pool.
    std::function<std::optional<WeaponCellItem>(int id)> weaponInfo;
};

struct Screens {
    GameObject* object = nullptr;  // holds every screen component
    UIRoot* root = nullptr;
    MenuUI* menu = nullptr;
    OptionsUI* options = nullptr;
    BindingsUI* bindings = nullptr;
    MenuVisualEffectController* visualEffect = nullptr;
    MusicBox* music = nullptr;
    IngameView* ingame = nullptr;
    ControlsView* controls = nullptr;
    PauseCard* pause = nullptr;
    ReconnectPrompt* reconnect = nullptr;
    ShareNotice* share = nullptr;
    PublisherOverlay* publisher = nullptr;
    ScreensDriver* driver = nullptr;
    VersusLobbyUI* versusLobby = nullptr;
    VersusResultsUI* versusResults = nullptr;
    VersusHud* versusHud = nullptr;
};

Screens BuildScreens(Scene& scene, Game& game, const ScreensOptions& options = {});

}  // namespace lf
