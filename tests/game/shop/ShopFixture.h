#pragma once
// The menu side as the game builds it: the director, the catalogue (the game's outfits and
// power-ups, three test weapons), the daily missions, the screens and the shop screens, a fresh
// store, the word table in English, a fixed calendar clock, and clicks through the canvas at a
// 1280 x 720 screen.

#include <gtest/gtest.h>

#include "content/Catalogue.h"
#include "content/Screens.h"
#include "content/ShopScreens.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/gui/Label.h"
#include "engine/gui/UIRoot.h"
#include "engine/platform/Clock.h"
#include "game/combat/Weapon.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"
#include "game/flow/Game.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/ShopItemUI.h"
#include "tests/engine/prefs/TempStore.h"
#include "tests/game/ui/MenuDirector.h"

namespace lf::test {

class ShopFixture : public testing::Test {
protected:
    void SetUp() override {
        LangMgr::Instance().init();
        LangMgr::Instance().isCn = false;
        scene.SetPrefs(*store);
        saved.SetLanguage(1);  // English, also after the screens read the saved choice
        Rng().Seed(11);
        SetToday({2026, 3, 5});
        const MenuDirector m = AddMenuDirector(scene);
        game = m.game;
        ads = m.ads;
        controller = m.controller;
        pad = m.pad;

        storage = scene.CreateObject("Storage")->AddComponent<Storage>();
        storage->outfits = content::Outfits();
        storage->powerUps = content::PowerUps();
        storage->weapons = {MakeWeapon(0, "Pistol", 0, 0), MakeWeapon(1, "Shotgun", 1000, 5),
                            MakeWeapon(2, "Laser", 400, 2)};
        missions = scene.CreateObject("Missions")->AddComponent<DailyMissionController>();
        game->SetDailyMission(missions);

        ScreensOptions o;
        o.music = false;
        o.demoFight = false;
        screens = BuildScreens(scene, *game, o);
        shopScreens = BuildShopScreens(scene, *game, screens);
        shop = shopScreens.shop;
        reward = shopScreens.reward;
        screens.root->SetScreenSize({1280.0f, 720.0f});
        scene.StepFixed();
    }
    void TearDown() override {
        scene.Clear();
        platform::SetClockForTests({});
        LangMgr::Instance().isCn = true;
    }

    Weapon* MakeWeapon(int id, const std::string& name, int price, int upgradeAmmo) {
        GameObject* holder = scene.CreateObject("weapon template");
        holder->SetActive(false);
        auto* w = holder->AddComponent<Weapon>();
        w->id = id;
        w->itemName = name;
        w->priceCoin = price;
        w->baseAmmo = 10;
        w->upgradeAmmo = upgradeAmmo;
        w->damage = 40.0f;
        w->shootCooldown = 0.4f;
        w->recoilForce = 200.0f;
        w->sprName = "weapon_pistol";
        return w;
    }
    static void SetToday(platform::LocalDate d) {
        platform::SetClockForTests([d] { return platform::LocalDateTime{d, 10, 0, 0}; });
    }

    Widget* Find(const std::string& name) const { return screens.root->Find(name); }
    template <class T>
    T* FindAs(const std::string& name) const {
        return dynamic_cast<T*>(Find(name));
    }
    bool Visible(const std::string& name) const {
        const Widget* w = Find(name);
        return w && w->activeInHierarchy();
    }
    bool Visible(const Widget* w) const { return w && w->activeInHierarchy(); }
    // Presses and releases the mouse over a widget's centre (which must be on screen and on top),
    // then runs a frame.
    void Click(Widget* w) { ClickWidget(*screens.root, scene, w, w ? w->name : std::string("<none>")); }
    void Click(const std::string& name) { Click(Find(name)); }
    // Runs frames of 1/60 s for `seconds` of game time.
    void Run(double seconds) { scene.RunFor(seconds); }

    TempStore temp;  // a fresh store file: before the scene, which uses it until its objects are gone
    Prefs* const store = &temp.store();
    PersistenData saved{*store};
    Scene scene;
    Game* game = nullptr;
    StandInRewardedVideo* ads = nullptr;
    Controller* controller = nullptr;
    UIGamePad* pad = nullptr;
    Storage* storage = nullptr;
    DailyMissionController* missions = nullptr;
    Screens screens;
    ShopScreens shopScreens;
    ShopItemUI* shop = nullptr;
    DailyRewardUI* reward = nullptr;
};

}  // namespace lf::test
