// Every weapon of the game's catalogue can be owned: the shop shows its coin price, sells it,
// upgrades it, and the owned weapon is offered before the next level and handed out in it.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Screens.h"
#include "content/ShopScreens.h"
#include "content/Weapons.h"
#include "engine/gui/UIRoot.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Weapon.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "game/ui/ShopItemUI.h"
#include "tests/game/ui/DirectorScreensFixture.h"
#include "tests/game/ui/MenuDirector.h"

namespace lf::test {
namespace {

class WeaponOwnershipTest : public DirectorScreensFixture {
protected:
    void SetUp() override {
        world = std::make_unique<PhysicsWorld>(scene);
        DirectorFixture::SetUp();
        catalogue = content::MakeWeaponCatalogue(scene);
        game->SetWeaponPool(catalogue.pool);
        storage = scene.CreateObject("Storage")->AddComponent<Storage>();
        storage->weapons = catalogue.definitions;
        ScreensOptions o;
        o.music = false;
        o.demoFight = false;
        screens = BuildScreens(scene, *game, o);
        ShopScreensOptions so;
        so.offerDailyReward = false;
        shop = BuildShopScreens(scene, *game, screens, so).shop;
        screens.root->SetScreenSize({1280.0f, 720.0f});
        game->OnWeaponSpawned.Add([this](Weapon* w, CharacterInformation* holder) {
            if (w && holder && holder == Slot(0)) handedOut.push_back({w->id, w->Level});
        });
        scene.StepFixed();
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        world.reset();
    }
    void Click(const std::string& name) { ClickWidget(*screens.root, scene, screens.root->Find(name), name); }
    void Select(const Weapon* w) {
        for (const auto& cell : shop->currentListing)
            if (cell->weaponData == w) cell->ClickItem();
        ASSERT_EQ(shop->showingWeapon, w);
    }
    struct Held {
        int id, level;
        bool operator==(const Held&) const = default;
    };

    std::unique_ptr<PhysicsWorld> world;
    content::WeaponCatalogue catalogue;
    Storage* storage = nullptr;
    Screens screens;
    ShopItemUI* shop = nullptr;
    std::vector<Held> handedOut;
};

TEST_F(WeaponOwnershipTest, EveryWeaponIsBoughtUpgradedChosenAndHandedOut) {
    ASSERT_FALSE(catalogue.definitions.empty());
    for (Weapon* w : catalogue.definitions) {
        SCOPED_TRACE(w->itemName);
        shop->ShowShop();
        Select(w);
        ASSERT_TRUE(screens.root->Find("BtnBuyCoin")->activeInHierarchy()) << "the shop shows how to own it";
        EXPECT_EQ(shop->lbCoin->text(), std::to_string(w->priceCoin));
        ASSERT_GT(w->priceCoin, 0);
        saved.SetCoin(w->priceCoin);
        Click("BtnBuyCoin");
        EXPECT_EQ(saved.GetWeaponLevel(w->id), 0);
        EXPECT_EQ(saved.Coin(), 0);

        // The first upgrade costs the price once more (1.25^0); then the weapon is at level 1.
        ASSERT_TRUE(screens.root->Find("BtnUpgrade")->activeInHierarchy());
        EXPECT_EQ(shop->lbUpgradePrice->text(), std::to_string(w->priceCoin));
        saved.SetCoin(w->priceCoin);
        Click("BtnUpgrade");
        EXPECT_EQ(saved.GetWeaponLevel(w->id), 1);
        EXPECT_EQ(saved.Coin(), 0);
        Click("BtnCloseShop");

        // Owned: offered before the level, and the chosen one is in the player's hands at "Fight!".
        game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        EXPECT_NE(std::find(ingame->listing.begin(), ingame->listing.end(), w->id), ingame->listing.end());
        ingame->UseWeapon(w->id);
        EXPECT_EQ(saved.UsingWeapon(), w->id);
        handedOut.clear();
        ingame->StartPlayGame();
        Run(0.75 * 3 + 0.5 + 0.05);
        EXPECT_EQ(handedOut, (std::vector<Held>{{w->id, 1}}));
        ingame->ToMenu();
        scene.StepFixed();  // the in-game screen goes
    }
}

}  // namespace
}  // namespace lf::test
