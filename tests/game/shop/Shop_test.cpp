// The shop: tabs and their lists, prices and balances, purchases that cannot be afforded,
// upgrades up to the top level with the video levels, wearing outfits, the coins for a video.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Math.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/DesktopPublisher.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/Const.h"
#include "tests/game/shop/ShopFixture.h"

namespace lf::test {
namespace {

// Works the shop screen with the fixture's catalogue, partly by clicks on the canvas and partly by
// calling its methods directly, which also reaches refusals behind hidden buttons. A test sets
// levels and coins in the saved data, selects an entry, then buys, upgrades or wears it and checks
// the saved data and the widgets. The selection must come first, because BuyWithCoin,
// UpgradeWeapon and EquipOutfit take no argument and act on the entry shown. In the saved levels
// -1 means not owned and 0 is the first owned level. Rewarded videos answer in later frames, so
// their effects need a Run.
class ShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        reward->Close();  // the first start offers the daily reward over the menu
        scene.StepFixed();
    }
    // The index is a place in the list of the open tab, so the same number means another entry
    // after a tab switch.
    ShopItemCell& Cell(size_t i) { return *shop->currentListing.at(i); }
    std::string Text(const WidgetRef<Label>& l) const { return l ? l->text() : "<none>"; }
    bool Shown(const WidgetRef<Widget>& w) const { return Visible(w.Get()); }
    template <class T>
    bool Shown(const WidgetRef<T>& w) const { return Visible(w.Get()); }
    // The id doubles as the cell index, which holds because the fixture's weapons have ids 0, 1
    // and 2 in list order. Call it after changing the saved levels, so that the detail shown is
    // drawn from them.
    void ShowWeapon(int id) {
        shop->ShowShop();
        Cell(static_cast<size_t>(id)).ClickItem();
    }
};

TEST_F(ShopTest, OpeningShowsTheWeaponsSelectsTheFirstAndASecondOpeningKeepsListAndSelection) {
    Click("BtnShop");
    ASSERT_TRUE(Visible("PanelShopItem"));
    EXPECT_FALSE(Visible("BtnPlay")) << "the menu is covered";
    ASSERT_EQ(shop->currentListing.size(), 3u);
    EXPECT_EQ(shop->showType, ShopItemType::Weapon);
    EXPECT_EQ(shop->showingWeapon, storage->weapons[0]);
    EXPECT_EQ(Cell(0).sprNen->spriteName(), "khung_nho_chon");
    EXPECT_EQ(Cell(1).sprNen->spriteName(), "khung_nho");
    EXPECT_EQ(Text(Cell(1).lbName), "Shotgun");
    EXPECT_TRUE(Shown(shop->groupWeapon));
    EXPECT_FALSE(Shown(shop->groupOutfit));
    EXPECT_FALSE(Shown(shop->groupPowerUp));
    EXPECT_EQ(shop->sprButtonWeapons->size().x, ShopItemUI::kCurrentTabWidth);
    EXPECT_EQ(shop->sprButtonWeapons->spriteName(), "bt");
    EXPECT_EQ(Cell(1).sprIcon->color(), ShopItemCell::SilhouetteColor()) << "not owned: a silhouette";

    Click(Cell(2).root.Get());
    EXPECT_EQ(shop->showingWeapon, storage->weapons[2]);
    EXPECT_EQ(Cell(2).sprNen->spriteName(), "khung_nho_chon");
    EXPECT_EQ(Cell(0).sprNen->spriteName(), "khung_nho");

    // Comparing the address shows that the very same cell object is kept. Weapon 2 is left
    // selected because a fresh opening would start on weapon 0 and give itself away.
    const ShopItemCell* before = &Cell(0);
    Click("BtnCloseShop");
    EXPECT_FALSE(Visible("PanelShopItem"));
    EXPECT_TRUE(Visible("BtnPlay")) << "closing returns to the menu";
    Click("BtnShop");
    EXPECT_EQ(&Cell(0), before) << "the list is not rebuilt";
    EXPECT_EQ(shop->showingWeapon, storage->weapons[2]) << "nor re-selected";
}

TEST_F(ShopTest, TabsSwitchListsAndTheSpecialTabLeavesListSelectionAndHighlight) {
    saved.SetOutfitLevel(3, 0);
    saved.SetUsingOutfit(3);
    shop->ShowShop();
    Click("TabOutfits");
    ASSERT_EQ(shop->currentListing.size(), storage->outfits.size());
    EXPECT_EQ(shop->showingOutfit->id, 3) << "the outfit worn is selected";
    EXPECT_EQ(shop->sprButtonOutfit->size().x, ShopItemUI::kCurrentTabWidth);
    EXPECT_EQ(shop->sprButtonWeapons->size().x, ShopItemUI::kTabWidth);
    EXPECT_EQ(shop->sprButtonWeapons->spriteName(), "bt_select");
    EXPECT_EQ(Cell(3).lbName->color(), Rgba8(255, 234, 0)) << "worn: yellow name";
    EXPECT_EQ(Cell(1).lbName->color(), Color(1.0f));

    Click("TabPowerUps");
    ASSERT_EQ(shop->currentListing.size(), 3u);
    EXPECT_TRUE(Shown(shop->groupPowerUp));
    EXPECT_TRUE(Shown(shop->groupNotUnlocked)) << "power-ups can always be bought";
    const ShopItemCell* first = &Cell(0);
    shop->ShowSpecialPacks();
    EXPECT_EQ(shop->showType, ShopItemType::SpecialBundle);
    EXPECT_EQ(&Cell(0), first);
    EXPECT_EQ(shop->selectedCell.get(), first);
    EXPECT_EQ(shop->sprButtonPowerUps->size().x, ShopItemUI::kCurrentTabWidth);
    shop->ShowWeapons();
    EXPECT_EQ(shop->currentListing.size(), 3u);
    EXPECT_EQ(shop->showingWeapon, storage->weapons[0]);
}

TEST_F(ShopTest, BuyingWeaponsChargesThePriceOnlyWhenAffordableAndNeverTwice) {
    struct Case {
        int id, coins;
        bool bought;
        int coinsAfter;
    };
    const Case cases[] = {
        {1, 1500, true, 500},   // enough
        {1, 1000, true, 0},     // exactly enough
        {1, 999, false, 999},   // one short
        {0, 5000, false, 5000}, // not sold for coins
    };
    for (const Case& c : cases) {
        // Each case starts again from not owned, or the purchase in the first would block the
        // second.
        saved.SetWeaponLevel(c.id, -1);
        saved.SetCoin(c.coins);
        ShowWeapon(c.id);
        EXPECT_EQ(Shown(shop->buttonCoin), c.id != 0) << "no coin price, no buy button";
        // Called directly because weapon 0 has no buy button. Its price of 0 means not for sale,
        // so BuyWithCoin must refuse it instead of giving it away free.
        shop->BuyWithCoin();
        EXPECT_EQ(saved.Coin(), c.coinsAfter) << c.id << " " << c.coins;
        EXPECT_EQ(saved.GetWeaponLevel(c.id), c.bought ? 0 : -1);
        EXPECT_EQ(Shown(shop->groupUnlocked), c.bought);
        // Saved levels count from 0 and the label from 1, so a new weapon at level 0 shows as 1.
        EXPECT_EQ(Text(shop->lbLevel), c.bought ? "1" : "Not Unlocked");
        EXPECT_EQ(Cell(static_cast<size_t>(c.id)).sprIcon->color() == Color(1.0f), c.bought);
    }
    // An owned, upgraded weapon is not bought again (that would reset its level).
    saved.SetWeaponLevel(2, 3);
    saved.SetCoin(5000);
    ShowWeapon(2);
    shop->BuyWithCoin();
    EXPECT_EQ(saved.GetWeaponLevel(2), 3);
    EXPECT_EQ(saved.Coin(), 5000);
}

TEST_F(ShopTest, TheShortOfCoinsBannerGoesWhenThePlayerLeavesTheShop) {
    platform::DesktopPublisher native;
    GameObject* bridge = scene.CreateObject("Bridge");
    bridge->AddComponent<AdsManagerInfo>(&native);
    int hides = 0;
    // The event is static and outlives this test, while the handler writes to a local by
    // reference, so it has to be removed before the test returns. The comparison adds 1 for a hide
    // command and 0 otherwise.
    const auto id = AdsManagerInfo::OnCommandSent.Add([&](int cmd) { hides += cmd == Const::CMD_HIDE_BANNER; });
    scene.StepFixed();
    Click("BtnShop");
    Click("BtnCloseShop");
    EXPECT_EQ(hides, 0) << "no banner, nothing to hide (a hide would drop a pending video's action)";
    reward->Close();  // offered again with the menu

    saved.SetCoin(10);
    Click("BtnShop");
    Click(Cell(1).root.Get());
    Click("BtnBuyCoin");
    EXPECT_TRUE(native.View().bannerVisible) << "short of coins";
    Click("BtnCloseShop");
    EXPECT_FALSE(native.View().bannerVisible);
    EXPECT_EQ(hides, 1);
    reward->Close();
    Click("BtnShop");
    Click("BtnCloseShop");
    EXPECT_EQ(hides, 1) << "hidden once";
    AdsManagerInfo::OnCommandSent.Remove(id);
    // The bridge was given a pointer to native, a local that is gone before TearDown clears the
    // scene, so the bridge must be destroyed first.
    scene.Destroy(bridge);
    scene.StepFixed();
}

TEST_F(ShopTest, NamesAndDescriptionsFollowTheLanguageAlsoInTheListKeptBetweenVisits) {
    Click("BtnShop");
    EXPECT_EQ(Text(Cell(1).lbName), "Shotgun");
    // The first visit filled the list in English. As the list is kept, the next opening has to
    // write its names anew, or the cells would stay English after the switch.
    Click("BtnCloseShop");
    reward->Close();
    Click("BtnSettings");
    Click("BtnLanguage");  // English -> Chinese
    ASSERT_TRUE(LangMgr::Instance().isCn);
    Click("BtnClose");
    reward->Close();
    scene.StepFixed();

    Click("BtnShop");
    EXPECT_EQ(Text(Cell(0).lbName), "手枪");
    EXPECT_EQ(Text(Cell(1).lbName), "霰弹枪");
    EXPECT_EQ(Text(Cell(2).lbName), "Laser") << "a name the word table lacks stays as the catalogue has it";
    EXPECT_EQ(Text(shop->lbName), "手枪") << "the selected entry's detail too";
    EXPECT_EQ(FindAs<Label>("ShopTitle")->displayText(), "商店");
    Click("TabPowerUps");
    EXPECT_EQ(Text(Cell(0).lbName), "治疗");
    EXPECT_EQ(Text(shop->lbDesc), "立即恢复全部生命值。");
    Click("TabOutfits");
    EXPECT_EQ(Text(Cell(1).lbName), "恐龙");
    Click(Cell(1).root.Get());
    EXPECT_EQ(Text(shop->lbEquip), "穿上");
    Click(Cell(0).root.Get());
    EXPECT_EQ(shop->lbEquip->displayText(), "装备") << "worn";
}

// A purchase counts in the shop's own counter and feeds the stock the fights take from; the shop
// shows that stock (3 of each kind to start with).
TEST_F(ShopTest, BuyingAPowerUpTwiceChargesTwiceAndAddsTwoToTheFightsStock) {
    saved.SetCoin(1000);
    shop->ShowShop();
    shop->ShowPowerUps();
    const PowerUp& heal = storage->powerUps[0];
    ASSERT_EQ(shop->showingPowerUp, &heal);
    EXPECT_EQ(Text(shop->lbAmount), "x3");
    Click("BtnBuyCoin");
    Click("BtnBuyCoin");
    EXPECT_EQ(heal.Amount(*store), 2);
    EXPECT_EQ(saved.HealPowerUps(), 5);
    EXPECT_EQ(saved.ImmoPowerUps(), 3) << "only the kind bought";
    EXPECT_EQ(saved.Coin(), 1000 - 2 * heal.price);
    EXPECT_EQ(Text(shop->lbAmount), "x5");
    // The stock a fight spent shows when the shop opens again.
    saved.SetHealPowerUps(1);
    shop->ShowPowerUps();
    shop->currentListing.at(0)->ClickItem();
    EXPECT_EQ(Text(shop->lbAmount), "x1");
    EXPECT_EQ(Text(shop->lbCoin), std::to_string(heal.price));
}

TEST_F(ShopTest, ABoughtOutfitIsWornAndItsButtonTakesItOffAgain) {
    saved.SetOutfitLevel(0, 0);
    saved.SetCoin(2000);
    shop->ShowShop();
    shop->ShowOutfit();
    Cell(1).ClickItem();
    EXPECT_FALSE(Shown(shop->groupUnlocked));
    EXPECT_FALSE(Shown(shop->btnUse)) << "wearing needs the outfit";
    // The button is hidden for an outfit not owned, so the direct call checks that EquipOutfit
    // tests ownership itself.
    shop->EquipOutfit();
    EXPECT_EQ(saved.UsingOutfit(), 0) << "an outfit not owned cannot be worn";
    shop->BuyWithCoin();
    EXPECT_EQ(saved.Coin(), 500);
    EXPECT_EQ(saved.GetOutfitLevel(1), 0);
    EXPECT_EQ(saved.UsingOutfit(), 1) << "worn at once";
    EXPECT_EQ(Text(shop->lbEquip), "Equiping");
    EXPECT_EQ(shop->lbEquip->color(), Rgba8(171, 255, 69));
    EXPECT_EQ(Cell(1).lbName->color(), Rgba8(255, 234, 0));
    // The button is a toggle: pressed on the worn outfit it goes back to the default outfit 0,
    // which is why outfit 0 itself has nothing to fall back to and stays on.
    Click("BtnUse");
    EXPECT_EQ(saved.UsingOutfit(), 0);
    EXPECT_EQ(Text(shop->lbEquip), "Equip");
    EXPECT_EQ(shop->lbEquip->color(), Color(1.0f));
    EXPECT_EQ(Cell(1).lbName->color(), Color(1.0f));
    Cell(0).ClickItem();
    shop->EquipOutfit();
    EXPECT_EQ(saved.UsingOutfit(), 0) << "the default outfit cannot be taken off";
    EXPECT_FLOAT_EQ(shop->sprHealth->fillAmount(), 0.25f);
}

TEST_F(ShopTest, UpgradesCostCoinsExceptAtTheVideoLevelsAndStopAtTwenty) {
    Weapon* shotgun = storage->weapons[1];
    saved.SetWeaponLevel(1, 3);
    saved.SetCoin(100000);
    ShowWeapon(1);
    const Widget* coinLook = shop->btnUpgrade->GetChild(0);
    const Widget* videoLook = shop->btnUpgrade->GetChild(1);
    // The price grows by a quarter with each level: at level 3 it is 1000 * 1.25 * 1.25 * 1.25 =
    // 1953.125, rounded to 1953.
    const int price3 = RoundHalfEven(1000.0 * 1.25 * 1.25 * 1.25);
    EXPECT_EQ(Text(shop->lbUpgradePrice), std::to_string(price3));
    EXPECT_TRUE(Visible(coinLook));
    Click("BtnUpgrade");
    EXPECT_EQ(saved.GetWeaponLevel(1), 4);
    EXPECT_EQ(saved.Coin(), 100000 - price3);
    EXPECT_EQ(Text(shop->lbLevel), "5");
    EXPECT_TRUE(Visible(videoLook));
    EXPECT_FALSE(Visible(coinLook));

    // Level 4: the next upgrade takes a watched video (and no coins).
    const int coins = saved.Coin();
    ads->answer = StandInRewardedVideo::Answer::Decline;
    shop->UpgradeWeapon();
    Run(2.5);
    EXPECT_EQ(saved.GetWeaponLevel(1), 4) << "no video, no upgrade";
    ads->answer = StandInRewardedVideo::Answer::Watch;
    shop->UpgradeWeapon();
    // The upgrade belongs to the weapon that asked for the video, not to the one shown when the
    // answer comes: the Shotgun rises to 5 and the Laser stays unowned at -1.
    Cell(2).ClickItem();  // the answer may come while another weapon is shown
    Run(2.5);
    EXPECT_EQ(saved.GetWeaponLevel(1), 5);
    EXPECT_EQ(saved.GetWeaponLevel(2), -1);
    EXPECT_EQ(saved.Coin(), coins);

    // With the growth above this step costs about 55511, and the balance of 98047 covers it. The
    // level rises with no frame run, so no video is awaited here.
    saved.SetWeaponLevel(1, 18);
    ShowWeapon(1);
    shop->UpgradeWeapon();
    EXPECT_EQ(saved.GetWeaponLevel(1), 19);
    EXPECT_FALSE(Shown(shop->btnUpgrade));
    EXPECT_EQ(Text(shop->lbLevel), "20");
    // Saved level 19 shows as 20 and is the last. The button is hidden by now, so the direct call
    // checks the limit inside UpgradeWeapon.
    shop->UpgradeWeapon();
    EXPECT_EQ(saved.GetWeaponLevel(1), 19) << "the top level";
    EXPECT_EQ(shotgun->Level, 19);

    // Short of coins: nothing.
    saved.SetWeaponLevel(1, 2);
    saved.SetCoin(10);
    ShowWeapon(1);
    shop->UpgradeWeapon();
    EXPECT_EQ(saved.GetWeaponLevel(1), 2);
    EXPECT_EQ(saved.Coin(), 10);
}

TEST_F(ShopTest, WeaponDetailShowsAmmunitionBonusAndRecoilBarsInTheirOrder) {
    // The arguments are base ammunition, gain per level and level: at level 2 the bonus is 2 * 5 =
    // 10, and at level 0 the bonus part is left out.
    EXPECT_EQ(ShopItemUI::AmmoText(10, 5, 0), "[FFFFFFFF]10[-]");
    EXPECT_EQ(ShopItemUI::AmmoText(10, 5, 2), "[FFFFFFFF]10[-] [FFEA00FF]+10[-]");
    saved.SetWeaponLevel(1, 0);
    ShowWeapon(1);
    EXPECT_EQ(Text(shop->lbAmmoCount), "[FFFFFFFF]10[-]");
    EXPECT_GT(shop->sprRecoil->siblingIndex(), shop->sprRecoilUpg->siblingIndex()) << "level 0: base on top";
    EXPECT_EQ(shop->sprRecoil->color(), Rgba8(255, 146, 40));
    EXPECT_FLOAT_EQ(shop->sprDamage->fillAmount(), 0.4f);
    EXPECT_NEAR(shop->sprROF->fillAmount(), 0.6f, 1e-6f);

    saved.SetWeaponLevel(1, 2);
    ShowWeapon(1);
    EXPECT_EQ(Text(shop->lbAmmoCount), "[FFFFFFFF]10[-] [FFEA00FF]+10[-]");
    // Upgrades shorten the recoil bar, so the shorter upgraded bar must lie over the longer base
    // bar or it would be covered. Damage grows with upgrades, so there the upgraded bar is the
    // longer one.
    EXPECT_LT(shop->sprRecoil->siblingIndex(), shop->sprRecoilUpg->siblingIndex()) << "upgraded bar on top";
    EXPECT_EQ(shop->sprRecoil->color(), Rgba8(255, 0, 0, 113));
    EXPECT_EQ(shop->sprRecoilUpg->color(), Rgba8(255, 146, 40));
    EXPECT_LT(shop->sprRecoilUpg->fillAmount(), shop->sprRecoil->fillAmount());
    EXPECT_GT(shop->sprDamageUpgr->fillAmount(), shop->sprDamage->fillAmount());
}

TEST_F(ShopTest, TheVideoButtonPaysTwoHundredFiftyOnlyForAWatchedVideo) {
    saved.SetCoin(40);
    shop->ShowShop();
    ads->answer = StandInRewardedVideo::Answer::Decline;
    Click("BtnVideoCoins");
    // The declined video has to finish before the second press, which then starts a new one; after
    // that 40 + 250 = 290.
    Run(2.5);
    EXPECT_EQ(saved.Coin(), 40);
    ads->answer = StandInRewardedVideo::Answer::Watch;
    Click("BtnVideoCoins");
    EXPECT_EQ(saved.Coin(), 40) << "paid when the video answers";
    Run(2.5);
    EXPECT_EQ(saved.Coin(), 290);
}

// Near the largest balance the video's coins and a bought power-up's counter stop at the largest
// int instead of wrapping negative.
TEST_F(ShopTest, VideoCoinsAndPowerUpCountsSaturate) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // From 100 below the top, the 250 coins would overshoot by 150. Signed overflow is undefined
    // in C++, so the limit has to apply before a plain int sum is formed.
    saved.SetCoin(kTop - 100);
    shop->ShowShop();
    ads->answer = StandInRewardedVideo::Answer::Watch;
    Click("BtnVideoCoins");
    Run(2.5);
    EXPECT_EQ(saved.Coin(), kTop);

    const PowerUp& heal = storage->powerUps.at(0);
    heal.SetAmount(*store, kTop);
    shop->showType = ShopItemType::PowerUp;
    shop->showingPowerUp = &heal;
    shop->BuyWithCoin();
    // The counter is already full, yet the purchase goes through and is charged: the balance drops
    // by the price from kTop.
    EXPECT_EQ(heal.Amount(*store), kTop);
    EXPECT_EQ(saved.Coin(), kTop - heal.price);
}

}  // namespace
}  // namespace lf::test
