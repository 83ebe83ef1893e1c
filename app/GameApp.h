#pragma once
// The playable game in the window: the game scene (director, arenas, stickmen, weapons), the
// screens, the platform services and sound, the player's keys, mouse and game controller, the
// camera fitted to the window's shape, pause on focus loss, and the quit of the back key.
// Registers RunMode::Window (the game) and RunMode::Screenshot (a PNG of a view of the game).
//
// Screenshot views (--scenario NAME with --screenshot FILE):
//   fight (default)  a level's fight, --after SECONDS after its countdown ended
//   countdown        the countdown before a level's first round
//   hit              the first hit of a fight with its damage number
//   arena-N          a fight in arena N (0-based)
//   pause            a fight paused with the pause card up, just after a hit (its damage number
//                    under the card)
//   freeze           the player's stickman armed, the others frozen by the freeze power-up, with
//                    tracers in flight
//   keyboard         a fight played from the keyboard (its control hints instead of the
//                    on-screen controls); controller: the same from a game controller;
//                    touch: the on-screen controls a finger brings up
//   menu             the main menu, --after SECONDS after start
//   shop             the shop opened from the menu (on its weapons tab)
//   offer            the pre-level screen: the weapon choice with the free-weapon offer
//   rate             the won results of the third level with the rating prompt
//   showcase         the renderer's showcase scene
// Only built with the window library.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/FightCamera.h"

#include <glm/glm.hpp>

#include "app/AppOptions.h"
#include "app/WindowRunner.h"

namespace lf {
class Camera;
class Controller;
class Game;
class InputBindings;
class Prefs;
class Scene;
class Window;
}  // namespace lf

namespace lf::app {

// The arena view and its distance (game/combat/FightCamera).
using lf::ArenaView;
using lf::ArenaViewDistance;

class GameSession;

// The game assembled in a scene, ready for a windowed runner.
class GameApp {
public:
    struct Options {
        bool autopilot = false;  // the built-in autopilot plays the player's stickman
        bool sound = true;       // open the sound device when the window opens
        bool music = true;       // synthesise the music tracks
        // The window opens with the size, place and fullscreen the last such run left it with,
        // kept in the run's store (the player's game window).
        bool rememberWindow = false;
        // The saved data the game reads and writes; it must outlive the app. None: the
        // process's store (Prefs::Current, the one the command line chose).
        Prefs* store = nullptr;
    };
    GameApp(const AppOptions& app, const Options& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    Scene& scene();
    // The store the game runs on (Options::store or the process's).
    Prefs& store() const;
    Game* game() const;
    Controller* controller() const;
    Camera* camera() const;
    InputBindings* bindings() const;
    // Whether the menu screens are part of this build (else the window opens into a level).
    bool hasMenu() const;
    // The hooks the windowed runners call (window opened, focus lost, closing).
    const WindowHooks& hooks() const;

    // Frames run headless so far since the app was made (Start included).
    void StepFrames(int frames);
    // Steps physics frames of game time until `done` holds or `maxSeconds` of game time passed
    // (or, while time stands still, as many frames as that would take). True if `done` held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    // Starts a level from the director (as the play button does) and its countdown (as the
    // player's touch on the weapon choice does).
    void StartLevel();
    // A level's fight: StartLevel, then steps until the countdown ended.
    bool StartFight();
    // Puts arena `id` in place of the current round's arena and the stickmen on its spawn points.
    bool UseArena(int id);
    // Pauses the level as the pause button does (the card shows when the screens exist).
    void Pause();
    bool paused() const;

    // Frame times the window loop handed the game (seconds), recorded while `recordFrames`, and
    // the time each of those frames worked (without the wait for the next one).
    bool recordFrames = false;
    std::vector<float> frameTimes;
    std::vector<float> workTimes;
    double recordedSeconds = 0.0;

private:
    std::unique_ptr<GameSession> s_;
};

// Frame times summarised (seconds; the 90th and 99th percentiles are nearest-rank).
struct FrameStats {
    int frames = 0;
    double median = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;
};
FrameStats SummariseFrames(std::vector<float> seconds);

// The game in the window until it closes (RunMode::Window); with options.frameStats, a level
// fought by the autopilot for that many seconds, then the frame times printed.
int RunGameWindow(const AppOptions& options);
// A PNG of one view of the game (RunMode::Screenshot).
int RunGameScreenshot(const AppOptions& options);

}  // namespace lf::app
