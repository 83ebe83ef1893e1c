#pragma once
// Runs that play on their own (headless levels, screenshots, measurements: the autopilot spends
// power-ups and wins levels) use the store --prefs named, which main() opened once, or else one
// in memory, leaving the player's saved game alone.

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"

namespace lf::app {

// The store such a run gives its scene: the process's store when `prefsPath` is set, else one in
// memory that lives as long as this object.
class ScratchPrefs {
public:
    explicit ScratchPrefs(const std::string& prefsPath) {
        if (prefsPath.empty()) own_ = Prefs::OpenInMemory();
    }
    ScratchPrefs(const ScratchPrefs&) = delete;
    ScratchPrefs& operator=(const ScratchPrefs&) = delete;

    Prefs& store() const { return own_ ? *own_ : Prefs::Current(); }

private:
    std::unique_ptr<Prefs> own_;
};

}  // namespace lf::app
