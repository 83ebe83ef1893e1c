// The shop screens drawn on a real window (under Xvfb when there is no display): the daily reward
// over the menu, the shop's three tabs, the daily missions and the open backpack in a level,
// each written to the build folder (shop_*.png) and checked not to be blank.
#include <gtest/gtest.h>

#include <set>

#include "content/GameScene.h"
#include "content/Screens.h"
#include "content/ShopScreens.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/gui/UIRoot.h"
#include "engine/render/Camera.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/ui/UiLayer.h"
#include "engine/window/Window.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/BackpackUI.h"
#include "game/ui/DailyMissionUI.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/ShopItemUI.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

// Evaluated during static initialisation, before main, so a re-exec under Xvfb happens before any
// test starts or window opens. The comma makes the value true once the call returns.
const bool kDisplay = (EnsureDisplayOrReexecUnderXvfb(), true);

// Distinct coarse colours sampled over the picture; a blank frame has one or two.
int ColourCount(const platform::RgbImage& img) {
    // Each channel is cut to eight steps (0 to 7) and the three are packed into one number from 0
    // to 511: the pixel (255, 128, 40) gives 7 * 64 + 4 * 8 + 1 = 481. A 1280 x 720 picture is
    // read at 143 x 80 points.
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 9)
        for (int x = 0; x < img.width; x += 9) {
            const uint8_t* px = &img.rgb[static_cast<size_t>((y * img.width + x) * 3)];
            colours.insert((px[0] / 32) * 64 + (px[1] / 32) * 8 + px[2] / 32);
        }
    return static_cast<int>(colours.size());
}

TEST(ShopDisplay, RewardShopMissionsAndBackpackAreDrawn) {
    ASSERT_TRUE(kDisplay);
    // The store comes before the scene because the scene keeps a pointer to it. The coins and
    // weapon levels are saved before the screens are built, so they open on a player who owns
    // something: level 0 already counts as owned.
    test::TempStore store;
    const PersistenData saved(store.store());
    saved.SetCoin(4321);
    saved.SetWeaponLevel(0, 4);
    saved.SetWeaponLevel(2, 0);
    saved.SetLanguage(1);

    Window window;
    WindowConfig cfg;
    cfg.title = "shop display test";
    cfg.width = 1280;
    cfg.height = 720;
    cfg.hidden = true;
    cfg.vsync = false;
    cfg.msaaSamples = 0;
    SceneRenderer renderer;
    UiLayer ui;
    // Order matters: && stops at the first failure, so the renderer and the UI layer are set up
    // only on an open window.
    ASSERT_TRUE(window.Open(cfg) && renderer.Init() && ui.Init(window));

    content::GameSceneOptions so;
    so.content = [](Scene& s) {
        content::GameContent c = content::DefaultGameContent(s);
        if (c.weapons.empty()) c.weapons = content::MakeWeaponCatalogue(s).pool;
        return c;
    };
    so.store = &store.store();
    auto game = std::make_unique<content::GameScene>(so);
    GameObject* cam = game->scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({-26.0f, 4.0f, 0.0f});
    cam->transform().SetRotation(EulerToQuat({4.0f, 90.0f, 0.0f}));
    cam->AddComponent<Camera>()->fieldOfView = 48.0f;
    ScreensOptions o;
    o.music = false;
    Screens screens = BuildScreens(game->scene, *game->game, o);
    // Default options leave the daily reward on, which the first picture needs.
    ShopScreens shop = BuildShopScreens(game->scene, *game->game, screens);
    bool draw = false;
    // The hook draws only when a picture is wanted, the scene first and the UI over it. Its
    // reference captures tie it to this function's locals.
    game->scene.SetRenderHook([&] {
        if (!draw) return;
        renderer.Draw(game->scene, window.drawableSize());
        ui.Draw(*screens.root);
    });
    // Steps n frames and, given a name, draws and saves the last one. A failed ASSERT in here
    // leaves the lambda, not the test.
    auto frames = [&](int n, const std::string& capture = {}) {
        for (int i = 0; i < n; ++i) {
            window.PollEvents();
            draw = !capture.empty() && i == n - 1;
            game->scene.StepFixed();
            if (draw) {
                // The picture is read before SwapBuffers, since a swap leaves the back buffer's
                // contents undefined.
                platform::RgbImage img;
                ASSERT_TRUE(CaptureFrame(img));
                EXPECT_GT(ColourCount(img), 12) << capture;
                EXPECT_TRUE(platform::SavePng(std::string(LIMBFALL_BINARY_DIR "/shop_") + capture + ".png", img));
            }
            window.SwapBuffers();
            ui.EndFrame();
        }
    };

    frames(120, "daily_reward");
    ASSERT_TRUE(shop.reward->offered());
    shop.reward->Collect();
    frames(90, "menu");
    EXPECT_TRUE(screens.root->Find("BtnShop")->activeInHierarchy());

    screens.menu->OpenShop();
    frames(30, "weapons");
    shop.shop->currentListing.at(0)->ClickItem();
    frames(2, "weapon_video_upgrade");
    shop.shop->ShowOutfit();
    frames(5, "outfits");
    shop.shop->ShowPowerUps();
    frames(5, "powerups");
    shop.shop->HideShop();

    screens.menu->ShowDailyMission();
    frames(30, "missions");
    shop.missions->HidePanel();

    // LangMgr is one shared instance, so the flag is put back once the picture is taken. The
    // weapons tab is picked by name because the power-ups tab was the last one shown.
    LangMgr::Instance().isCn = true;
    screens.menu->OpenShop();
    shop.shop->ShowWeapons();
    frames(30, "weapons_cn");
    shop.shop->HideShop();
    LangMgr::Instance().isCn = false;

    game->game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    game->game->TouchToStartGame();
    // No name is given, so these frames move the level on without drawing.
    frames(200);
    shop.backpack->ShowBackPack();
    frames(30, "backpack");
    EXPECT_TRUE(screens.root->Find("BackpackSlot2")->activeInHierarchy());

    // The hook goes first so that nothing draws during teardown; the scene then goes while the
    // store and window still exist.
    game->scene.SetRenderHook({});
    game.reset();
}

}  // namespace
}  // namespace lf
