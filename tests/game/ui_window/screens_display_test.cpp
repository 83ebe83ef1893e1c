// The screens on a real window (under Xvfb when there is no display): the game scene with the
// services and the screens, driven by synthetic mouse input through the input model from the
// menu through a level to the results and back, with pictures of each screen written to the
// build folder (screens_*.png) and checked not to be blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "content/GameScene.h"
#include "content/Screens.h"
#include "content/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/gui/UIRoot.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameCapture.h"
#include "engine/render/Camera.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/ui/UiLayer.h"
#include "engine/window/Window.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/services/KivAD.h"
#include "game/services/ServicesSetup.h"
#include "game/ui/IngameUI.h"
#include "game/ui/ReconnectPrompt.h"
#include "game/ui/WatchVideoContinue.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

const bool kDisplay = (EnsureDisplayOrReexecUnderXvfb(), true);

// Distinct colours in a coarse grid of the picture (a blank or one-colour frame has one or two).
int DistinctColours(const platform::RgbImage& img) {
    std::set<int> seen;
    for (int y = 0; y < img.height; y += 7)
        for (int x = 0; x < img.width; x += 7) {
            const uint8_t* p = &img.rgb[static_cast<size_t>((y * img.width + x) * 3)];
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return static_cast<int>(seen.size());
}

class ScreensOnWindow {
public:
    ScreensOnWindow(glm::ivec2 size, Prefs& store) {
        WindowConfig cfg;
        cfg.title = "screens display test";
        cfg.width = size.x;
        cfg.height = size.y;
        cfg.hidden = true;
        cfg.vsync = false;
        cfg.msaaSamples = 0;
        ok = window.Open(cfg) && renderer.Init() && ui.Init(window);
        if (!ok) return;
        InstallFrameReader(true);
        content::GameSceneOptions so;
        so.content = [](Scene& s) {
            content::GameContent c = content::DefaultGameContent(s);
            if (c.weapons.empty()) c.weapons = content::MakeWeaponCatalogue(s).pool;
            return c;
        };
        so.store = &store;
        game = std::make_unique<content::GameScene>(so);
        services = AddServices(game->scene, {});
        if (services.ads) {
            game->game->SetRewardedVideo(services.ads);
            game->ingame->ads = services.ads;
            game->revive->ads = services.ads;
        }
        AddCamera(size);
        ScreensOptions o;
        o.publisher = &DesktopPublisherLayer();
        o.music = false;
        screens = BuildScreens(game->scene, *game->game, o);
        // Every frame runs the widgets; only some are drawn (software GL is slow), always the
        // captured ones.
        game->scene.SetRenderHook([this] {
            if (!draw_) return;
            renderer.Draw(game->scene, window.drawableSize());
            ui.Draw(*screens.root);
        });
    }
    ~ScreensOnWindow() {
        if (game) {
            game->scene.SetRenderHook({});
            game.reset();
        }
        InstallFrameReader(false);
        Input::Main().ReleaseAll();
        Input::Main().BeginFrame();
    }

    void AddCamera(glm::ivec2 size) {
        GameObject* cam = game->scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        const float d = 26.0f * std::max(1.0f, (16.0f / 9.0f) / aspect);
        cam->transform().SetPosition({-d, 4.0f, 0.0f});
        cam->transform().SetRotation(EulerToQuat({4.0f, 90.0f, 0.0f}));
        cam->AddComponent<Camera>()->fieldOfView = 48.0f;
    }

    Scene& scene() { return game->scene; }
    Game& director() { return *game->game; }

    // One drawn frame of 1/60 s; `capture` writes it to the build folder.
    void Frame(const std::string& capture = {}) {
        window.PollEvents();
        ui.FeedPointers(*screens.root);
        draw_ = !capture.empty() || ++frame_ % 15 == 0 || drawFrames_-- > 0;
        scene().StepFixed();
        if (!capture.empty()) {
            platform::RgbImage img;
            ASSERT_TRUE(CaptureFrame(img));
            EXPECT_EQ(img.width, window.drawableSize().x);
            EXPECT_GT(DistinctColours(img), 20) << capture;
            EXPECT_TRUE(platform::SavePng(std::string(LIMBFALL_BINARY_DIR "/screens_") + capture + ".png", img));
        }
        if (draw_) platform::FrameCapture::FulfilPending();  // what the main loop does after drawing
        window.SwapBuffers();
        ui.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done`, at most `seconds` of game time; false when it never came.
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) + 1; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    Widget* Find(const std::string& name) { return screens.root->Find(name); }
    bool Visible(const std::string& name) {
        Widget* w = Find(name);
        return w && w->activeInHierarchy();
    }
    // The mouse goes down and up over the widget's centre, as the window would report it.
    void Click(const std::string& name) {
        Widget* w = Find(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->activeInHierarchy()) << name;
        const glm::vec2 px = screens.root->LayoutToScreen(w->worldRect().center());
        Input& in = Input::Main();
        in.MouseMove(px);
        in.MouseButtonEvent(MouseButton::Left, true, px);
        Frame();
        in.MouseButtonEvent(MouseButton::Left, false, px);
        Frame();
    }
    Game::FlowState state() { return director().flowState(); }

    bool ok = false;
    bool draw_ = true;
    int drawFrames_ = 0;  // frames drawn whatever the rate (a capture request waits for one)
    long frame_ = 0;
    Window window;
    SceneRenderer renderer;
    UiLayer ui;
    std::unique_ptr<content::GameScene> game;
    Services services;
    Screens screens;
};

TEST(ScreensDisplay, MenuThroughALevelToResultsAndBackWithMouseClicks) {
    ASSERT_TRUE(kDisplay);
    test::TempStore store;
    PersistenData(store.store()).SetWeaponLevel(1, 0);  // one owned weapon: the choice list shows
    ScreensOnWindow w({1280, 720}, store.store());
    ASSERT_TRUE(w.ok) << "no window or renderer";
    w.Frames(90);
    ASSERT_TRUE(w.Visible("PanelMenu"));
    w.Frame("menu");

    // Opening the settings asks for an insert-screen ad: the publisher's card comes first and
    // takes the clicks until it is closed.
    w.Click("BtnSettings");
    w.Frames(30);
    ASSERT_TRUE(w.Visible("Panel Setting"));
    ASSERT_TRUE(w.Visible("InterstitialCard"));
    w.Frame("promo_interstitial");
    w.Click("BtnLanguage");
    EXPECT_TRUE(LangMgr::Instance().isCn);  // blocked by the card
    ASSERT_TRUE(w.FramesUntil([&] { return w.Visible("BtnCardClose"); }, 3.0));
    w.Click("BtnCardClose");
    w.Frames(10);
    EXPECT_FALSE(w.Visible("InterstitialCard"));
    w.Frame("settings_cn");
    w.Click("BtnLanguage");
    w.Frames(5);
    EXPECT_FALSE(LangMgr::Instance().isCn);
    w.Frame("settings_en");
    w.Click("BtnLanguage");
    EXPECT_TRUE(LangMgr::Instance().isCn);
    w.Click("BtnClose");
    w.Frames(30);
    ASSERT_TRUE(w.Visible("MenuGroup"));

    w.Click("BtnPlay");
    w.Frames(40);
    ASSERT_TRUE(w.Visible("PanelSelectWeapon"));
    w.Frame("weapon_choice");
    w.Click("BtnGo");
    ASSERT_TRUE(w.FramesUntil([&] { return w.state() == Game::FlowState::Fight; }, 10.0));
    w.Frames(60);
    w.Frame("inplay");
    // Pause, and the controller prompt standing in for the card.
    w.Click("BtnPause");
    EXPECT_EQ(w.scene().time().timeScale, 0.0f);
    w.Frames(5);
    w.Frame("pause");
    w.Click("BtnContinue");
    EXPECT_EQ(w.scene().time().timeScale, 1.0f);
    w.screens.reconnect->OnPadDisconnected(true);
    w.Frames(5);
    ASSERT_TRUE(w.Visible("PanelReconnect"));
    w.Frame("reconnect");
    w.screens.reconnect->OnPadConnected();
    EXPECT_EQ(w.scene().time().timeScale, 1.0f);

    // The player falls: the revive offer counts down.
    ASSERT_TRUE(w.FramesUntil([&] { return w.services.ads && w.services.ads->IsRewardedReady(); }, 5.0));
    w.director().player()->health()->Die(nullptr);
    ASSERT_TRUE(w.FramesUntil([&] { return w.Visible("PanelRevive"); }, 3.0));
    w.Frames(90);
    w.Frame("revive");
    // Watching: the publisher's promo card with its countdown, then the revive.
    w.Click("BtnWatch");
    w.Frames(60);
    ASSERT_TRUE(w.Visible("VideoCard"));
    w.Frame("promo_video");
    ASSERT_TRUE(w.FramesUntil([&] { return w.state() == Game::FlowState::Fight; }, 12.0));
    EXPECT_FALSE(w.Visible("VideoCard"));
    EXPECT_TRUE(w.director().player()->isAlive);

    // The three opponents go down, round after round, until the level is won.
    ASSERT_TRUE(w.FramesUntil(
        [&] {
            if (w.state() == Game::FlowState::Fight)
                for (size_t i = 1; i < 4; ++i)
                    if (CharacterInformation* e = w.director().players()[i].Get(); e && e->isAlive)
                        e->health()->Die(w.director().player());
            return w.state() == Game::FlowState::Results;
        },
        90.0));
    w.Frames(60);
    ASSERT_TRUE(w.Visible("PanelPostGame"));
    w.Frame("results_win");
    // The share writes its picture to the cache folder (a temporary one here).
    test::TempFolder cache;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    w.drawFrames_ = 10;
    w.Click("BtnShare");
    ASSERT_TRUE(w.FramesUntil([&] { return w.Visible("ShareNotice"); }, 1.0));
    w.Frames(15);
    w.Frame("share_notice");
    EXPECT_TRUE(std::filesystem::exists(cache.path() / "limbfall" / "shared img.png"));
    unsetenv("XDG_CACHE_HOME");

    // Replay; this time the offer runs out and the level is lost.
    w.Click("BtnReplay");
    if (w.Visible("BtnGo")) w.Click("BtnGo");
    ASSERT_TRUE(w.FramesUntil([&] { return w.state() == Game::FlowState::Fight; }, 10.0));
    w.director().player()->health()->Die(nullptr);
    ASSERT_TRUE(w.FramesUntil([&] { return w.Visible("BtnNoThanks"); }, 8.0));
    w.Click("BtnNoThanks");
    ASSERT_TRUE(w.FramesUntil([&] { return w.state() == Game::FlowState::Results; }, 6.0));
    w.Frames(60);
    w.Frame("results_lose");

    w.Click("BtnMenu");
    w.Frames(30);
    EXPECT_TRUE(w.Visible("PanelMenu"));
    EXPECT_FALSE(w.Visible("PanelIngame"));
    EXPECT_EQ(w.state(), Game::FlowState::Menu);
}

TEST(ScreensDisplay, MenuAndFightFitEveryScreenShape) {
    ASSERT_TRUE(kDisplay);
    const struct {
        const char* name;
        glm::ivec2 size;
    } shapes[] = {{"21x9", {1680, 720}}, {"16x10", {1152, 720}}, {"3x2", {1080, 720}}, {"9x16", {720, 1280}}};
    for (const auto& s : shapes) {
        test::TempStore store;
        ScreensOnWindow w(s.size, store.store());
        ASSERT_TRUE(w.ok) << s.name;
        w.Frames(90);
        w.Frame(fmt::format("menu_{}", s.name));
        // Every corner widget lies inside the visible layout.
        const Rect screen = Rect::FromCenter(glm::vec2(0.0f), w.screens.root->size());
        for (const char* name : {"CoinCounter", "BtnSettings", "BtnPlay", "Title"}) {
            const Rect r = w.Find(name)->worldRect();
            EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max - glm::vec2(0.01f))) << s.name << " " << name;
        }
        w.Click("BtnPlay");
        // Owning no weapon, with a video ready: the free-weapon offer alone, and its way on.
        w.Frames(30);
        for (const char* name : {"PanelFreeWeapon", "BtnFreeWeaponNoThanks"}) {
            ASSERT_TRUE(w.Visible(name)) << s.name << " " << name;
            const Rect r = w.Find(name)->worldRect();
            EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max - glm::vec2(0.01f))) << s.name << " " << name;
        }
        w.Click("BtnFreeWeaponNoThanks");
        ASSERT_TRUE(w.FramesUntil([&] { return w.state() == Game::FlowState::Fight; }, 10.0)) << s.name;
        w.Frames(30);
        w.Frame(fmt::format("inplay_{}", s.name));
        for (const char* name : {"BtnPause", "BtnAttack", "BtnJump", "JoystickBase", "HealthRow0", "PowerUp0"}) {
            const Rect r = w.Find(name)->worldRect();
            EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max - glm::vec2(0.01f))) << s.name << " " << name;
        }
    }
}

}  // namespace
}  // namespace lf
