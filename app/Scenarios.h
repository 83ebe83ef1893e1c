#pragma once
// The headless scenario runner: steps a named stickman scenario (content/StickmanScenarios.h)
// at the fixed physics step, optionally writing a CSV trace (one row per physics step and
// stickman) and a PNG filmstrip (a frame every few steps, each labelled with its time).

#include <cstdint>
#include <string>

namespace lf::app {

struct ScenarioOptions {
    std::string name;            // stand, walk-left, walk-right, turn, jump, air-jump, wall-jump, knockdown, death
    double seconds = -1.0;       // game seconds; negative: the scenario's default
    uint64_t seed = 1;           // nudges the bodies (0: none)
    std::string tracePath;       // CSV: t,id,hip_x,hip_y,hip_z,head_x,head_y,head_z,grounded,alive,health,facing
    std::string filmstripPath;   // PNG
    int filmstripEvery = 0;      // physics steps between frames; 0: about 32 frames over the run
};

// Returns 0 on success, 2 for an unknown scenario, 1 when a file cannot be written.
int RunScenario(const ScenarioOptions& options);

}  // namespace lf::app
