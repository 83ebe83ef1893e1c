#pragma once
// The headless level runner: plays quick-play levels through the director's real flow with the
// player's stickman driven by the built-in autopilot, and prints one line per level (JSON with
// --json). Same seed, same output (apart from "wall_seconds").

#include <cstdint>
#include <string>

namespace lf::app {

struct LevelOptions {
    int levels = 1;          // levels to play
    uint64_t seed = 1;       // seeds the game's random source once, before the first level
    std::string prefsPath;   // the preference store file; empty: a store in memory
    bool json = false;       // one JSON object per line and level; else a short text line
    double maxGameSeconds = 600.0;  // a level that has not ended by then is reported as unfinished
    int difficulty = -1;     // the opponents' difficulty (a Difficulty), saved in the store first; -1: as saved
};

// Returns 0 when every level ended in a win or a loss, 1 otherwise.
int RunLevels(const LevelOptions& options);
// One level printing its rounds as it goes (the display-less stand-in for the window).
int RunExhibition(const LevelOptions& options);

}  // namespace lf::app
