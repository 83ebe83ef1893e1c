#pragma once
// Pieces of the headless runners' JSON reports that levels and matches share.

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/character/DamageCause.h"
#include "game/flow/LevelStatistics.h"

namespace lf::app {

// Deaths by cause, every cause named.
inline nlohmann::ordered_json DeathsJson(const LevelRecord& r) {
    nlohmann::ordered_json deaths = nlohmann::ordered_json::object();
    for (DamageCause c : {DamageCause::Bullet, DamageCause::Bounce, DamageCause::Explosion, DamageCause::Punch,
                          DamageCause::KillWall, DamageCause::Laser, DamageCause::Hazard, DamageCause::Other})
        deaths[DamageCauseName(c)] = r.deaths[static_cast<size_t>(c)];
    return deaths;
}

// A count per firing kind, every kind named.
inline nlohmann::ordered_json ByFiringKind(const std::array<int, kFiringKindCount>& counts) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (int k = 0; k < kFiringKindCount; ++k) j[FiringKindName(k)] = counts[static_cast<size_t>(k)];
    return j;
}

// `v` rounded to `places` decimals, as the reports print figures.
inline double Rounded(double v, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(v * scale) / scale;
}

}  // namespace lf::app
