#pragma once
// The catalogue's outfits and power-ups (the weapons come from the weapon pool).

#include <vector>

#include "game/progress/OutfitData.h"
#include "game/progress/PowerUp.h"

namespace lf::content {

// Default, Dino, Viking, Cowboy, Frog; ids equal their index.
std::vector<OutfitData> Outfits();
// Heal, Immortal, Freeze, one each.
std::vector<PowerUp> PowerUps();

}  // namespace lf::content
