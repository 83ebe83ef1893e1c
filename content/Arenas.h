#pragma once
// The arenas of quick play: ten layouts in five background groups (ids 0..4; 5 is the menu's),
// each with four spawn points, "Ground"-tagged floors and walls, the four kill walls "Left",
// "Right", "Top" and "Bottom" tagged "KillOnTouch", and platforms at several heights. Among
// them one with a laser turret, one with a touch hazard, one with loose bomb crates and one
// with dynamic parts that slide in with the arena. Also the two weapon drop points and the four
// player colours.

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Math.h"
#include "game/flow/Template.h"

namespace lf {
class Map;
class Scene;
}  // namespace lf

namespace lf::content {

inline constexpr int kArenaCount = 10;

// Arena templates in rotation order; definitions live on inactive objects of `scene`.
std::vector<Template<Map>> MakeArenaTemplates(Scene& scene);

// The two weapon drop points (world positions above the arena's middle).
std::array<glm::vec3, 2> WeaponDropPoints();

// One colour per slot: the player's, then the three opponents'.
std::array<Color, 4> PlayerColors();

}  // namespace lf::content
