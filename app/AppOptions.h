#pragma once
// Everything the command line can ask for, parsed once by main() and handed to a runner.

#include <cstdint>
#include <functional>
#include <string>

namespace lf::app {

struct AppOptions {
    bool headless = false;
    std::string scenario;        // --scenario NAME: a physics scenario on flat ground
    double seconds = -1.0;       // --seconds T: how long a scenario runs (negative: its default)
    uint64_t seed = 1;           // --seed S
    std::string tracePath;       // --trace FILE.csv
    std::string filmstripPath;   // --filmstrip FILE.png
    int levels = 0;              // --levels N: quick-play levels played headless
    bool json = false;           // --json: one JSON object per level
    std::string prefsPath;       // --prefs PATH: the preference store file
    std::string screenshotPath;  // --screenshot FILE.png
    double after = 3.0;          // --after SECONDS: game time before the screenshot
    std::string autoAds;         // --auto-ads watch|decline
    int width = 1280, height = 720;
    bool sizeGiven = false;      // --width or --height was given (wins over a remembered size)
    double frameStats = 0.0;     // --frame-stats SECONDS: play a level that long, print frame times
    bool dev = false;            // --dev: the developer keys (H, O) work in the window
    int difficulty = -1;         // --difficulty: the opponents' (a Difficulty); -1 the saved setting
    int versusSeats = 0;         // --versus SEATS: headless versus matches of 2..4 computer seats
    int matches = 1;             // --matches N: how many
};

// What a runner does with the options; returns the process exit code.
using Runner = std::function<int(const AppOptions&)>;

enum class RunMode { Scenario, Levels, Screenshot, Window, Exhibition, Versus };

// Runners register themselves from their own file (a static initialiser in app/), so main()
// needs no edit when one is added. Returns true so it can initialise a static.
bool RegisterRunner(RunMode mode, Runner runner);

}  // namespace lf::app
