// limbfall: parses the command line and hands over to the runner it asks for.
#include <cstdlib>
#include <map>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

namespace lf::app {
namespace {
std::map<RunMode, Runner>& Runners() {
    static std::map<RunMode, Runner> runners;
    return runners;
}

int Run(RunMode mode, const AppOptions& o) {
    auto it = Runners().find(mode);
    if (it == Runners().end()) {
        Log("limbfall: this build has no runner for that mode");
        return 2;
    }
    return it->second(o);
}

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

bool RegisterRunner(RunMode mode, Runner runner) {
    Runners()[mode] = std::move(runner);
    return true;
}

}  // namespace lf::app

int main(int argc, char** argv) {
    using namespace lf::app;
    CLI::App cli{"Limbfall: a side-on ragdoll stickman fight"};
    AppOptions o;
    cli.add_flag("--headless", o.headless, "run without a window");
    cli.add_option("--scenario", o.scenario, "run a physics scenario (stand, walk-left, walk-right, turn, "
                                             "jump, air-jump, run-air-jump, wall-jump, knockdown, death, melee)");
    cli.add_option("--seconds", o.seconds, "game seconds a scenario runs");
    cli.add_option("--seed", o.seed, "random seed");
    cli.add_option("--trace", o.tracePath, "write a CSV trace of every physics step");
    cli.add_option("--filmstrip", o.filmstripPath, "write a PNG filmstrip of the scenario");
    cli.add_option("--levels", o.levels, "play N quick-play levels headless");
    cli.add_flag("--json", o.json, "print one JSON object per level");
    cli.add_option("--prefs", o.prefsPath, "preference store file");
    cli.add_option("--screenshot", o.screenshotPath, "write a PNG of the rendered frame and exit");
    cli.add_option("--after", o.after, "game seconds before the screenshot");
    cli.add_option("--auto-ads", o.autoAds, "answer every rewarded video at once: watch or decline")
        ->check(CLI::IsMember({"watch", "decline"}));
    cli.add_option("--width", o.width, "window width");
    cli.add_option("--height", o.height, "window height");
    cli.add_option("--frame-stats", o.frameStats, "play a level in the window for SECONDS and print frame times");
    CLI11_PARSE(cli, argc, argv);

    lf::Rng().Seed(o.seed);
    // The store is chosen before any scene reads a saved value.
    if (!o.prefsPath.empty()) lf::Prefs::SetCurrent(lf::Prefs::Open(o.prefsPath));

    if (!o.scenario.empty() && (o.headless || o.screenshotPath.empty())) return Run(RunMode::Scenario, o);
    if (o.levels > 0) return Run(RunMode::Levels, o);
    if (!o.screenshotPath.empty()) return Run(RunMode::Screenshot, o);
    if (o.headless) return Run(RunMode::Exhibition, o);
    if (!HaveDisplay()) {
        lf::Log("limbfall: no display found; playing a headless exhibition level instead");
        return Run(RunMode::Exhibition, o);
    }
    return Run(RunMode::Window, o);
}
