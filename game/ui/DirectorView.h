#pragma once
// The screens' side of the director: subscribes to what the director publishes and drives the
// in-game display (captions, progress, seat colours and names, power-up counts, the pre-level,
// in-play and results panels), the revive offer's panel and the menu side (main menu, its
// background scene, the coin counter, the backpack, the blur). The director knows none of
// these; a scene without this view (a test of the round rules, a headless fight with no screens)
// runs the same fight.
//
// Menu-side screens that are built later (the menu, the shop) bind their part through
// `menuSide`; an unbound hook does nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/Game.h"

namespace lf {

class IngameUI;
class WatchVideoContinue;

class DirectorView : public Component {
public:
    // What the view asks of the menu side; each hook may be left empty.
    struct MenuSide {
        std::function<void(bool start)> showMenu;    // MenuUI.Show + MenuVisualEffectController.Show(start)
        std::function<void()> hideMenu;              // MenuUI.Hide + MenuVisualEffectController.Hide
        std::function<void(bool show)> showBlur;     // camera blur on or off
        std::function<void(bool show)> showCoinTopRight;  // ShopCoinUI.ShowCoinTopRight
        std::function<void(const std::vector<int>& ids)> setBackPack;  // backPackWeapons + SetBackPackButtons
        std::function<void(const std::string& text)> setMenuLevelCaption;  // lbLevelOutMenu
        std::function<void(bool start)> showMenuButtons;  // ShowBtns(start): coin, buttons, play button
    };

    Ref<IngameUI> ingame;
    Ref<WatchVideoContinue> revive;
    MenuSide menuSide;

    // Starts listening to `director` (once; a second call moves the view to that director).
    void Watch(Game& director);
    Game* director() const { return game_.Get(); }

    // The view of a director (on the director's object), or null.
    static DirectorView* Of(Game& director);
    // That view, made and watching the director when it has none yet.
    static DirectorView& For(Game& director);

    void OnDestroy() override;

private:
    void Unwatch();
    IngameUI* Ingame() const;
    void OnMenuShown(bool start);
    void OnSeatFilled(int seat, const Color& color);
    void OnCaption(std::string_view key, float duration, bool translate);
    void OnReviveOffer(std::shared_ptr<CallbackList> onDone, std::shared_ptr<CallbackList> onFail);
    void HideRevive();

    Ref<Game> game_;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace lf
