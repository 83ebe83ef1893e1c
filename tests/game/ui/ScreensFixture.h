#pragma once
// A scene with the director, the player's controls and the screens built in it, a fresh store,
// and clicks on widgets through the canvas at a 1280 x 720 screen.

#include <gtest/gtest.h>

#include "content/Screens.h"
#include "engine/core/Scene.h"
#include "engine/gui/Label.h"
#include "engine/gui/UIRoot.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/DirectorView.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"
#include "tests/engine/prefs/TempStore.h"
#include "tests/game/ui/MenuDirector.h"

namespace lf::test {

class ScreensFixture : public testing::Test {
protected:
    void SetUp() override {
        LangMgr::Instance().isCn = true;
        scene.SetPrefs(*store);
        const MenuDirector m = AddMenuDirector(scene);
        game = m.game;
        ads = m.ads;
        controller = m.controller;
        pad = m.pad;
        ScreensOptions o;
        o.music = false;
        o.demoFight = false;
        o.publisher = publisher;
        screens = BuildScreens(scene, *game, o);
        view = DirectorView::Of(*game);
        if (IngameUI* ui = view->ingame.Get()) ui->ads = ads;
        if (WatchVideoContinue* w = view->revive.Get()) w->ads = ads;
        screens.root->SetScreenSize({1280.0f, 720.0f});
        scene.StepFixed();
    }
    void TearDown() override {
        scene.Clear();
        LangMgr::Instance().isCn = true;
    }

    Widget* Find(const std::string& name) const { return screens.root->Find(name); }
    // Label text as drawn (after the translation hook).
    std::string Shown(const std::string& name) const {
        auto* l = dynamic_cast<Label*>(Find(name));
        return l ? l->displayText() : std::string("<missing " + name + ">");
    }
    bool Visible(const std::string& name) const {
        const Widget* w = Find(name);
        return w && w->activeInHierarchy();
    }
    // Presses and releases the mouse over a widget's centre, then runs a frame.
    void Click(const std::string& name) { Click(Find(name), name); }
    void Click(Widget* w, const std::string& name) { ClickWidget(*screens.root, scene, w, name); }
    void Run(double seconds) { scene.RunFor(seconds); }

    TempStore temp;  // a fresh store file: before the scene, which uses it until its objects are gone
    Prefs* const store = &temp.store();
    PersistenData saved{*store};
    Scene scene;
    Game* game = nullptr;
    DirectorView* view = nullptr;  // the screens' side of the director
    StandInRewardedVideo* ads = nullptr;
    Controller* controller = nullptr;
    UIGamePad* pad = nullptr;
    platform::DesktopPublisher* publisher = nullptr;
    Screens screens;
};

}  // namespace lf::test
