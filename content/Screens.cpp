// Assembles the screens: components on one object, widget trees in the scene's canvas, and the
// director's hooks.
#include "content/Screens.h"

#include "content/Arenas.h"
#include "content/Catalogue.h"
#include "content/ScreenWidgets.h"
#include "content/ScreensParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/UICanvas.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/Weapon.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/Map.h"
#include "game/progress/PersistenData.h"
#include "game/ui/BindingsUI.h"
#include "game/ui/ControlsView.h"
#include "game/ui/DirectorView.h"
#include "game/ui/IngameUI.h"
#include "game/ui/IngameView.h"
#include "game/ui/LanguageInit.h"
#include "game/ui/MenuUI.h"
#include "game/ui/MenuVisualEffectController.h"
#include "game/ui/MusicBox.h"
#include "game/ui/OptionsUI.h"
#include "game/ui/PauseCard.h"
#include "game/ui/PublisherOverlay.h"
#include "game/ui/ReconnectPrompt.h"
#include "game/ui/ScreensDriver.h"
#include "game/ui/ShareNotice.h"
#include "game/ui/VersusHud.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusResultsUI.h"
#include "game/ui/WatchVideoContinue.h"
#include "game/progress/PersistenData.h"

namespace lf {
namespace {

// Four demo stickmen from the player template in a copy of the first arena, under one root
// that the menu shows and hides.
void BuildDemoFight(Scene& scene, Game& game, MenuVisualEffectController& demo) {
    // Without a buildable first arena there is no demo at all, and `visualObject` stays unset.
    if (game.mapTemplates().empty() || !game.mapTemplates().front().build) return;
    GameObject* root = scene.CreateObject("MenuDemo");
    demo.visualObject = root->ref();
    if (Map* arena = game.mapTemplates().front().Instantiate(scene)) {
        // Everything in the demo hangs under the one root, so a single SetActive shows or hides it
        // all.
        arena->transform().SetParent(&root->transform(), true);
        demo.demoMap = MakeRef(arena);
    }
    for (int i = 0; i < 4 && game.playerTemplate().build; ++i) {
        CharacterInformation* p = game.playerTemplate().Instantiate(scene);
        // A stickman that could not be made is skipped, so `demoPlayers` can hold fewer than four.
        if (!p) continue;
        p->transform().SetParent(&root->transform(), true);
        demo.demoPlayers.push_back(MakeRef(p));
    }
    for (const Color& c : game.playerColors()) demo.playerColors.push_back(c);
    root->SetActive(false);  // the director's LoadMenu shows it
}

// Returns the component the reference already holds, or adds one to the fallback object. The new
// one is stored back through `ref`, so everyone else who reads that reference gets the same
// component.
template <class T>
T* FindOrAdd(Ref<T>& ref, GameObject* fallbackHost) {
    if (T* t = ref.Get()) return t;
    T* made = fallbackHost->AddComponent<T>();
    ref = MakeRef(made);
    return made;
}

// Fills the menu hooks the director's view calls. The closures hold references and check them on
// each call, so a hook whose target has been destroyed does nothing instead of touching a dead
// object.
void BindDirector(Scene& scene, DirectorView& view, const Screens& s, Widget* blur) {
    Ref<MenuUI> menu = MakeRef(s.menu);
    Ref<MenuVisualEffectController> demo = MakeRef(s.visualEffect);
    WidgetRef<Widget> blurRef = blur;
    // Copied at this moment, so `coinCounter` must be set before this function runs; a counter
    // assigned later would not be seen.
    WidgetRef<Widget> coin = s.menu->coinCounter;
    DirectorView::MenuSide& side = view.menuSide;
    side.showMenu = [menu, demo](bool start) {
        if (MenuUI* m = menu.Get()) m->Show();
        if (MenuVisualEffectController* d = demo.Get()) d->Show(start);
    };
    side.hideMenu = [menu, demo] {
        if (MenuUI* m = menu.Get()) m->Hide();
        if (MenuVisualEffectController* d = demo.Get()) d->Hide();
    };
    // The dimmer over the picture, and the camera's own blur where the renderer offers it.
    side.showBlur = [blurRef, &scene](bool show) {
        if (Widget* b = blurRef.Get()) b->SetActive(show);
        if (Camera* c = Camera::Main(scene)) c->blur = show;
    };
    side.showCoinTopRight = [coin](bool show) {
        if (Widget* c = coin.Get()) c->SetActive(show);
    };
    side.setMenuLevelCaption = [menu](const std::string& text) {
        if (MenuUI* m = menu.Get())
            if (Label* l = m->lbLevelOutMenu.Get()) l->SetText(text);
    };
    side.showMenuButtons = [menu](bool start) {
        if (MenuUI* m = menu.Get()) m->ShowBtns(start);
    };
}

// The versus screens and the director's match: the lobby starts it, the display follows its
// rounds, the results card closes it and leads on.
void BindVersus(Game& game, const Screens& s, IngameUI& ingame) {
    const Ref<Game> director = MakeRef(&game);
    const Ref<VersusHud> hud = MakeRef(s.versusHud);
    const Ref<VersusResultsUI> results = MakeRef(s.versusResults);
    const Ref<IngameUI> inplay = MakeRef(&ingame);
    const Ref<MenuUI> menu = MakeRef(s.menu);
    // Evaluated at each use, so a changed colour-blind setting applies from the next match or
    // results card. Without a director the normal palette is used.
    auto colors = [director] {
        const Game* g = director.Get();
        return content::PlayerColors(g && PersistenData::Of(*g).ColorBlindPalette());
    };
    s.versusLobby->startMatch = [director](const VersusSetup& setup) {
        if (Game* g = director.Get()) g->StartVersus(setup);
    };
    s.versusResults->rematch = [director] {
        if (Game* g = director.Get()) g->Rematch();
    };
    s.versusResults->toLobby = [director] {
        if (Game* g = director.Get()) g->BackToLobby();
    };
    s.versusResults->toMenu = [director] {
        if (Game* g = director.Get()) g->LoadMenu(false);
    };
    const Ref<DirectorView> view = MakeRef(&DirectorView::For(game));
    game.OnVersusStarted.Add([hud, inplay, colors, view](const VersusSetup& setup) {
        // A match pays no coins: no counter over the fight.
        if (DirectorView* v = view.Get(); v && v->menuSide.showCoinTopRight) v->menuSide.showCoinTopRight(false);
        if (VersusHud* h = hud.Get()) h->Begin(setup, colors());
        // Stays set through the results and a rematch; only the return to the menu clears it.
        if (IngameUI* u = inplay.Get()) u->versusMatch = true;
    });
    game.OnVersusRoundWon.Add([hud](int seat, const std::array<int, kVersusSeats>& wins) {
        if (VersusHud* h = hud.Get()) h->RoundWon(seat, wins);
    });
    // The in-match display is closed before the card opens. The card also needs the setup, which
    // is fetched from the director because the event carries only the outcome; without a setup no
    // card is shown.
    game.OnVersusResults.Add([hud, results, director, colors](const VersusResults& outcome) {
        if (VersusHud* h = hud.Get()) h->End();
        const Game* g = director.Get();
        const VersusSetup* setup = g ? g->versusSetup() : nullptr;
        if (VersusResultsUI* r = results.Get(); r && setup) r->Show(*setup, outcome, colors());
    });
    game.OnVersusLobby.Add([menu] {
        if (MenuUI* m = menu.Get()) m->OpenVersus();
    });
    // Back on the menu (from the card, the pause card or a quick-play level's end) nothing of a
    // match stays up.
    game.OnMenuShown.Add([hud, inplay, results](bool) {
        // This also runs after a quick-play level and after results that already ended the
        // display, so End must cope with a repeated call and with one that had no Begin.
        if (VersusHud* h = hud.Get()) h->End();
        if (IngameUI* u = inplay.Get()) u->versusMatch = false;
        if (VersusResultsUI* r = results.Get()) r->Hide();
    });
}

}  // namespace

// Works in a fixed order: all components first, then the references between them, then the widget
// trees, and last the director's hooks, which copy widgets the earlier steps have to provide.
// Reordering these stages can leave hooks bound to empty references.
Screens BuildScreens(Scene& scene, Game& game, const ScreensOptions& options) {
    Screens s;
    GameObject* obj = scene.CreateObject("Screens");
    s.object = obj;
    obj->AddComponent<LanguageInit>();
    s.driver = obj->AddComponent<ScreensDriver>();
    s.menu = obj->AddComponent<MenuUI>();
    s.options = obj->AddComponent<OptionsUI>();
    s.bindings = obj->AddComponent<BindingsUI>();
    s.visualEffect = obj->AddComponent<MenuVisualEffectController>();
    DirectorView* view = &DirectorView::For(game);
    // The view may already hold a display and a revive offer made with the scene. They are reused,
    // since a second pair would not be the one the director's events drive.
    IngameUI* ingameUI = FindOrAdd(view->ingame, obj);
    WatchVideoContinue* watch = FindOrAdd(view->revive, obj);
    s.ingame = obj->AddComponent<IngameView>();
    s.controls = obj->AddComponent<ControlsView>();
    s.pause = obj->AddComponent<PauseCard>();
    s.reconnect = obj->AddComponent<ReconnectPrompt>();
    s.share = obj->AddComponent<ShareNotice>();
    s.publisher = obj->AddComponent<PublisherOverlay>();
    s.versusLobby = obj->AddComponent<VersusLobbyUI>();
    s.versusResults = obj->AddComponent<VersusResultsUI>();
    s.versusHud = obj->AddComponent<VersusHud>();
    if (options.music) {
        GameObject* musicObject = scene.CreateObject("MusicBox", &obj->transform());
        musicObject->AddComponent<AudioSource>();
        s.music = musicObject->AddComponent<MusicBox>();
        // One slot per track is reserved without filling it; `loadClip` is what turns a track
        // index into its clip.
        s.music->clips.resize(static_cast<size_t>(audio::MusicTrackCount()));
        s.music->loadClip = [](int i) { return audio::SoundBank::Instance().MusicWhenReady(i); };
    }

    // An existing canvas is shared, so these trees join whatever it already shows.
    UICanvas* canvas = scene.FindObjectOfType<UICanvas>(true);
    if (!canvas) canvas = scene.CreateObject("UICanvas")->AddComponent<UICanvas>();
    UIRoot& root = canvas->root();
    s.root = &root;
    // The closure keeps its own PersistenData over the scene's saved data, so that store must live
    // as long as the root can report clicks.
    root.clickFeedback = [saved = PersistenData(scene.prefs())] { screens::ClickSound(saved); };

    // References between the screens and the director.
    const Ref<Game> director = MakeRef(&game);
    s.menu->game = director;
    s.menu->options = MakeRef(s.options);
    s.menu->versus = MakeRef(s.versusLobby);
    s.versusHud->game = director;
    s.versusLobby->backToMenu = [director] {
        if (Game* g = director.Get()) g->LoadMenu(false);
    };
    // Read on each call, so the lobby follows the colour-blind setting without being rebuilt.
    s.versusLobby->seatColors = [saved = PersistenData(scene.prefs())] { return content::PlayerColors(saved.ColorBlindPalette()); };
    s.versusLobby->outfits = [] { return content::Outfits(); };
    s.options->game = director;
    s.options->controls = MakeRef(s.bindings);
    s.visualEffect->game = director;
    s.ingame->ui = MakeRef(ingameUI);
    s.ingame->watch = MakeRef(watch);
    s.ingame->game = director;
    // A lookup given in the options wins; the one below is only the default.
    s.ingame->weaponInfo = options.weaponInfo;
    if (!s.ingame->weaponInfo) {
        // From the director's pool: ids equal indices.
        s.ingame->weaponInfo = [director](int id) -> std::optional<WeaponCellItem> {
            const Game* g = director.Get();
            // With 10 weapons in the pool, ids 0 to 9 are accepted; -1 or 10 gives no cell instead
            // of reading outside the vector.
            if (!g || id < 0 || id >= static_cast<int>(g->weaponPool().size())) return std::nullopt;
            const Weapon* w = g->weaponPool()[static_cast<size_t>(id)].definition;
            // A pool entry may lack its definition, which also counts as no weapon.
            if (!w) return std::nullopt;
            return WeaponCellItem{w->id, w->itemName, w->sprName};
        };
    }
    s.controls->controller = MakeRef(game.playerController());
    s.pause->game = director;
    s.pause->ingameUI = MakeRef(ingameUI);
    s.reconnect->pause = MakeRef(s.pause);
    s.publisher->publisher = options.publisher;
    // A display that already knows its director keeps it.
    if (!ingameUI->game) ingameUI->game = director;

    // Widget trees, back to front.
    Widget* blur = screens::BuildBlur(root);
    screens::BuildMenu(root, *s.menu, *s.driver);
    screens::BuildSettings(root, *s.options, *s.driver);
    screens::BuildControlsScreen(root, *s.bindings);
    screens::BuildIngame(root, *s.ingame, *ingameUI, *s.controls, *s.pause, *s.driver);
    // The revive offer is built inside the in-game panel, so BuildIngame must have run; without a
    // panel the offer gets no widgets.
    if (Widget* panel = s.ingame->panel.Get()) screens::BuildRevive(*panel, *s.ingame, *watch);
    screens::BuildVersusHud(root, *s.versusHud);
    screens::BuildPause(root, *s.pause, *s.driver);
    screens::BuildReconnect(root, *s.reconnect, *s.driver);
    screens::BuildShareNotice(root, *s.share);
    screens::BuildVersusLobby(root, *s.versusLobby);
    screens::BuildVersusResults(root, *s.versusResults);
    screens::BuildPublisher(root, *s.publisher, *s.driver);

    // Panels that cover the demo fight silence it.
    s.visualEffect->topPanel = {s.options->Panel, s.versusLobby->Panel, s.publisher->videoCard,
                                s.publisher->interstitialCard};
    if (options.demoFight) BuildDemoFight(scene, game, *s.visualEffect);
    // The camera holds still while the demo fights behind the menu.
    if (CameraShakeController* shake = CameraShakeController::Instance())
        shake->menuVisualEffect = MakeRef(s.visualEffect);
    // Comes after the trees because it takes the blur widget and the menu's coin counter as they
    // are now.
    BindDirector(scene, *view, s, blur);
    BindVersus(game, s, *ingameUI);
    // Nothing of the menu shows until the director asks for it through `showMenu`.
    s.menu->Hide();
    s.ingame->Refresh();
    // The driver was handed to the builders above, so its texts are applied only once all of them
    // have run.
    s.driver->texts.Apply();
    return s;
}

}  // namespace lf
