#pragma once
// The layouts of the screens, one builder per screen, shared by BuildScreens. Each makes its
// widgets under `root`, fills the references of its screen component and binds its buttons.
// Internal to content/Screens*.

#include "engine/gui/UIRoot.h"

namespace lf {
class BindingsUI;
class ControlsView;
class Game;
class IngameUI;
class IngameView;
class MenuUI;
class OptionsUI;
class PauseCard;
class PublisherOverlay;
class ReconnectPrompt;
class ScreensDriver;
class ShareNotice;
class VersusHud;
class VersusLobbyUI;
class VersusResultsUI;
class WatchVideoContinue;
}  // namespace lf

namespace lf::screens {

// The dimmer behind screens (the director's blur), first in drawing order.
Widget* BuildBlur(UIRoot& root);
void BuildMenu(UIRoot& root, MenuUI& menu, ScreensDriver& driver);
void BuildSettings(UIRoot& root, OptionsUI& options, ScreensDriver& driver);
// The controls screen, opened from the settings and drawn over them.
void BuildControlsScreen(UIRoot& root, BindingsUI& ui);
void BuildIngame(UIRoot& root, IngameView& view, IngameUI& ui, ControlsView& controls, PauseCard& pause,
                 ScreensDriver& driver);
void BuildRevive(Widget& ingamePanel, IngameView& view, WatchVideoContinue& watch);
void BuildPause(UIRoot& root, PauseCard& pause, ScreensDriver& driver);
void BuildReconnect(UIRoot& root, ReconnectPrompt& prompt, ScreensDriver& driver);
void BuildShareNotice(UIRoot& root, ShareNotice& notice);
void BuildPublisher(UIRoot& root, PublisherOverlay& overlay, ScreensDriver& driver);
// The versus lobby, opened from the menu.
void BuildVersusLobby(UIRoot& root, VersusLobbyUI& ui);
// The display over a versus match.
void BuildVersusHud(UIRoot& root, VersusHud& hud);
// The card at the end of a versus match.
void BuildVersusResults(UIRoot& root, VersusResultsUI& ui);

}  // namespace lf::screens
