// Headless quick-play levels for the command line.
#include "app/Levels.h"

#include "app/AppOptions.h"
#include "engine/core/Log.h"

namespace lf::app {

int RunLevels(const LevelOptions&) {
    Log("limbfall: the level runner is not built yet");
    return 1;
}

int RunExhibition(const LevelOptions& options) { return RunLevels(options); }

namespace {
LevelOptions FromApp(const AppOptions& o) {
    LevelOptions l;
    l.levels = o.levels > 0 ? o.levels : 1;
    l.seed = o.seed;
    l.prefsPath = o.prefsPath;
    l.json = o.json;
    return l;
}
const bool registeredLevels =
    RegisterRunner(RunMode::Levels, [](const AppOptions& o) { return RunLevels(FromApp(o)); });
const bool registeredExhibition =
    RegisterRunner(RunMode::Exhibition, [](const AppOptions& o) { return RunExhibition(FromApp(o)); });
}  // namespace

}  // namespace lf::app
