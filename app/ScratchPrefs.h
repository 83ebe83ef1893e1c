#pragma once
// Runs that play on their own (headless levels, screenshots, measurements: the autopilot spends
// power-ups and wins levels) use the store --prefs named, which main() opened once, or else one
// in memory, leaving the player's saved game alone.

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"

namespace lf::app {

// While alive: a store in memory is the current one unless `prefsPath` is set; the store it
// replaced comes back at the end.
class ScratchPrefs {
public:
    explicit ScratchPrefs(const std::string& prefsPath) : active_(prefsPath.empty()) {
        if (active_) previous_ = Prefs::SetCurrent(Prefs::OpenInMemory());
    }
    ~ScratchPrefs() {
        if (active_) Prefs::SetCurrent(std::move(previous_));
    }
    ScratchPrefs(const ScratchPrefs&) = delete;
    ScratchPrefs& operator=(const ScratchPrefs&) = delete;

private:
    bool active_;
    std::unique_ptr<Prefs> previous_;
};

}  // namespace lf::app
