#pragma once
// The game scene as the runners build it: a physics world, the director with its templates
// (stickman, arenas, weapon pool, exploding box), the player's controls with the steering
// joystick, the in-game display, the revive offer, the catalogue, the daily missions, the
// background picture and a rewarded-video service. Headless runs add the autopilot and the
// level statistics.

#include <functional>
#include <memory>
#include <vector>

#include "content/Arenas.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace lf {
class AIController;
class Autopilot;
class BackgroundPicture;
class CharacterInformation;
class Controller;
class DailyMissionController;
class DirectorView;
class Game;
class IngameUI;
class LevelStatistics;
class PhysicsWorld;
class Prefs;
class RewardedVideo;
class StandInRewardedVideo;
class Storage;
class UIGamePad;
class WatchVideoContinue;
class Weapon;
}  // namespace lf

namespace lf::content {

// What the other layers give the scene: the stickman, the weapons, the box and the arena parts.
struct GameContent {
    Template<CharacterInformation> stickman;
    std::vector<Template<Weapon>> weapons;
    Template<GameObject> explodingBox;
    ArenaParts arenaParts;
};

// The stickman, weapons, box and arena parts of this build, made in `scene`.
GameContent DefaultGameContent(Scene& scene);

struct GameSceneOptions {
    bool autopilot = false;   // headless play: the autopilot steers the player's stickman
    bool statistics = false;  // count what happens per level
    bool allowComputer = true;
    // Replaces DefaultGameContent (tests).
    std::function<GameContent(Scene&)> content;
    // The saved data the scene reads and writes; it must outlive the scene. None: a store in
    // memory of the scene's own (tests, tools).
    Prefs* store = nullptr;
};

class GameScene {
    std::unique_ptr<Prefs> ownStore_;  // before the scene: its objects use it until they are gone

public:
    explicit GameScene(const GameSceneOptions& options = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    Scene scene;
    std::unique_ptr<PhysicsWorld> world;
    Game* game = nullptr;
    Controller* controller = nullptr;
    UIGamePad* pad = nullptr;
    IngameUI* ingame = nullptr;
    DirectorView* view = nullptr;  // drives ingame and revive from the director's events
    WatchVideoContinue* revive = nullptr;
    StandInRewardedVideo* ads = nullptr;
    Storage* storage = nullptr;
    DailyMissionController* missions = nullptr;
    BackgroundPicture* background = nullptr;
    Autopilot* autopilot = nullptr;
    LevelStatistics* stats = nullptr;
};

// The physics layers of the stickmen: each slot's layer ignores itself, so one stickman's parts,
// its held weapon and its bullets never collide.
void SetUpStickmanLayers();

}  // namespace lf::content
