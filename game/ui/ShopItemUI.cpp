// The shop's tabs, details and purchases.
#include "game/ui/ShopItemUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/gui/Tween.h"
#include "game/combat/Weapon.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/FindRewardedVideo.h"
#include "game/ui/RefSetters.h"
#include "game/ui/ShopText.h"

namespace lf {

// Lists one kind of catalogue entry at a time as cells, shows the chosen entry's figures, and
// turns button presses into changes of coins, levels and stock in the saved data. Show rebuilds
// the cells and clicks one of them; the click shows the details through ShowItemData, which
// records the entry in a showing pointer and sets showType. The actions read those fields, so they
// act on the entry last shown. Buying pays first and then runs UnlockProcess; upgrades paid with
// coins or a video both end in ApplyUpgrade.
static_assert(ShopItemUI::kMaxWeaponLevel == PersistenData::kMaxItemLevel, "the shop sells the levels the store holds");
namespace {

void SetFill(const WidgetRef<Sprite>& s, float fraction) {
    if (Sprite* p = s.Get()) p->SetFillAmount(fraction);
}

// A catalogue text (name, description) in the word table's language.
std::string Localized(const std::string& text) { return LangMgr::Instance().getWordOrKey(text); }

void SetIcon(const WidgetRef<Sprite>& s, const std::string& sprite) {
    if (Sprite* p = s.Get()) {
        // The sprite name goes in first, because the pixel-perfect size is that of the picture now
        // set.
        p->SetSpriteName(sprite);
        p->MakePixelPerfect();
    }
}

}  // namespace

// Cells are shared pointers, so one held elsewhere can outlive the list; its back pointer is
// nulled before the list lets go of it.
void ShopItemUI::OnDestroy() {
    // Cells keep a plain pointer back to the shop.
    for (auto& cell : currentListing) cell->shopItemUI = nullptr;
    currentListing.clear();
    selectedCell.reset();
}

RewardedVideo* ShopItemUI::Ads() const { return FindRewardedVideo(scene(), ads); }

// Show returns at once if the weapon tab is already the current one, so the old cells, selection
// and details can still be there. That is why the language check below has to follow it.
void ShopItemUI::ShowShop() {
    GameUI::Show();
    Show(ShopItemType::Weapon);
    // The list is kept between visits; its names follow a language chosen since.
    if (namesCn_ != LangMgr::Instance().isCn) {
        namesCn_ = LangMgr::Instance().isCn;
        for (const auto& cell : currentListing) cell->ShowName();
        // Clicking the selected cell again redraws the detail area, whose name and description
        // were also put in the old language.
        if (selectedCell) selectedCell->ClickItem();
    }
    for (const auto& host : tweeners) {
        Widget* w = host.Get();
        if (!w) continue;
        for (size_t i = 0; i < w->tweenCount(); ++i) {
            // Rewinding before playing makes the entry animations run from the start on each
            // visit, not just the first.
            w->GetTween(i)->ResetToBeginning();
            w->GetTween(i)->PlayForward();
        }
    }
}

// Returns true only if the shop was open and this call closed it; a hidden shop leaves the press
// unused.
bool ShopItemUI::Back() {
    if (!shown()) return false;
    HideShop();
    return true;
}

void ShopItemUI::HideShop() {
    GameUI::Hide();
    // The short-of-coins banner belongs to the shop.
    if (bannerShown_) {
        bannerShown_ = false;
        if (AdsManagerInfo* bridge = AdsManagerInfo::Instance) bridge->HideBanner([] {});
    }
    if (Game* g = game.Get()) g->LoadMenu(false);
}

void ShopItemUI::SetTab(const WidgetRef<Sprite>& tab, float width, const char* sprite) {
    if (Sprite* s = tab.Get()) {
        s->SetWidth(width);
        s->SetSpriteName(sprite);
    }
}

// Rebuilds the list for another kind and selects an entry. Since showType starts as Outfit, the
// first ShowShop passes the early return and builds the weapon list.
void ShopItemUI::Show(ShopItemType type) {
    if (type == showType) return;
    // The old tab gets its plain look while sprShowing still points to it; the switch below then
    // moves sprShowing to the new one.
    SetTab(sprShowing, kTabWidth, "bt_select");
    showType = type;
    if (type == ShopItemType::SpecialBundle) {
        // No bundles in the catalogue: the list, the selection and the highlighted tab stay.
        SetTab(sprShowing, kCurrentTabWidth, "bt");
        // showType is now SpecialBundle, so BuyWithCoin does nothing until a cell is clicked or
        // another tab is opened. Pressing the highlighted tab again also rebuilds its list, as the
        // types now differ.
        return;
    }
    Storage* storage = Storage::instance();
    Grid* g = grid.Get();
    Widget* templ = cellTemplate.Get();
    clearGrid();
    // The entry's pointer type picks the SetItem overload, so one lambda serves all three
    // catalogues. Without a grid or template no cell is made and the listing stays empty.
    auto addCell = [&](auto* entry) {
        if (!g || !templ) return;
        Widget* clone = g->AddChild(templ->Clone());
        // The template is inactive, so its clone has to be switched on.
        clone->SetActive(true);
        auto cell = ShopItemCell::Attach(clone);
        cell->SetItem(this, entry);
        currentListing.push_back(std::move(cell));
    };
    switch (type) {
        case ShopItemType::Outfit:
            sprShowing = sprButtonOutfit;
            if (storage)
                for (const OutfitData& o : storage->outfits) addCell(&o);
            break;
        case ShopItemType::Weapon:
            sprShowing = sprButtonWeapons;
            if (storage)
                for (Weapon* w : storage->weapons) addCell(w);
            break;
        case ShopItemType::PowerUp:
            sprShowing = sprButtonPowerUps;
            if (storage)
                for (const PowerUp& p : storage->powerUps) addCell(&p);
            break;
        case ShopItemType::SpecialBundle: break;
    }
    SetTab(sprShowing, kCurrentTabWidth, "bt");
    if (!currentListing.empty()) {
        size_t pick = 0;
        if (type == ShopItemType::Outfit) {
            // The outfit worn is the one the player most likely came to look at.
            const int worn = PersistenData::Of(*this).UsingOutfit();
            for (size_t i = 0; i < currentListing.size(); ++i)
                if (currentListing[i]->outfitData && currentListing[i]->outfitData->id == worn) pick = i;
        }
        // The pick goes through the same path as a player's click, so the details and the
        // selection frame stay in step. If no outfit matches the worn id, pick stays 0 and the
        // first entry is chosen.
        currentListing[pick]->ClickItem();
    }
    resetPosition();
    // Again once the new cells have been through a frame (their sizes settle there).
    Invoke([this] { resetPosition(); }, kResetDelay);
}

// Children are destroyed from the last to the first, so a child leaving the grid at once would not
// shift those still to come. The i-- > 0 form also ends correctly for an empty grid.
void ShopItemUI::clearGrid() {
    if (Grid* g = grid.Get())
        for (size_t i = g->childCount(); i-- > 0;) g->GetChild(i)->Destroy();
    for (auto& cell : currentListing) cell->shopItemUI = nullptr;
    currentListing.clear();
    selectedCell.reset();
}

// The grid places its children before the scroll view resets, so the view works from the new
// layout.
void ShopItemUI::resetPosition() {
    if (Grid* g = grid.Get()) g->Reposition();
    if (ScrollView* s = scrollView.Get()) s->ResetPosition();
}

// Unframes the previous cell unless it is the same one, then frames the new one. A null cell just
// clears the selection.
void ShopItemUI::Select(const std::shared_ptr<ShopItemCell>& cell) {
    if (selectedCell && selectedCell != cell) selectedCell->Show(false);
    selectedCell = cell;
    if (cell) cell->Show(true);
}

void ShopItemUI::ShowGroup(ShopItemType type) {
    // The type is set along with the visible group, so BuyWithCoin and UnlockProcess work on the
    // kind of entry on screen, even after the bundle tab was pressed.
    showType = type;
    SetActive(groupWeapon, type == ShopItemType::Weapon);
    SetActive(groupPowerUp, type == ShopItemType::PowerUp);
    SetActive(groupOutfit, type == ShopItemType::Outfit);
}

// Builds the caption with inline colour tags. For a base of 30, an upgrade of 5 and level 2 it
// gives "[FFFFFFFF]30[-] [FFEA00FF]+10[-]"; at level 0 the second part is left out.
std::string ShopItemUI::AmmoText(int baseAmmo, int upgradeAmmo, int level) {
    std::string text = fmt::format("[FFFFFFFF]{}[-]", baseAmmo);
    if (level >= 1) text += fmt::format(" [FFEA00FF]+{}[-]", upgradeAmmo * level);
    return text;
}

void ShopItemUI::ShowItemData(Weapon* weapon) {
    if (!weapon) return;
    // A negative level means not owned, 0 is owned without upgrades. L keeps that difference for
    // the buttons, while statLevel is used for the figures.
    const int L = PersistenData::Of(*this).GetWeaponLevel(weapon->id);
    const int statLevel = std::max(L, 0);  // a weapon not owned shows its level-0 figures
    ShowGroup(ShopItemType::Weapon);
    // Sets the level on the shared catalogue object itself. It has to come before the bars and
    // PriceUpgrade, which are read from that object below.
    weapon->SetLevel(statLevel);
    showingWeapon = weapon;
    SetText(lbName, Localized(weapon->itemName));
    SetIcon(weaponspricon, weapon->sprName);

    // Each pair of bars shows the base value and the value at this level, scaled to a fill of 0 to
    // 1: damage 40 fills 0.4 of the bar. For the rate of fire a shorter cooldown gives a longer
    // bar, so 0.2 fills 0.8.
    SetFill(sprDamage, weapon->WeaponBaseDamage() / 100.0f);
    SetFill(sprDamageUpgr, weapon->WeaponDamage() / 100.0f);
    SetFill(sprROF, 1.0f - weapon->WeaponBaseShootCooldown());
    SetFill(sprROFUpg, 1.0f - weapon->WeaponShootCooldown());
    SetFill(sprRecoil, weapon->WeaponBaseRecoilForce() / 500.0f);
    SetFill(sprRecoilUpg, weapon->WeaponRecoilForce() / 500.0f);
    // Lower recoil is better, so the upgraded bar is the shorter one and must lie on top.
    Sprite* base = sprRecoil.Get();
    Sprite* upgraded = sprRecoilUpg.Get();
    const Color orange = Rgba8(255, 146, 40, 255);
    if (upgraded) upgraded->SetColor(orange);
    if (base) base->SetColor(statLevel != 0 ? Rgba8(255, 0, 0, 113) : orange);
    // Sibling indices can be compared only under one parent. With base at 5 and upgraded at 4, an
    // upgraded weapon puts base at 4 and upgraded at 5; at level 0 the base bar goes on top
    // instead.
    if (base && upgraded && base->parent() == upgraded->parent()) {
        const int low = std::min(base->siblingIndex(), upgraded->siblingIndex());
        Sprite* below = statLevel != 0 ? base : upgraded;
        Sprite* above = statLevel != 0 ? upgraded : base;
        below->SetSiblingIndex(low);
        above->SetSiblingIndex(low + 1);
    }

    SetText(lbAmmoCount, AmmoText(weapon->baseAmmo, weapon->upgradeAmmo, statLevel));
    SetText(lbUpgradePrice, fmt::format("{}", weapon->PriceUpgrade()));
    ShowPrices(weapon->priceCoin);
    SetActive(btnUse, false);
    // L is -1 for a weapon not owned and passes this test too; UpgradeWeapon refuses that case
    // itself.
    SetActive(btnUpgrade, L < kMaxWeaponLevel);
    // The button switches between its coin look and video look by child index, so the order of the
    // first two children matters. With fewer than two it is left alone.
    if (Widget* up = btnUpgrade.Get(); up && up->childCount() >= 2) {
        const bool video = IsVideoUpgradeLevel(L);
        up->GetChild(0)->SetActive(!video);
        up->GetChild(1)->SetActive(video);
    }
    // Levels are stored from 0 but shown from 1, so stored level 19 reads "20".
    SetText(lbLevel, L >= 0 ? fmt::format("{}", L + 1) : LangMgr::Instance().getWord("Not Unlocked"));
    CheckShowItemUnlocked(L >= 0);
}

void ShopItemUI::ShowItemData(const PowerUp* powerUp) {
    if (!powerUp) return;
    ShowGroup(ShopItemType::PowerUp);
    showingPowerUp = powerUp;
    SetText(lbName, Localized(powerUp->itemName));
    SetIcon(boosterspricon, powerUp->sprName);
    SetText(lbDesc, Localized(powerUp->desc));
    ShowNumberPowerUp();
    ShowPrices(powerUp->price);
}

// Health and speed bars start at a quarter, so an outfit without a bonus still shows some fill. An
// hpModifier of 50 gives 50 / 250 + 0.25 = 0.45, and a speedModifier of 5 gives the same.
void ShopItemUI::ShowItemData(const OutfitData* outfit) {
    if (!outfit) return;
    ShowGroup(ShopItemType::Outfit);
    showingOutfit = outfit;
    SetText(lbName, Localized(outfit->name));
    SetIcon(outfitspricon, outfit->spriteName);
    if (Sprite* icon = outfitspricon.Get()) icon->SetLocalScale(0.9f);
    SetFill(sprHealth, static_cast<float>(outfit->hpModifier) / 250.0f + 0.25f);
    SetFill(sprSpeed, static_cast<float>(outfit->speedModifier) / 25.0f + 0.25f);
    ShowPrices(outfit->price);
    SetActive(btnUse, true);
    SetActive(btnUpgrade, false);
    CheckShowItemUnlocked(PersistenData::Of(*this).GetOutfitLevel(outfit->id) >= 0);
    CheckOutfit();
}

// A price of 0 hides the coin button, and the grid is laid out again for the buttons that remain.
void ShopItemUI::ShowPrices(int coin) {
    SetActive(buttonCoin, coin > 0);
    SetText(lbCoin, fmt::format("{}", coin));
    if (Grid* g = gridBuy.Get()) g->Reposition();
}

// Refreshes all cells as well as the two groups, since a purchase or a change of outfit can alter
// the look of cells other than the one shown.
void ShopItemUI::CheckShowItemUnlocked(bool unlocked) {
    for (auto& cell : currentListing) cell->UpdateShowItem();
    SetActive(groupNotUnlocked, !unlocked);
    SetActive(groupUnlocked, unlocked);
}

void ShopItemUI::ShowNumberPowerUp() {
    // Power-ups can always be bought again.
    SetActive(groupNotUnlocked, true);
    SetActive(groupUnlocked, false);
    // The stock the next fight will use, which every purchase feeds.
    SetText(lbAmount, fmt::format("x{}", showingPowerUp ? showingPowerUp->Stock(scene().prefs()) : 0));
}

// Compares the shown outfit with the saved one in use, so it has to run again after
// SetUsingOutfit, as EquipOutfit does.
void ShopItemUI::CheckOutfit() {
    Label* l = lbEquip.Get();
    if (!l || !showingOutfit) return;
    if (showingOutfit->id == PersistenData::Of(*this).UsingOutfit()) {
        l->SetText("Equiping");
        l->SetColor(Rgba8(171, 255, 69, 255));
    } else {
        l->SetText(ShopText(ShopWord::Equip));  // the word table has no "Equip"
        l->SetColor(Color(1.0f));
    }
}

void ShopItemUI::ShortOfCoins(int price) {
    Logf("Not enough coins: {} needed, {} owned", price, PersistenData::Of(*this).Coin());
    if (AdsManagerInfo* bridge = AdsManagerInfo::Instance) {
        bridge->ShowBanner([] {});
        // Remembered so that HideShop takes the banner down again; without a bridge the flag stays
        // false.
        bannerShown_ = true;
    }
}

// All refusals come before the payment: no entry, already owned, or no coin price. UnlockProcess
// can then rely on the entry being there once the coins are gone.
void ShopItemUI::BuyWithCoin() {
    int price = 0;
    switch (showType) {
        case ShopItemType::Weapon:
            // An owned weapon is never bought again: that would reset its upgrades.
            if (!showingWeapon || PersistenData::Of(*this).GetWeaponLevel(showingWeapon->id) >= 0) return;
            price = showingWeapon->priceCoin;
            break;
        case ShopItemType::PowerUp:
            if (!showingPowerUp) return;
            price = showingPowerUp->price;
            break;
        case ShopItemType::Outfit:
            if (!showingOutfit || PersistenData::Of(*this).GetOutfitLevel(showingOutfit->id) >= 0) return;
            price = showingOutfit->price;
            break;
        case ShopItemType::SpecialBundle: return;
    }
    // An entry without a coin price is not sold for coins (its buy button is hidden).
    if (price <= 0) return;
    if (PersistenData::Of(*this).Coin() >= price) {
        PersistenData::Of(*this).AddCoin(-price);
        Logf("Bought for {} coins", price);
        UnlockProcess();
    } else {
        ShortOfCoins(price);
    }
}

// Hands over the shown entry without looking at coins or ownership; BuyWithCoin checks both
// beforehand. Level 0 marks a weapon or outfit as owned.
void ShopItemUI::UnlockProcess() {
    switch (showType) {
        case ShopItemType::Weapon:
            if (!showingWeapon) return;
            PersistenData::Of(*this).SetWeaponLevel(showingWeapon->id, 0);
            CheckShowItemUnlocked(true);
            ShowItemData(showingWeapon);
            break;
        case ShopItemType::PowerUp:
            if (!showingPowerUp) return;
            // Two separate counters grow by one here; the label shows the stock, not the amount.
            showingPowerUp->AddAmount(scene().prefs(), 1);
            showingPowerUp->AddStock(scene().prefs(), 1);
            ShowNumberPowerUp();
            break;
        case ShopItemType::Outfit:
            if (!showingOutfit) return;
            // Ownership is saved first, because both ShowItemData and EquipOutfit read it back.
            PersistenData::Of(*this).SetOutfitLevel(showingOutfit->id, 0);
            CheckShowItemUnlocked(true);
            ShowItemData(showingOutfit);
            EquipOutfit();  // a bought outfit is worn at once
            break;
        case ShopItemType::SpecialBundle: break;
    }
}

void ShopItemUI::UpgradeWeapon() {
    if (showType != ShopItemType::Weapon || !showingWeapon) return;
    const int L = PersistenData::Of(*this).GetWeaponLevel(showingWeapon->id);
    if (L < 0 || L >= kMaxWeaponLevel) return;
    // PriceUpgrade depends on the level set on the weapon, so the saved level is applied before
    // the price is compared with the coins.
    showingWeapon->SetLevel(L);
    if (!IsVideoUpgradeLevel(L)) {
        if (PersistenData::Of(*this).Coin() >= showingWeapon->PriceUpgrade()) ProccessUpgradeWeapon();
        else ShortOfCoins(showingWeapon->PriceUpgrade());
        return;
    }
    RewardedVideo* video = Ads();
    if (!video) return;
    // The video stands in for the coins. The weapon and level are fixed now: the answer comes
    // later, when another entry may be shown.
    const int id = showingWeapon->id;
    auto done = std::make_shared<CallbackList>();
    const Ref<ShopItemUI> self = MakeRef(this);
    // The callback can run after the shop is gone. It holds its own copy of the store handle, so
    // the upgrade is still saved then; with the shop alive, UpgradeFrom also redraws the details.
    // The price is 0 because the video was the payment.
    done->Add([self, saved = PersistenData::Of(*this), id, L] {
        if (ShopItemUI* shop = self.Get()) shop->UpgradeFrom(id, L, 0);
        else ApplyUpgrade(saved, id, L, 0);
    });
    video->ShowRewarded(done, nullptr);
}

// Pays in coins for the current level. A weapon not owned gets its level-0 price here, but
// ApplyUpgrade then refuses the negative fromLevel.
void ShopItemUI::ProccessUpgradeWeapon() {
    if (!showingWeapon) return;
    const int L = PersistenData::Of(*this).GetWeaponLevel(showingWeapon->id);
    showingWeapon->SetLevel(std::max(L, 0));
    UpgradeFrom(showingWeapon->id, L, showingWeapon->PriceUpgrade());
}

// Does not compare the price with the coins owned; UpgradeWeapon does that first. If a video was
// started at level 4 and the weapon has since reached 5, the call returns false, so a repeated
// answer cannot upgrade twice.
bool ShopItemUI::ApplyUpgrade(const PersistenData& saved, int id, int fromLevel, int price) {
    // A stale answer (the level moved on meanwhile) upgrades nothing.
    if (saved.GetWeaponLevel(id) != fromLevel || fromLevel < 0 || fromLevel >= kMaxWeaponLevel) return false;
    if (price > 0) saved.AddCoin(-price);
    saved.SetWeaponLevel(id, fromLevel + 1);
    Logf("Weapon {} upgraded to level {}", id, fromLevel + 1);
    return true;
}

void ShopItemUI::UpgradeFrom(int id, int fromLevel, int price) {
    if (!ApplyUpgrade(PersistenData::Of(*this), id, fromLevel, price)) return;
    // Redraws only if this weapon is still on screen, so a late video answer does not replace
    // another entry's details.
    if (showType == ShopItemType::Weapon && showingWeapon && showingWeapon->id == id) ShowItemData(showingWeapon);
}

void ShopItemUI::EquipOutfit() {
    if (!showingOutfit) return;
    // Only an owned outfit can be worn (the button sits with the owned entries).
    if (PersistenData::Of(*this).GetOutfitLevel(showingOutfit->id) < 0) return;
    // The button works as a toggle: pressing it on worn outfit 3 goes back to outfit 0. Outfit 0
    // cannot be taken off, as there is nothing to fall back to.
    if (showingOutfit->id == PersistenData::Of(*this).UsingOutfit() && showingOutfit->id != 0) PersistenData::Of(*this).SetUsingOutfit(0);
    else PersistenData::Of(*this).SetUsingOutfit(showingOutfit->id);
    CheckOutfit();
    CheckShowItemUnlocked(true);
}

void ShopItemUI::WatchVideoGet250Coins() {
    Log("Watch video to get 250 coins");
    RewardedVideo* video = Ads();
    if (!video) return;
    auto done = std::make_shared<CallbackList>();
    // The callback captures the store and not the shop, so the coins are credited even if the shop
    // is destroyed before the video ends.
    done->Add([saved = PersistenData::Of(*this)] { saved.AddCoin(kVideoCoins); });
    video->ShowRewarded(done, nullptr);
}

}  // namespace lf
