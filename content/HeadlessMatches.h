#pragma once
// Versus matches played headless through the director's real flow, every fighting seat a
// computer player: the game scene with the level statistics, no autopilot, no screens asked. Each
// PlayMatch runs one match from its setup to the results (or until a game-time limit) and returns
// its figures; the next call starts the next match in the same scene.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/flow/LevelStatistics.h"
#include "game/flow/VersusSetup.h"

namespace lf {
class Prefs;
}

namespace lf::content {

class GameScene;

struct MatchResult {
    VersusResults results;
    std::vector<int> roundWinners;  // per round in order, -1 for a draw
    LevelRecord record;             // what the statistics counted (deaths, kills by kind, rains...)
    bool ended = false;             // the results took over within the limit
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
};

class HeadlessMatches {
public:
    // Seeds the game's random source. The matches read and write `store` (which must outlive
    // them), or with none a store in memory of their own.
    explicit HeadlessMatches(uint64_t seed, double maxGameSeconds = 900.0, Prefs* store = nullptr);
    ~HeadlessMatches();

    MatchResult PlayMatch(const VersusSetup& setup);
    GameScene& scene() { return *game_; }

private:
    std::unique_ptr<GameScene> game_;
    double maxGameSeconds_;
};

// `seats` computer seats (2..4, the first seats; the rest none) at `difficulty`, first to
// `roundsToWin`.
VersusSetup ComputerMatch(int seats, Difficulty difficulty, int roundsToWin = VersusSetup::kDefaultRoundsToWin);

}  // namespace lf::content
