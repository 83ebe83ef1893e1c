#pragma once
// Draws the in-game display and the revive offer: each frame it copies the shown state that
// IngameUI and WatchVideoContinue keep (texts, fills, colours, visibility, restarted animations)
// onto the widgets the screen builder made, and builds the weapon choice cells from the list of
// weapon ids. The logic stays in those two components; this only presents it.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "game/ui/SelectWeaponCell.h"

namespace lf {

class Game;
class IngameUI;
class WatchVideoContinue;

class IngameView : public Component {
public:
    Ref<IngameUI> ui;
    Ref<WatchVideoContinue> watch;
    Ref<Game> game;
    // What a weapon id shows in the choice list (name and icon); unset or none: a generic entry.
    std::function<std::optional<WeaponCellItem>(int id)> weaponInfo;

    // --- widgets (set by the screen builder) ---
    WidgetRef<Widget> panel;  // the whole in-game screen
    WidgetRef<Widget> panelPregame, panelInplay, panelPostGame, panelSelectWeapon;
    WidgetRef<Label> lbCLevel;
    WidgetRef<Sprite> sprLevelProgress;
    WidgetRef<Label> lbTime;  // carries the caption's fade (TweenAlpha) and scale (TweenScale)
    std::array<WidgetRef<Widget>, 4> healthRows;
    std::array<WidgetRef<Sprite>, 4> sprHealthBar;
    std::array<WidgetRef<Label>, 4> lbName;
    std::array<WidgetRef<Label>, 3> lbPowerUpCount;  // parent: the power-up button
    WidgetRef<Grid> gridPowerUps;
    WidgetRef<ScrollView> scrView;
    WidgetRef<Grid> grid;
    std::unique_ptr<Widget> cellTemplate;  // children "Icon", "Frame", "Name", "Level" (under "LevelRow")
    WidgetRef<Widget> selectWeaponTweener;
    // The free-weapon offer.
    static constexpr float kChoiceBesideX = -210.0f;     // weapon choice x with the offer beside it
    static constexpr float kFreeWeaponBesideX = 400.0f;  // offer x beside the weapon choice
    static constexpr float kFreeWeaponIconScale = 0.9f;
    WidgetRef<Widget> panelFreeWeapon;
    WidgetRef<Sprite> sprWeapon;
    WidgetRef<Label> lbFreeWeaponName, lbFreeWeaponLevel;
    WidgetRef<Widget> btnTryFreeWeapon, btnFreeWeaponNoThanks;
    // Results.
    WidgetRef<Label> lbMissionLevel, lbMissionKill, lbMissionDamage, lbMissionHeadshot;
    WidgetRef<Label> lbLevelCoin, lbKillCoin, lbDamageCoin, lbHeadShotCoin;
    WidgetRef<Widget> levelRow;  // the level row's group, in gridRows
    WidgetRef<Grid> gridRows;
    WidgetRef<Label> lbWinOrLose, lbTotalCoin, lbCoinVideo, lbGetMulti;
    WidgetRef<Widget> x2CoinButton;
    WidgetRef<Grid> gridBtn;
    WidgetRef<Widget> RateDialog;
    std::vector<WidgetRef<Widget>> tweenItems;  // hosts of the results' entry tweens
    // Revive offer.
    WidgetRef<Widget> revivePanel, nothanksbutton;
    WidgetRef<Sprite> reviveBar;
    WidgetRef<Label> lbTimeCount;

    // Cells now in the choice list, in listing order.
    const std::vector<SelectWeaponCell>& cells() const { return cells_; }

    void LateUpdate() override;
    // Copies everything at once (the builder calls it so the first frame is right).
    void Refresh();

private:
    void RefreshInplay(const IngameUI& u);
    void RefreshSelectList(IngameUI& u);
    void RefreshFreeWeapon(const IngameUI& u);
    void RefreshResults(const IngameUI& u);
    void RefreshRevive();
    void RebuildCells(IngameUI& u);

    std::vector<SelectWeaponCell> cells_;
    std::vector<int> listingShown_;
    std::optional<int> usingShown_;  // the weapon in use the cells' frames show; none after a rebuild
    int timeRestartsSeen_ = 0;
    int selectRestartsSeen_ = 0;
    int freeWeaponRestartsSeen_ = 0;
    int tweenItemsRestartsSeen_ = 0;
    int reviveRestartsSeen_ = 0;
    int resetScrollFrames_ = 0;
};

// Restarts every tween on a widget from its beginning and plays it forward.
void RestartTweens(Widget* host);

}  // namespace lf
