#pragma once
// The shop: a tab per kind of item (outfits, weapons, power-ups) listing every catalogue entry as
// a cell, and a detail area for the selected entry with its statistics and its actions: buy with
// coins, upgrade a weapon (coins, or a rewarded video at levels 4, 9 and 14), wear an outfit. A
// separate button gives kVideoCoins for a watched rewarded video. Every purchase, upgrade and
// equip is saved at once.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "game/progress/OutfitData.h"
#include "game/progress/PowerUp.h"
#include "game/progress/ShopItemType.h"
#include "game/ui/GameUI.h"
#include "game/ui/ShopItemCell.h"

namespace lf {

class Game;

class PersistenData;
class RewardedVideo;
class Weapon;

class ShopItemUI : public GameUI {
public:
    Ref<Game> game;  // the director: closing the shop brings its menu back
    static constexpr int kVideoCoins = 250;
    // The highest level the shop upgrades a weapon to (shown as kMaxWeaponLevel + 1).
    static constexpr int kMaxWeaponLevel = 19;
    // Every tab is as wide as the others, the current one too (its sprite marks it): a wider
    // current tab crowded its neighbours and stuck out of the card.
    static constexpr float kTabWidth = 210.0f;
    static constexpr float kCurrentTabWidth = kTabWidth;
    static constexpr float kResetDelay = 0.02f;  // s from a tab switch to the grid's re-layout

    // Levels whose next upgrade takes a watched video instead of coins.
    static bool IsVideoUpgradeLevel(int level) { return level == 4 || level == 9 || level == 14; }

    WidgetRef<Grid> grid;
    WidgetRef<ScrollView> scrollView;
    WidgetRef<Widget> cellTemplate;  // inactive; cloned under the grid for each entry
    std::vector<std::shared_ptr<ShopItemCell>> currentListing;
    WidgetRef<Sprite> sprShowing;
    WidgetRef<Sprite> sprButtonOutfit, sprButtonWeapons, sprButtonPowerUps;
    WidgetRef<Label> lbName;
    WidgetRef<Label> lbCoin;
    WidgetRef<Grid> gridBuy;
    WidgetRef<Widget> groupWeapon, groupPowerUp, groupOutfit;
    WidgetRef<Widget> buttonCoin;
    WidgetRef<Widget> btnUpgrade;  // child 0: coin look, child 1: video look
    WidgetRef<Widget> btnUse;
    WidgetRef<Widget> groupNotUnlocked, groupUnlocked;
    std::vector<WidgetRef<Widget>> tweeners;  // hosts of the entry animations
    ShopItemType showType = ShopItemType::Outfit;
    Weapon* showingWeapon = nullptr;
    const PowerUp* showingPowerUp = nullptr;
    const OutfitData* showingOutfit = nullptr;
    std::shared_ptr<ShopItemCell> selectedCell;
    // Weapon detail.
    WidgetRef<Sprite> weaponspricon, sprDamage, sprDamageUpgr, sprROF, sprROFUpg, sprRecoil, sprRecoilUpg;
    WidgetRef<Label> lbAmmoCount, lbUpgradePrice, lbLevel;
    // Power-up detail.
    WidgetRef<Sprite> boosterspricon;
    WidgetRef<Label> lbAmount, lbDesc;
    // Outfit detail.
    WidgetRef<Sprite> outfitspricon, sprHealth, sprSpeed;
    WidgetRef<Label> lbEquip;
    // The rewarded-video service; unset: the director's, else the scene's ad service.
    RewardedVideo* ads = nullptr;

    void OnDestroy() override;

    void ShowShop();
    void HideShop();
    // Back closes the shop (as its close button does).
    bool Back() override;
    void ShowOutfit() { Show(ShopItemType::Outfit); }
    void ShowWeapons() { Show(ShopItemType::Weapon); }
    void ShowPowerUps() { Show(ShopItemType::PowerUp); }
    void ShowSpecialPacks() { Show(ShopItemType::SpecialBundle); }
    void Show(ShopItemType type);
    using GameUI::Show;
    void ShowItemData(Weapon* weapon);
    void ShowItemData(const PowerUp* powerUp);
    void ShowItemData(const OutfitData* outfit);

    void BuyWithCoin();
    void UpgradeWeapon();
    void EquipOutfit();
    void WatchVideoGet250Coins();

    void clearGrid();
    void resetPosition();
    void ShowPrices(int coin);
    void CheckShowItemUnlocked(bool unlocked);
    void ShowNumberPowerUp();
    void CheckOutfit();
    void UnlockProcess();
    void ProccessUpgradeWeapon();

    // The ammunition caption of a weapon at `level`: white base, yellow bonus from level 1.
    static std::string AmmoText(int baseAmmo, int upgradeAmmo, int level);
    // Called by a cell when it is clicked (after it showed its details).
    void Select(const std::shared_ptr<ShopItemCell>& cell);

private:
    RewardedVideo* Ads() const;
    void ShortOfCoins(int price);
    void SetTab(const WidgetRef<Sprite>& tab, float width, const char* sprite);
    void ShowGroup(ShopItemType type);
    // Upgrades weapon `id` from `fromLevel` by one, paying `price` coins (0 after a video).
    void UpgradeFrom(int id, int fromLevel, int price);
    // The saved part of an upgrade; false (nothing changed) when the level is no longer fromLevel.
    static bool ApplyUpgrade(const PersistenData& saved, int id, int fromLevel, int price);
    bool bannerShown_ = false;
    bool namesCn_ = true;  // the language the list's names were last shown in  // the short-of-coins banner was asked for since the shop opened
};

}  // namespace lf
