// The playable game in the window and its screenshots.
#ifdef LIMBFALL_HAS_WINDOW

#include "app/GameApp.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "app/ScratchPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/gui/Label.h"
#include "engine/gui/UICanvas.h"
#include "engine/gui/UIRoot.h"
#include "engine/input/Input.h"
#include "engine/platform/Quit.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MotionTrail.h"
#include "engine/window/audio/SdlAudioOutput.h"
#include "engine/window/platform/SdlClipboard.h"
#include "engine/window/Window.h"
#include "engine/window/WindowPlacement.h"
#include "game/combat/FightCamera.h"
#include "game/control/Controller.h"
#include "game/control/InputBindings.h"
#include "game/control/UIGamePad.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/KivAD.h"
#include "game/services/ServicesSetup.h"

#if __has_include("content/GameScene.h")
#include "content/Arenas.h"
#include "content/GameScene.h"
#include "content/ShopScreens.h"
#include "content/Weapons.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/ShowDamage.h"
#include "game/combat/Bullet.h"
#include "game/combat/CameraShakeController.h"
#include "game/flow/Map.h"
#include "game/ui/BackpackUI.h"
#include "game/ui/IngameUI.h"
#include "game/ui/SeatMarks.h"
#include "game/ui/WatchVideoContinue.h"
#define LF_GAMEAPP_HAS_GAME 1
#endif
#if __has_include("content/StickmanScenarios.h")
#include "content/StickmanScenarios.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BackgroundPicture.h"
#include "engine/render/ShapeRenderer.h"
#define LF_GAMEAPP_HAS_SCENARIOS 1
#endif
#if __has_include("content/Screens.h")
#include "content/Screens.h"
#include "game/flow/QuickplayMode.h"
#include "game/progress/PersistenData.h"
#include "game/ui/ControlsView.h"
#include "game/ui/MenuUI.h"
#include "game/ui/OptionsUI.h"
#include "game/ui/PauseCard.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusResultsUI.h"
#define LF_GAMEAPP_HAS_SCREENS 1
#endif

namespace lf::app {

// Shown while a keyboard or controller drives the fight: which keys or buttons do what.
class ControlHintView : public Component {
public:
    Ref<Controller> controller;
    Ref<Game> game;
    Ref<InputBindings> bindings;  // whose keys the hint names (unset: the defaults)
    WidgetRef<Label> label;

    void Update() override {
        Label* l = label.Get();
        if (!l) return;
        const Controller* c = controller.Get();
        // Only in a level: leaving one through the pause card's menu button skips the end
        // sequence that takes the controls away, and the menu must not show the fight's keys.
        const Game* g = game.Get();
        const bool fighting = c && c->gameObject()->activeInHierarchy() && c->canControl && g && g->inGameplay();
        const InputBindings* b = bindings.Get();
        const std::string text =
            fighting ? ControlHints(Input::Main().lastDevice(), LangMgr::Instance().isCn,
                                    b ? b->controls : ControlBindings::Defaults())
                     : std::string();
        if (l->text() != text) l->SetText(text);
        const bool show = !text.empty();
        if (l->activeSelf() != show) l->SetActive(show);
    }
};

#if LF_GAMEAPP_HAS_GAME
// Draws the director's floating damage numbers: one label per number, placed, sized and faded
// as the numbers say (their positions are pixels from the screen centre).
class DamageNumbersView : public Component {
public:
    Ref<ShowDamage> source;
    WidgetRef<Widget> layer;

    void LateUpdate() override {
        const ShowDamage* numbers = source.Get();
        Widget* l = layer.Get();
        if (!numbers || !l) return;
        const UIRoot* root = l->root();
        const float ppu = root && root->pixelsPerUnit() > 0.0f ? root->pixelsPerUnit() : 1.0f;
        const std::vector<DamageLabel>& shown = numbers->labels();
        while (labels_.size() < shown.size()) {
            Label* label = l->AddChild<Label>("Damage", "");
            label->effect = Label::Effect::Outline;
            label->effectColor = {0.08f, 0.05f, 0.05f, 1.0f};
            label->effectDistance = {2.0f, 2.0f};
            labels_.emplace_back(label);
        }
        for (size_t i = 0; i < labels_.size(); ++i) {
            Label* label = labels_[i].Get();
            if (!label) continue;
            const bool on = i < shown.size();
            if (label->activeSelf() != on) label->SetActive(on);
            if (!on) continue;
            const DamageLabel& d = shown[i];
            label->SetText(d.text);
            label->SetFontSize(static_cast<float>(d.fontSize));
            label->SetColor(d.color);
            label->SetAlpha(d.alpha());
            label->SetLocalPosition(d.position() / ppu);
        }
    }

private:
    std::vector<WidgetRef<Label>> labels_;
};
#endif

// Everything one run of the game holds.
class GameSession {
public:
    GameApp& app;
    AppOptions options;
    GameApp::Options gameOptions;
    Prefs& store;
#if LF_GAMEAPP_HAS_GAME
    std::unique_ptr<content::GameScene> game;
#endif
#if LF_GAMEAPP_HAS_SCREENS
    Screens screens;
#endif
    Scene* scene = nullptr;
    std::unique_ptr<Scene> bareScene;  // without the game: an empty scene
    Services services;
    SdlAudioOutput audio;
    Window* window = nullptr;
    InputBindings* bindings = nullptr;
#if LF_GAMEAPP_HAS_GAME
    BackpackUI* backpack = nullptr;
#endif
    FightCamera* cameraFit = nullptr;
    Camera* camera = nullptr;
    WindowHooks hooks;
    std::unique_ptr<WindowPlacementKeeper> placement;  // with rememberWindow, while the window is open
    bool pausedByFocus = false;  // without a pause card: the level paused itself on focus loss
    bool clipboard = false;

    GameSession(GameApp& owner, const AppOptions& o, const GameApp::Options& g)
        : app(owner), options(o), gameOptions(g), store(g.store ? *g.store : Prefs::Current()) {
        if (o.difficulty >= 0) PersistenData(store).SetDifficulty(o.difficulty);  // --difficulty, into the run's store
#if LF_GAMEAPP_HAS_GAME
        content::GameSceneOptions so;
        so.autopilot = g.autopilot;
        so.store = &store;
        game = std::make_unique<content::GameScene>(so);
        scene = &game->scene;
#else
        bareScene = std::make_unique<Scene>();
        bareScene->SetPrefs(store);
        scene = bareScene.get();
#endif
        ServicesOptions svc = WithSavedAddresses(store, {});  // the user's service addresses (--switch-host, --ads-config)
        svc.autoAds = platform::ParseAutoAds(o.autoAds);
        services = AddServices(*scene, svc);
#if LF_GAMEAPP_HAS_GAME
        // The real ad service decides whether revive and video buttons appear.
        if (services.ads) {
            game->game->SetRewardedVideo(services.ads);
            game->ingame->ads = services.ads;
            game->revive->ads = services.ads;
        }
#endif
#if LF_GAMEAPP_HAS_SCREENS
        ScreensOptions sc;
        sc.publisher = &DesktopPublisherLayer();
        sc.music = g.music;
        screens = BuildScreens(*scene, *game->game, sc);
        // The shop, backpack, coin counter and daily screens the menu opens. The daily reward
        // card greets only a player at the window, never an unattended run.
        ShopScreensOptions shopOptions;
        shopOptions.offerDailyReward = !g.autopilot && o.screenshotPath.empty();
        backpack = BuildShopScreens(*scene, *game->game, screens, shopOptions).backpack;
#endif
        AddCamera();
        AddDamageNumbers();
        AddSeatMarks();
        AddBindings();
        AddHints();
        // The device's back key: Escape or the controller's Back button.
        AdsManagerInfo::BackKeyDown = [] {
            const Input& in = Input::Main();
            return in.GetKeyDown(Key::Escape) || in.GetPadButtonDown(PadButton::Back);
        };
        platform::ResetQuitRequest();

        if (g.rememberWindow)
            hooks.configure = [this](WindowConfig& c) { RestoreWindowPlacement(store, c, options.sizeGiven); };
        hooks.opened = [this](Window& w) { Opened(w); };
        hooks.paused = [this](bool p) { FocusPaused(p); };
        hooks.presented = [this](long frame, double work) { Presented(frame, work); };
        hooks.closing = [this] { Closing(); };
    }

    ~GameSession() {
        AdsManagerInfo::BackKeyDown = nullptr;
        if (clipboard) RemoveSdlClipboard();
#if !LF_GAMEAPP_HAS_GAME
        if (bareScene) bareScene->Clear();
#endif
    }

    Controller* controller() const {
#if LF_GAMEAPP_HAS_GAME
        return game->controller;
#else
        return nullptr;
#endif
    }
    Game* director() const {
#if LF_GAMEAPP_HAS_GAME
        return game->game;
#else
        return nullptr;
#endif
    }
    UIRoot* root() const {
        UICanvas* c = scene->FindObjectOfType<UICanvas>();
        return c ? &c->root() : nullptr;
    }

    void AddCamera() {
        camera = Camera::Main(*scene);
        if (!camera) {
            GameObject* o = scene->CreateObject("Main Camera");
            o->tag = "MainCamera";
#if LF_GAMEAPP_HAS_GAME
            // On the shaking rig (made here when the scene has none), so shots and blasts move
            // the view; the rig rests at the eye point of the reference 16:9 screen.
            if (!CameraShakeController::Instance()) {
                const ArenaView view;
                const float d = ArenaViewDistance(view, 16.0f / 9.0f);
                content::BuildCameraRig(*scene, {-d, (view.top + view.bottom) * 0.5f, 0.0f});
            }
            if (CameraShakeController* shake = CameraShakeController::Instance())
                o->transform().SetParent(&shake->transform(), false);
#endif
            if (!o->transform().parent()) o->transform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
            camera = o->AddComponent<Camera>();
        }
        cameraFit = camera->gameObject()->AddComponent<FightCamera>();
        cameraFit->screen = {options.width, options.height};
#if LF_GAMEAPP_HAS_GAME
        cameraFit->director = director();
#endif
        cameraFit->Fit();
    }

    // The widget tree the window draws over the scene (the screens' when they exist).
    UIRoot& EnsureRoot() {
        if (UIRoot* r = root()) return *r;
        return scene->CreateObject("UI Canvas")->AddComponent<UICanvas>()->root();
    }

    void AddDamageNumbers() {
#if LF_GAMEAPP_HAS_GAME
        Game* g = director();
        if (!g->damageDisplay()) {
            GameObject* o = scene->CreateObject("Damage Numbers");
            g->SetDamageDisplay(o->AddComponent<ShowDamage>());
        }
        ShowDamage* numbers = g->damageDisplay();
        numbers->gameMainCamera = MakeRef(camera);
        numbers->screenWidth = options.width;
        numbers->screenHeight = options.height;
        // The numbers belong to the arena: the first layer of the widget tree, so every panel,
        // card and the blur are drawn over them.
        Widget* layer = EnsureRoot().AddChild<Widget>("Damage numbers");
        layer->SetSiblingIndex(0);
        DamageNumbersView* view = numbers->gameObject()->AddComponent<DamageNumbersView>();
        view->source = MakeRef(numbers);
        view->layer = layer;
#endif
    }

    // The seat numbers over the fighters' heads (shown with the colour-blind palette), on a
    // layer of their own just over the damage numbers and under every panel.
    void AddSeatMarks() {
#if LF_GAMEAPP_HAS_GAME
        Game* g = director();
        Widget* layer = EnsureRoot().AddChild<Widget>("Seat marks");
        layer->SetSiblingIndex(1);
        SeatMarks* marks = scene->CreateObject("Seat Marks")->AddComponent<SeatMarks>();
        marks->fighter = [g](int seat) { return g->players()[static_cast<size_t>(seat)].Get(); };
        marks->camera = MakeRef(camera);
        marks->layer = layer;
#endif
    }

    void AddBindings() {
        GameObject* o = scene->CreateObject("Input Bindings");
        bindings = o->AddComponent<InputBindings>();
        bindings->controller = MakeRef(controller());
        // A mouse press on a widget is the widget's (the on-screen joystick is for fingers and
        // stays hidden for the mouse, so the rest of the screen attacks).
        bindings->mouseOnControl = [this](glm::vec2 px) {
            const UIRoot* r = root();
            return r && r->IsOverWidget(px);
        };
        // The pause card and the backpack answer the same keys the player set.
#if LF_GAMEAPP_HAS_SCREENS
        if (screens.pause) screens.pause->bindings = MakeRef(bindings);
#endif
#if LF_GAMEAPP_HAS_GAME
        if (backpack) backpack->bindings = MakeRef(bindings);
#endif
        // Gameplay-only controls the director answers (developer keys only with --dev).
        o->AddComponent<SessionUpkeep>()->session = this;
    }

    void AddHints() {
        Label* l = EnsureRoot().AddChild<Label>("Control hints", "");
        l->SetAnchor(Pivot::Bottom);
        l->SetLocalPosition({0.0f, 26.0f});
        l->SetFontSize(20.0f);
        l->SetColor({1.0f, 1.0f, 1.0f, 0.85f});
        l->effect = Label::Effect::Outline;
        l->effectColor = {0.05f, 0.07f, 0.12f, 0.8f};
        l->SetActive(false);
        GameObject* o = scene->CreateObject("Control Hints");
        ControlHintView* v = o->AddComponent<ControlHintView>();
        v->controller = MakeRef(controller());
        v->game = MakeRef(director());
        v->bindings = MakeRef(bindings);
        v->label = l;
    }

    void Opened(Window& w) {
        window = &w;
        if (gameOptions.rememberWindow) placement = std::make_unique<WindowPlacementKeeper>(w, store);
        InstallSdlClipboard();
        clipboard = true;
        cameraFit->screen = w.drawableSize();
        cameraFit->Fit();
    }

    void Presented(long frame, double workSeconds) {
        // The sound device opens once the first frame is up (it can take a tenth of a second).
        if (frame == 1 && window && gameOptions.sound && audio.Open()) audio.FollowPause(*window);
        if (app.recordFrames && frame > 1) app.workTimes.push_back(static_cast<float>(workSeconds));
    }

    void Closing() {
        placement.reset();
        audio.Close();
        if (clipboard) RemoveSdlClipboard();
        clipboard = false;
        window = nullptr;
    }

    // Focus lost or the window minimised: a running fight pauses and stays paused until the
    // player resumes it (the sound follows the window on its own).
    void FocusPaused(bool lost) {
        // The player may be leaving for good (a phone kills a game left in the background):
        // what play fed the store so far is saved now, and the log folded into the file.
        if (lost) store.Checkpoint();
#if LF_GAMEAPP_HAS_SCREENS
        if (screens.pause) {
            screens.pause->OnFocusLost(lost);
            return;
        }
#endif
        Game* g = director();
        if (lost && g && g->flowState() == Game::FlowState::Fight && !pausedByFocus) {
            g->PauseGame();
            pausedByFocus = true;
        }
    }

    bool Paused() const {
#if LF_GAMEAPP_HAS_SCREENS
        if (screens.pause) return screens.pause->paused();
#endif
        return pausedByFocus;
    }

    void Pause() {
#if LF_GAMEAPP_HAS_SCREENS
        if (screens.pause) {
            screens.pause->Pause();
            return;
        }
#endif
        FocusPaused(true);
    }

    // Per frame: the quit request of the back key, the fallback resume, the camera's screen and
    // the frame timer record.
    class SessionUpkeep : public Component {
    public:
        GameSession* session = nullptr;
        void Update() override {
            GameSession& s = *session;
            if (platform::QuitRequested() && s.window) s.window->RequestQuit();
            if (s.window) {
                s.cameraFit->screen = s.window->drawableSize();
#if LF_GAMEAPP_HAS_SCREENS
                if (s.screens.controls) s.screens.controls->pixelRatio = s.window->pixelRatio();
#endif
#if LF_GAMEAPP_HAS_GAME
                if (ShowDamage* numbers = s.director()->damageDisplay()) {
                    numbers->screenWidth = s.window->drawableSize().x;
                    numbers->screenHeight = s.window->drawableSize().y;
                }
#endif
            }
            // The director's developer keys, for one frame each; only a developer's run has them.
            if (Game* g = s.director(); g && s.options.dev) {
                const Input& in = Input::Main();
                if (in.GetKeyDown(Key::H)) g->devKeyH = true;
                if (in.GetKeyDown(Key::O)) g->devKeyO = true;
            }
            if (s.pausedByFocus && AnyPress()) {
                s.pausedByFocus = false;
                if (Game* g = s.director()) g->ResumeGame();
            }
            if (s.app.recordFrames && time().frameCount > 1) {
                s.app.frameTimes.push_back(time().unscaledDeltaTime);
                s.app.recordedSeconds += time().unscaledDeltaTime;
                if (s.options.frameStats > 0.0 && s.app.recordedSeconds >= s.options.frameStats && s.window)
                    s.window->RequestQuit();
            }
            if (!openedLevel_ && ++frames_ >= 2) {
                openedLevel_ = true;
                // Without the menu screens the window opens straight into a level.
                if (!s.app.hasMenu() && s.window) s.app.StartLevel();
            }
        }

    private:
        static bool AnyPress() {
            const Input& in = Input::Main();
            if (in.GetMouseButtonDown(MouseButton::Left)) return true;
            for (const Touch& t : in.touches())
                if (t.phase == TouchPhase::Began) return true;
            for (int k = 1; k < static_cast<int>(Key::Count); ++k)
                if (in.GetKeyDown(static_cast<Key>(k))) return true;
            for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
                if (in.GetPadButtonDown(static_cast<PadButton>(b))) return true;
            return false;
        }
        bool openedLevel_ = false;
        int frames_ = 0;
    };
};

GameApp::GameApp(const AppOptions& app, const Options& options)
    : s_(std::make_unique<GameSession>(*this, app, options)) {}

GameApp::~GameApp() = default;

Scene& GameApp::scene() { return *s_->scene; }
Prefs& GameApp::store() const { return s_->store; }
Game* GameApp::game() const { return s_->director(); }
Controller* GameApp::controller() const { return s_->controller(); }
Camera* GameApp::camera() const { return s_->camera; }
InputBindings* GameApp::bindings() const { return s_->bindings; }
const WindowHooks& GameApp::hooks() const { return s_->hooks; }
bool GameApp::paused() const { return s_->Paused(); }
void GameApp::Pause() { s_->Pause(); }

bool GameApp::hasMenu() const {
#if LF_GAMEAPP_HAS_SCREENS
    return s_->screens.menu != nullptr;
#else
    return false;
#endif
}

void GameApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) scene().StepFixed();
}

bool GameApp::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    Scene& sc = scene();
    const double until = sc.time().time + maxSeconds;
    long framesLeft = static_cast<long>(maxSeconds * 240.0) + 10;
    while (!done()) {
        if (sc.time().time >= until || framesLeft-- <= 0) return false;
        sc.StepFixed();
    }
    return true;
}

void GameApp::StartLevel() {
    Game* g = game();
    if (!g) return;
    if (scene().time().frameCount < 1) StepFrames(1);  // the director's Start loads the menu first
    g->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    g->TouchToStartGame();
}

bool GameApp::StartFight() {
    Game* g = game();
    if (!g) return false;
    StartLevel();
    return StepUntil([g] { return g->flowState() == Game::FlowState::Fight; }, 15.0);
}

bool GameApp::UseArena(int id) {
#if LF_GAMEAPP_HAS_GAME
    Game* g = game();
    if (!g || !g->gameSession) return false;
    bool known = false;
    for (const Template<Map>& t : g->mapTemplates()) known = known || (t.definition && t.definition->id == id);
    if (!known) return false;
    g->gameSession->currentMapID = id;
    g->SpawnMap();
    Map* map = g->playingMap();
    if (!map) return false;
    for (size_t i = 0; i < g->players().size(); ++i)
        if (CharacterInformation* info = g->players()[i].Get())
            info->transform().SetPosition(map->spawnPosition[i]);
    return true;
#else
    (void)id;
    return false;
#endif
}

namespace {

// Prepares the named view in `app` headless; returns the game seconds still to run in the window
// before the capture, or a negative number when the name is unknown or the view cannot be made.
double PrepareView(GameApp& app, const std::string& name, double after) {
    Game* g = app.game();
    if (name.empty() || name == "fight") {
        if (!app.StartFight()) return -1.0;
        return after;
    }
    if (name == "menu") return after;
    if (!g) return -1.0;
    if (name == "countdown") {
        app.StartLevel();
        // Far enough in for a number to be up, never past the countdown.
        return std::min(after, 1.2);
    }
    if (name == "round-change") {
#if LF_GAMEAPP_HAS_GAME && LF_GAMEAPP_HAS_SCREENS
        // The countdown of a round change at level 30 (whose target takes more than a round):
        // a few seconds of fighting, the three opponents down, the new arena slid in.
        QuickplayMode::SetLevel(app.store(), 30);
        if (!app.StartFight()) return -1.0;
        app.StepUntil([] { return false; }, 3.0);
        for (size_t i = 1; i < g->players().size(); ++i)
            if (CharacterInformation* enemy = g->players()[i].Get())
                if (CharacterHealth* h = enemy->health(); h && enemy->isAlive) h->TakeDamage(1000.0f, nullptr, false);
        if (!app.StepUntil([g] { return g->flowState() == Game::FlowState::Countdown; }, 10.0)) return -1.0;
        return std::min(after, 0.6);
#else
        return -1.0;
#endif
    }
    if (name == "pause") {
        if (!app.StartFight()) return -1.0;
        app.StepUntil([] { return false; }, after);
#if LF_GAMEAPP_HAS_GAME
        // Paused just after a hit, so the card stands over a fresh damage number.
        if (const ShowDamage* numbers = g->damageDisplay())
            app.StepUntil(
                [numbers] {
                    for (const DamageLabel& l : numbers->labels())
                        if (l.age >= 0.1f && l.age < 0.3f) return true;
                    return false;
                },
                30.0);
#endif
        app.Pause();
        return 0.0;
    }
#if LF_GAMEAPP_HAS_GAME
    if (name == "freeze") {
        // The player armed with the SMG freezes the others and fires at them: the shot after
        // which tracers are in flight past a frozen stickman.
        if (!app.StartFight()) return -1.0;
        app.StepUntil([] { return false; }, after);
        Controller* c = app.controller();
        CharacterInformation* me = g->player();
        if (!c || !me) return -1.0;
        constexpr int kSmg = 2;  // the weapon table's SMG row
        g->SpawnWeapon(kSmg, me, glm::vec3(0.0f), true, 0);
        c->UsePowerUp(2);
        const bool flying = app.StepUntil(
            [&app, me] {
                for (const MotionTrail* t : app.scene().FindObjectsOfType<MotionTrail>()) {
                    const Bullet* b = t->GetComponent<Bullet>();
                    if (!b || b->shooter.Get() != me || !t->gameObject()->activeInHierarchy()) continue;
                    const glm::vec3 at = t->transform().position();
                    if (t->shownLength() > 2.0f && std::abs(at.z) < 11.0f && at.y > 0.0f && at.y < 11.0f) return true;
                }
                return false;
            },
            2.8);
        return flying ? 0.0 : -1.0;
    }
#endif
    if (name == "keyboard" || name == "controller" || name == "touch") {
        // A fight played from the keyboard or a controller: the on-screen controls give way to
        // the hint line of that device. Touch: the on-screen controls a finger brings up.
        if (!app.StartFight()) return -1.0;
        Input& in = Input::Main();
        if (name == "touch") {
            in.UseDevice(InputDevice::Touch);
        } else if (name == "keyboard") {
            in.KeyEvent(Key::D, true);
            in.KeyEvent(Key::D, false);
        } else {
            in.PadConnected(0);
            in.PadButtonEvent(0, PadButton::A, true);
            in.PadButtonEvent(0, PadButton::A, false);
        }
        return after;
    }
    if (name == "hit") {
        if (!app.StartFight()) return -1.0;
#if LF_GAMEAPP_HAS_GAME
        ShowDamage* numbers = g->damageDisplay();
        if (!numbers) return -1.0;
        // The first damage number, a moment after it rose (large and fully opaque).
        const bool hit = app.StepUntil(
            [numbers] { return !numbers->labels().empty() && numbers->labels().front().age >= 0.12f; }, 90.0);
        return hit ? 0.0 : -1.0;
#else
        return -1.0;
#endif
    }
#if LF_GAMEAPP_HAS_SCREENS
    if (name == "shop" || name == "settings" || name == "controls") {
        // The menu's shop on its weapons tab (a first visit: the interstitial card comes first
        // unless --auto-ads answers it), its settings card, or the controls screen over it.
        if (app.scene().time().frameCount < 1) app.StepFrames(1);
        MenuUI* menu = app.scene().FindObjectOfType<MenuUI>();
        if (!menu) return -1.0;
        if (name == "shop") {
            menu->OpenShop();
        } else {
            menu->ShowOptions();
            if (name == "controls")
                if (OptionsUI* options = app.scene().FindObjectOfType<OptionsUI>()) options->ControlsButton();
        }
        return after;
    }
    if (name == "lobby") {
        // The versus lobby with every kind of seat: the left keys joined and ready, a controller
        // joined choosing its outfit, a computer player and an empty seat.
        if (app.scene().time().frameCount < 1) app.StepFrames(1);
        MenuUI* menu = app.scene().FindObjectOfType<MenuUI>();
        VersusLobbyUI* lobby = app.scene().FindObjectOfType<VersusLobbyUI>();
        if (!menu || !lobby) return -1.0;
        PersistenData(app.store()).SetOutfitLevel(1, 0);
        Input::Main().PadConnected(0);
        menu->OpenVersus();
        VersusLobby& seats = lobby->lobby();
        seats.Join(InputSource::Keyboard(BindingSet::KeyboardLeft));
        seats.Join(InputSource::Keyboard(BindingSet::KeyboardLeft));
        seats.Join(InputSource::Pad(0), 1);
        seats.CycleOutfit(InputSource::Pad(0), 1);
        seats.ToggleEmpty(3);
        return after;
    }
    if (name == "versus-results") {
        // The results card of a match of three seats (made-up figures: the card, not a match).
        if (app.scene().time().frameCount < 1) app.StepFrames(1);
        VersusResultsUI* card = app.scene().FindObjectOfType<VersusResultsUI>();
        if (!card) return -1.0;
        Input::Main().PadConnected(0);
        VersusSetup setup;
        setup.seats[0] = {VersusSeat::Kind::Human, InputSource::Keyboard(BindingSet::KeyboardLeft), 0};
        setup.seats[1] = {VersusSeat::Kind::Human, InputSource::Pad(0), 3};
        setup.seats[3].kind = VersusSeat::Kind::None;
        VersusResults results;
        results.winner = 1;
        results.rounds = 5;
        results.seats[0] = {2, 3, 412.5f, 1};
        results.seats[1] = {3, 4, 530.0f, 2};
        results.seats[2] = {0, 1, 187.0f, 0};
        g->ShowBlur(true);
        card->Show(setup, results, content::PlayerColors(PersistenData(app.store()).ColorBlindPalette()));
        return after;
    }
    if (name == "offer") {
        // The pre-level screen of a player who owns the pistol: the weapon choice with the
        // free-weapon offer beside it.
        if (app.scene().time().frameCount < 1) app.StepFrames(1);
        // The offer needs a loaded video.
        app.StepUntil([g] { return g->rewardedVideo() && g->rewardedVideo()->IsRewardedReady(); }, 10.0);
        PersistenData(app.store()).SetWeaponLevel(0, 0);
        g->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        return after;
    }
    if (name == "rate") {
        // The results of the third level, won, with the rating prompt over them.
        QuickplayMode::SetLevel(app.store(), IngameUI::kRateFromLevel);
        if (!app.StartFight()) return -1.0;
        g->devKeyH = true;  // the three opponents fall to the player
        if (!app.StepUntil([g] { return g->flowState() == Game::FlowState::Results; }, 30.0)) return -1.0;
        return std::max(after, static_cast<double>(IngameUI::kRatePromptDelay) + 0.5);
    }
#endif
    if (name.rfind("arena-", 0) == 0) {
        int id = -1;
        try {
            id = std::stoi(name.substr(6));
        } catch (...) {
            return -1.0;
        }
        app.StartLevel();
        if (!app.UseArena(id)) return -1.0;
        if (!app.StepUntil([g] { return g->flowState() == Game::FlowState::Fight; }, 15.0)) return -1.0;
        return after;
    }
    return -1.0;
}


// A level's fight in the window, the player's stickman on the autopilot, for options.frameStats
// seconds of real time; prints the distribution of the frame times the loop handed the game.
int RunFrameStats(const AppOptions& options) {
    const ScratchPrefs scratch(options.prefsPath);
    GameApp::Options go;
    go.store = &scratch.store();
    go.autopilot = true;
    GameApp app(options, go);
    if (!app.StartFight()) {
        Log("frame stats: the level's fight did not start");
        return 1;
    }
    app.recordFrames = true;
    if (RunWindowed(options, app.scene(), app.hooks()) != 0) return 1;
    const FrameStats st = SummariseFrames(app.frameTimes);
    Logf("frame stats: {} frames in {:.1f} s at {} x {}: median {:.2f} ms, p90 {:.2f} ms, p99 {:.2f} ms, "
         "max {:.2f} ms ({:.1f} fps from the median)",
         st.frames, app.recordedSeconds, options.width, options.height, st.median * 1e3, st.p90 * 1e3,
         st.p99 * 1e3, st.max * 1e3, st.median > 0.0 ? 1.0 / st.median : 0.0);
    const FrameStats work = SummariseFrames(app.workTimes);
    Logf("frame work: median {:.2f} ms, p90 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms (each frame's own time, "
         "without the wait for the next)",
         work.median * 1e3, work.p90 * 1e3, work.p99 * 1e3, work.max * 1e3);
    return 0;
}

}  // namespace

FrameStats SummariseFrames(std::vector<float> seconds) {
    FrameStats st;
    st.frames = static_cast<int>(seconds.size());
    if (seconds.empty()) return st;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        const size_t i = std::min(seconds.size() - 1, static_cast<size_t>(q * static_cast<double>(seconds.size())));
        return static_cast<double>(seconds[i]);
    };
    st.median = at(0.5);
    st.p90 = at(0.9);
    st.p99 = at(0.99);
    st.max = seconds.back();
    return st;
}

int RunGameWindow(const AppOptions& options) {
    if (options.frameStats > 0.0) return RunFrameStats(options);
#ifdef __EMSCRIPTEN__
    // In the browser the game outlives this call (see RunWindowed).
    auto* app = new GameApp(options, {});
    return RunWindowed(options, app->scene(), app->hooks());
#else
    GameApp::Options go;
    go.rememberWindow = true;
    GameApp app(options, go);
    return RunWindowed(options, app.scene(), app.hooks());
#endif
}

#if LF_GAMEAPP_HAS_SCENARIOS
// Keeps the camera beside the first stickman's hip (the scenarios walk off the middle).
class FollowFirstStickman : public Component {
public:
    void LateUpdate() override {
        const std::vector<CharacterInformation*> all = scene().FindObjectsOfType<CharacterInformation>();
        if (all.empty()) return;
        const Rigidbody* hip = all.front()->mainRig.Get();
        const glm::vec3 p = hip ? hip->transform().position() : all.front()->transform().position();
        transform().SetPosition({-9.0f, 1.4f, p.z});
    }
};

// A PNG of a named physics scenario on flat ground, `seconds` (or --after) into it.
int ScenarioScreenshot(const AppOptions& options) {
    std::unique_ptr<content::StickmanArena> arena = content::MakeScenario(options.scenario, options.seed);
    if (!arena) return 2;
    Scene& sc = arena->scene();
    // The proving ground's floor and walls are colliders only: give them boxes to see, and
    // the first background behind.
    for (BoxCollider* box : sc.FindObjectsOfType<BoxCollider>()) {
        GameObject* o = box->gameObject();
        if (o->GetComponentInParent<CharacterInformation>() || o->GetComponent<ShapeRenderer>()) continue;
        auto* shape = o->AddComponent<ShapeRenderer>();
        const bool floor = o->name == "Floor";
        shape->kind = floor ? ShapeKind::Platform : ShapeKind::Wall;
        shape->size = box->size();
        shape->color = floor ? Rgba8(92, 108, 140) : Rgba8(70, 80, 104);
    }
    sc.CreateObject("Background")->AddComponent<BackgroundPicture>()->id = 0;
    GameObject* cam = sc.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPositionAndRotation({-9.0f, 1.4f, 0.0f}, EulerToQuat({0.0f, 90.0f, 0.0f}));
    cam->AddComponent<Camera>()->fieldOfView = 40.0f;
    cam->AddComponent<FollowFirstStickman>();
    AppOptions o = options;
    if (options.seconds > 0.0) o.after = options.seconds;
    const int rc = RunScreenshot(o, sc);
    sc.Clear();
    return rc;
}
#endif

int RunGameScreenshot(const AppOptions& options) {
    if (options.scenario == "showcase") return RunShowcase(options);
#if LF_GAMEAPP_HAS_SCENARIOS
    if (content::FindScenario(options.scenario)) return ScenarioScreenshot(options);
#endif
    const ScratchPrefs scratch(options.prefsPath);
    GameApp::Options go;
    go.store = &scratch.store();
    go.sound = false;
    go.music = false;
    go.autopilot = options.scenario != "menu";  // the player's stickman fights too
    GameApp app(options, go);
    const double rest = PrepareView(app, options.scenario, options.after);
    if (rest < 0.0) {
        Logf("screenshot: cannot show '{}' (views: fight, countdown, round-change, hit, arena-N, pause, freeze, "
             "keyboard, controller, touch, menu, shop, settings, controls, offer, rate, showcase, "
             "or a physics scenario)",
             options.scenario);
        return 2;
    }
    AppOptions o = options;
    o.after = rest;
    return RunScreenshot(o, app.scene(), app.hooks());
}

namespace {
const bool registeredWindow = RegisterRunner(RunMode::Window, &RunGameWindow);
const bool registeredScreenshot = RegisterRunner(RunMode::Screenshot, &RunGameScreenshot);
}  // namespace

}  // namespace lf::app

#endif  // LIMBFALL_HAS_WINDOW
