// The whole game in a real window (under Xvfb when there is no display) played as a player would,
// one device at a time, with SDL events: the mouse alone uses each power-up button in a fight; the
// keyboard alone and a (virtual SDL) game controller alone go menu -> shop -> buy a power-up ->
// back -> play -> weapon choice -> fight -> use it -> results -> menu. Pictures of the focused
// screens are written to the build folder (play_*.png).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Label.h"
#include "engine/platform/Quit.h"
#include "engine/window/Screenshot.h"
#include "game/character/CharacterHealth.h"
#include "game/progress/PersistenData.h"
#include "game/ui/DirectorView.h"
#include "game/ui/MenuUI.h"

#include "tests/app_play_window/PlayThrough.h"

namespace lf::app {
namespace {

using namespace in_window;

// A fresh player with coins to spend and one weapon, so the weapon choice comes up.
AppOptions Options() {
    AppOptions o;
    o.width = 1280;
    o.height = 720;
    return o;
}

void FreshInput() {
    Input& in = Input::Main();
    in.ReleaseAll();
    in.BeginFrame();
    in.UseDevice(InputDevice::Mouse);
    platform::ResetQuitRequest();
}

std::string CountText(PlayThrough& p, int i) {
    const Widget* b = p.Find(fmt::format("PowerUp{}", i));
    const Label* l = b ? dynamic_cast<const Label*>(b->Find("Count")) : nullptr;
    return l ? l->text() : std::string("?");
}

// The path of the keyboard and the controller: buy a heal in the shop, take it into a fight and
// use it there, then leave the results for the menu and quit from the menu.
void ShopFightResultsPath(PlayThrough& p, GameApp& app, const Device& d, const std::string& tag,
                          std::function<void()> winTheRound) {
    Game* g = app.game();
    IngameUI* ingame = DirectorView::Of(*g)->ingame.Get();
    auto stockBefore = std::make_shared<int>(-1);
    p.Wait("menu with the daily reward", [&p] {
        const Widget* collect = p.Find("BtnCollectReward");
        return collect && p.root()->IsFocusCandidate(*collect);
    });
    // The claim button is the card's first focus: pressing collects.
    p.Do("collect the daily reward", [&p, d] { d.press(p.hands); });
    p.Wait("reward collected", [&p] { return !p.Visible("PanelDailyReward") && p.Visible("BtnPlay"); });
    p.Press("BtnShop", d);
    p.Wait("shop open", [&p] { return p.Visible("TabPowerUps"); });
    p.Press("TabPowerUps", d);
    p.Wait("power-ups listed", [&p] { return p.Visible("BtnBuyCoin"); });
    p.Do("note the stock", [stockBefore] { *stockBefore = PersistenData(Prefs::Current()).HealPowerUps(); });
    p.Press("BtnBuyCoin", d);
    p.Wait("bought", [stockBefore] { return PersistenData(Prefs::Current()).HealPowerUps() == *stockBefore + 1; });
    p.Do("picture of the shop", [&p, tag] { p.Picture(tag + "_shop"); });
    p.Do("back to the menu", [&p, d] { d.back(p.hands); });
    p.Wait("menu again", [&p] { return p.Visible("BtnPlay") && !p.Visible("PanelShopItem"); });
    p.Do("picture of the menu", [&p, tag] { p.Picture(tag + "_menu"); });
    p.Press("BtnPlay", d);
    p.Wait("weapon choice", [&p] { return p.Visible("BtnGo") && p.root()->focused() == p.Find("BtnGo"); });
    // Pick the owned weapon's cell (the second; the first is "no weapon"), then GO.
    p.FocusOn("the weapon's cell", [&p]() -> const Widget* {
        const Widget* grid = p.Find("WeaponGrid");
        return grid && grid->childCount() > 1 ? grid->GetChild(1) : nullptr;
    }, d);
    p.Do("picture of the weapon choice", [&p, tag] { p.Picture(tag + "_weapon_choice"); });
    p.Do("take it", [&p, d] { d.press(p.hands); });
    p.Press("BtnGo", d);
    p.Wait("fight", [g] { return g->flowState() == Game::FlowState::Fight; });
    p.Wait("the stock shows one more than before the purchase",
           [&p, stockBefore] { return CountText(p, 0) == fmt::format("x{}", *stockBefore + 1); }, 30);
    p.Do("use a heal", [&p, d] { d.heal(p.hands); });
    p.Wait("the heal was used", [&p, stockBefore] {
        return PersistenData(Prefs::Current()).HealPowerUps() == *stockBefore && CountText(p, 0) == fmt::format("x{}", *stockBefore);
    });
    // The backpack: opened from the device, its slot focused and taken; the display shows the
    // weapon's ammunition (no touch controls to carry it).
    p.Do("open the backpack", [&p, d] { d.backpack(p.hands); });
    p.Wait("a slot has the focus", [&p] {
        const Widget* f = p.root()->focused();
        return p.root()->focusShown() && f && f->name == "BackpackSlot2";
    }, 120);
    p.Do("take the weapon", [&p, d] { d.press(p.hands); });
    p.Wait("taken once", [&p] { return !p.Visible("BackpackSlot2"); }, 60);
    p.Wait("its ammunition shows", [&p] {
        const Widget* hud = p.Find("AmmoHud");
        const Label* ammo = hud ? dynamic_cast<const Label*>(hud->Find("Ammo")) : nullptr;
        return hud && hud->activeInHierarchy() && ammo && !ammo->text().empty() &&
               std::isdigit(static_cast<unsigned char>(ammo->text()[0]));
    }, 60);
    p.steps.push_back({"results",
                       [ingame] { return ingame->shown() && ingame->panel() == IngameUI::Panel::PostGame; },
                       [g, winTheRound, n = std::make_shared<int>(0)] {
                           if (g->flowState() == Game::FlowState::Fight && ++*n % 20 == 0) winTheRound();
                       },
                       6000});
    p.Wait("results up a moment", [n = std::make_shared<int>(0)] { return ++*n > 40; });
    p.Do("picture of the results", [&p, tag] { p.Picture(tag + "_results"); });
    p.Do("the device's back key on the results", [&p, d] { d.deviceBack(p.hands); });
    p.Wait("back on the menu, not quit", [&p] {
        return p.Visible("BtnPlay") && !p.Visible("PanelIngame") && !platform::QuitRequested();
    });
    p.Do("the device's back key on the menu", [&p, d] { d.deviceBack(p.hands); });
    p.Wait("quit", [] { return platform::QuitRequested(); }, 30);
}

// Covering cards: an interstitial is closed with the device's back, the revive offer declined.
std::function<bool()> ClearCovers(PlayThrough& p, const Device& d) {
    return [&p, d] {
        if (p.Visible("InterstitialCard") || p.Visible("VideoCard") ||
            (p.Visible("PanelRevive") && p.Visible("BtnNoThanks"))) {
            d.back(p.hands);
            return true;
        }
        return false;
    };
}

TEST(PlayThrough, KeyboardOnlyBuysAPowerUpAndUsesItInAFight) {
    ASSERT_TRUE(kDisplay);
    const StoreInMemory store;
    FreshInput();
    PersistenData(Prefs::Current()).SetCoin(1000);
    PersistenData(Prefs::Current()).SetWeaponLevel(2, 0);
    AppOptions o = Options();
    o.dev = true;  // H: the three opponents fall (how this run ends its level from the keyboard)
    GameApp app(o, Quiet());
    PlayThrough p(o, app);
    ASSERT_TRUE(p.opened());
    const Device d = Keyboard();
    p.interrupt = ClearCovers(p, d);
    ShopFightResultsPath(p, app, d, "keyboard", [&p] { p.hands.Key(SDL_SCANCODE_H); });
    EXPECT_TRUE(p.Run()) << "stuck at: " << p.failed;
    EXPECT_EQ(PersistenData(Prefs::Current()).GetWeaponLevel(2), 0);
    EXPECT_EQ(PersistenData(Prefs::Current()).UsingWeapon(), 2) << "the weapon chosen with the keys";
    platform::ResetQuitRequest();
}

TEST(PlayThrough, ControllerOnlyBuysAPowerUpAndUsesItInAFight) {
    ASSERT_TRUE(kDisplay);
    const StoreInMemory store;
    FreshInput();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    PersistenData(Prefs::Current()).SetCoin(1000);
    PersistenData(Prefs::Current()).SetWeaponLevel(2, 0);
    const AppOptions o = Options();
    GameApp app(o, Quiet());
    PlayThrough p(o, app);
    ASSERT_TRUE(p.opened());
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    p.hands.pad = SDL_JoystickOpen(device);
    ASSERT_NE(p.hands.pad, nullptr);
    const Device d = Controller();
    p.interrupt = ClearCovers(p, d);
    p.Wait("controller connected", [] { return Input::Main().padCount() > 0; }, 120);
    // The level ends when the opponents fall: this run's stand-in for winning it (no key).
    Game* g = app.game();
    ShopFightResultsPath(p, app, d, "controller", [g] {
        for (size_t i = 1; i < g->players().size(); ++i)
            if (CharacterInformation* enemy = g->players()[i].Get())
                if (CharacterHealth* h = enemy->health()) h->TakeDamage(1000.0f, g->player(), false);
    });
    EXPECT_TRUE(p.Run()) << "stuck at: " << p.failed;
    EXPECT_EQ(PersistenData(Prefs::Current()).UsingWeapon(), 2);
    SDL_JoystickClose(p.hands.pad);
    SDL_JoystickDetachVirtual(device);
    platform::ResetQuitRequest();
}

// The mouse alone: each power-up button in a fight takes one from its count; the touch controls
// stay away after the clicks and the ammunition shows in the display.
TEST(PlayThrough, MouseOnlyUsesEachPowerUpButton) {
    ASSERT_TRUE(kDisplay);
    const StoreInMemory store;
    FreshInput();
    const AppOptions o = Options();
    GameApp app(o, Quiet());
    PlayThrough p(o, app);
    ASSERT_TRUE(p.opened());
    Game* g = app.game();
    auto click = [&p](const std::string& name) {
        p.Do("click " + name, [&p, name] {
            if (const Widget* w = p.Find(name)) p.hands.Click(p.PixelsOf(*w));
        });
    };
    p.interrupt = [&p] {
        if (p.Visible("BtnCardClose")) {
            p.hands.Click(p.PixelsOf(*p.Find("BtnCardClose")));
            return true;
        }
        return false;
    };
    p.Wait("daily reward", [&p] { return p.Visible("BtnCollectReward"); });
    click("BtnCollectReward");
    p.Wait("menu", [&p] { return p.Visible("BtnPlay") && !p.Visible("PanelDailyReward"); });
    click("BtnPlay");
    // Owning no weapon, the level starts at once, or from the free-weapon offer when one is made.
    p.Wait("the level starts", [&p, g] {
        return g->flowState() == Game::FlowState::Countdown || g->flowState() == Game::FlowState::Fight ||
               p.Visible("BtnFreeWeaponNoThanks");
    });
    p.Do("past the offer", [&p] {
        if (const Widget* no = p.Find("BtnFreeWeaponNoThanks"); no && no->activeInHierarchy())
            p.hands.Click(p.PixelsOf(*no));
    });
    p.Wait("fight", [g] { return g->flowState() == Game::FlowState::Fight; });
    int counts[3] = {PersistenData(Prefs::Current()).HealPowerUps(), PersistenData(Prefs::Current()).ImmoPowerUps(), PersistenData(Prefs::Current()).FreezePowerUps()};
    const auto stock = [](int i) {
        return i == 0 ? PersistenData(Prefs::Current()).HealPowerUps() : i == 1 ? PersistenData(Prefs::Current()).ImmoPowerUps() : PersistenData(Prefs::Current()).FreezePowerUps();
    };
    for (int i = 0; i < 3; ++i) {
        const std::string name = fmt::format("PowerUp{}", i);
        click(name);
        p.Wait(name + " used", [&, i] {
            return stock(i) == counts[i] - 1 && CountText(p, i) == fmt::format("x{}", counts[i] - 1);
        }, 60);
    }
    bool touchControlsCameBack = false, ammoShown = false;
    p.Do("look at the controls", [&] {
        touchControlsCameBack = p.Visible("TouchControls") || p.Visible("BtnAttack");
        ammoShown = p.Visible("AmmoHud");
    });
    p.Do("picture", [&p] { p.Picture("mouse_fight"); });
    EXPECT_TRUE(p.Run()) << "stuck at: " << p.failed;
    EXPECT_EQ(counts[0], 3) << "a new player's stock";
    EXPECT_FALSE(touchControlsCameBack) << "a mouse click is not a touch";
    EXPECT_TRUE(ammoShown) << "the ammunition shows without the touch controls";
}

// Without --dev the developer keys do nothing.
TEST(PlayThrough, DeveloperKeysNeedTheDevFlag) {
    ASSERT_TRUE(kDisplay);
    const StoreInMemory store;
    FreshInput();
    const AppOptions o = Options();
    GameApp app(o, Quiet());
    ASSERT_TRUE(app.StartFight());
    PlayThrough p(o, app);
    ASSERT_TRUE(p.opened());
    Game* g = app.game();
    p.Do("press H", [&p] { p.hands.Key(SDL_SCANCODE_H); });
    p.Wait("a moment", [n = std::make_shared<int>(0)] { return ++*n > 10; });
    EXPECT_TRUE(p.Run()) << p.failed;
    int alive = 0;
    for (size_t i = 1; i < g->players().size(); ++i)
        if (CharacterInformation* e = g->players()[i].Get(); e && e->isAlive) ++alive;
    EXPECT_EQ(alive, 3);
}

}  // namespace
}  // namespace lf::app
