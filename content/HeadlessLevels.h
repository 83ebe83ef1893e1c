#pragma once
// Quick-play levels played headless through the director's real flow: the game scene with the
// autopilot on the player's controls and a stand-in that answers the revive offer alternately by
// watching the video and by declining. Each PlayLevel runs one level to its results (or until a
// game-time limit) and returns its record; the next call replays from the results screen.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/flow/LevelStatistics.h"

namespace lf {
class Prefs;
}

namespace lf::content {

class GameScene;

struct LevelResult {
    LevelRecord record;
    int levelAfter = 0;       // the saved level number once the results took over
    double wallSeconds = 0.0;
};

class HeadlessLevels {
public:
    // Seeds the game's random source. The levels read and write `store` (which must outlive
    // them), or with none a store in memory of their own.
    explicit HeadlessLevels(uint64_t seed, double maxGameSeconds = 600.0, Prefs* store = nullptr);
    ~HeadlessLevels();

    LevelResult PlayLevel();
    GameScene& scene() { return *game_; }
    // Called before and after every frame (e.g. to print rounds as they change).
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;

private:
    void AnswerRevive();
    // One log line per stickman when a level runs out of time.
    void LogStuck() const;
    std::unique_ptr<GameScene> game_;
    double maxGameSeconds_;
    int played_ = 0;
    double offerSeenFor_ = 0.0;
    bool watchNext_ = true;
};

}  // namespace lf::content
