// Assembly of the game scene.
#include "content/GameScene.h"

#include "content/StickmanTemplate.h"

#include "content/Catalogue.h"
#include "content/Weapons.h"
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/BackgroundPicture.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/control/AIController.h"
#include "game/control/Autopilot.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"
#include "game/flow/Game.h"
#include "game/flow/LevelStatistics.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/DirectorView.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::content {

// Switches off contacts within each slot's layer, so the parts of one stickman don't push each
// other apart. Pairs of different slot layers are not touched here, so this does not stop fighters
// from hitting one another.
void SetUpStickmanLayers() {
    for (int layer : Game::kSlotLayers) Physics::IgnoreLayerCollision(layer, layer, true);
}

// Only the definitions are made here; the hooks and the stickman builder run later, once per
// object wanted, and take the scene as an argument instead of capturing it.
GameContent DefaultGameContent(Scene& scene) {
    GameContent c;
    WeaponCatalogue weapons = MakeWeaponCatalogue(scene);
    c.weapons = std::move(weapons.pool);
    c.explodingBox = ExplodingBoxTemplate(scene);
    // Built at the origin without a parent, because the arena builder parents the crate and then
    // sets its local position from the layout.
    c.arenaParts.bombCrate = [](Scene& s) { return BuildBombCrate(s, nullptr, glm::vec3(0.0f)); };
    c.arenaParts.laserTurret = [](Scene& s, const glm::vec3& muzzle, const glm::vec3& reach) {
        // The turret stands just behind its beam's start point.
        const glm::vec3 dir = glm::normalize(reach);
        // The reach must not be zero, as it is normalized for the direction. For a muzzle at (0,
        // 0.9, -11.4) and a reach of 8 along (0, 0.447, 0.894), the turret stands at about (0,
        // 0.72, -11.76) and its beam is 8 long.
        return BuildLaserTurret(s, nullptr, muzzle - dir * 0.4f, dir, glm::length(reach));
    };
    c.arenaParts.laser = [](Scene& s, const glm::vec3& start, const glm::vec3& reach) {
        // The extra unit carries the beam past the surface it should end on. In Balcony it starts
        // at z = 11.95 with a reach of 24, which would end at -12.05, barely inside the wall's
        // face at -12; with 25 it runs to -13.05 and meets the wall for certain.
        return BuildLaser(s, nullptr, start, glm::normalize(reach), glm::length(reach) + 1.0f);
    };
    // The ragdoll stickman with its fighting rig and a computer brain (the director hands slot 0
    // to the player's controls).
    c.stickman.build = [](Scene& s) {
        // Whichever slot it is meant for, a stickman starts out at the origin on the first slot's
        // layer with a computer brain.
        const Stickman man = BuildStickman(s, StickmanDefinition::Default(), glm::vec3(0.0f), Game::kSlotLayers[0]);
        man.root->AddComponent<AIController>();
        return man.info;
    };
    return c;
}

GameScene::GameScene(const GameSceneOptions& options) {
    // Without a store from the caller, saved state lives in memory only, and this object owns it.
    if (!options.store) ownStore_ = Prefs::OpenInMemory();
    scene.SetPrefs(options.store ? *options.store : *ownStore_);
    world = std::make_unique<PhysicsWorld>(scene);
    SetUpStickmanLayers();
    LangMgr::Instance().init();
    // A content hook replaces the default content as a whole; nothing is merged.
    const GameContent content = options.content ? options.content(scene) : DefaultGameContent(scene);

    GameObject* catalogue = scene.CreateObject("Storage");
    storage = catalogue->AddComponent<Storage>();
    storage->outfits = Outfits();
    storage->powerUps = PowerUps();
    // The shop lists the weapon definitions in pool order, the same ones the game gets its pool
    // from below.
    for (const Template<Weapon>& w : content.weapons) storage->weapons.push_back(w.definition);
    missions = catalogue->AddComponent<DailyMissionController>();

    background = scene.CreateObject("Background")->AddComponent<BackgroundPicture>();

    GameObject* ui = scene.CreateObject("In-game UI");
    ingame = ui->AddComponent<IngameUI>();
    revive = ui->AddComponent<WatchVideoContinue>();
    ads = ui->AddComponent<StandInRewardedVideo>();
    // The in-game UI, the revive offer and the game all share this one video service.
    ingame->ads = ads;
    revive->ads = ads;

    GameObject* controls = scene.CreateObject("Controls");
    pad = controls->AddComponent<UIGamePad>();
    controller = controls->AddComponent<Controller>();
    controller->moveJoystick = MakeRef(pad);

    GameObject* director = scene.CreateObject("Game");
    director->SetActive(false);  // fields first, then Awake
    game = director->AddComponent<Game>();
    game->SetPlayerTemplate(content.stickman);
    game->SetMapTemplates(MakeArenaTemplates(scene, content.arenaParts));
    game->SetWeaponPool(content.weapons);
    game->SetExplodingBox(content.explodingBox);
    game->SetPlayerController(controller);
    game->SetAllowComputer(options.allowComputer);
    game->SetDailyMission(missions);
    game->SetMapBackground(background);
    game->SetRewardedVideo(ads);
    const auto drops = WeaponDropPoints();
    game->SetWeaponSpawns({drops.begin(), drops.end()});
    // This palette holds only until the first level start, when the handler below sets the one
    // chosen in the settings.
    game->SetPlayerColors(PlayerColors());
    // Each level is coloured as the settings say when it starts (before its stickmen spawn).
    game->OnLevelStarted.Add([game = game] { game->SetPlayerColors(PlayerColors(PersistenData::Of(*game).ColorBlindPalette())); });
    ingame->game = MakeRef(game);
    // Added while the object is still inactive, like the statistics below, so their references are
    // set before they wake together with the game.
    view = director->AddComponent<DirectorView>();
    view->ingame = MakeRef(ingame);
    view->revive = MakeRef(revive);
    if (options.statistics) {
        stats = director->AddComponent<LevelStatistics>();
        stats->game = MakeRef(game);
    }
    director->SetActive(true);
    // Comes after the activation, so both the view and the game have woken by the time they are
    // connected.
    view->Watch(*game);

    if (options.autopilot) {
        GameObject* pilot = scene.CreateObject("Autopilot");
        autopilot = pilot->AddComponent<Autopilot>();
        // The autopilot is handed the same controller and pad that serve the player, so it plays
        // through the ordinary controls.
        autopilot->controller = MakeRef(controller);
        autopilot->pad = MakeRef(pad);
    }
}

// The objects go first, while the physics world their bodies and colliders belong to still exists;
// the world follows, while the scene it was built on is still there. An own store outlasts both
// steps, since members are destroyed after this body.
GameScene::~GameScene() {
    scene.Clear();
    world.reset();
}

}  // namespace lf::content
