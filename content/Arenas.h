#pragma once
// The arenas of quick play: ten layouts in five background groups (ids 0..4; 5 is the menu's),
// each with four spawn points, "Ground"-tagged floors and walls, the four kill walls "Left",
// "Right", "Top" and "Bottom" tagged "KillOnTouch", and platforms at several heights. Among
// them one with a laser turret, one with a harmless laser beam, one with a touch hazard, one with
// loose bomb crates and one with dynamic parts that slide in with the arena. Also the two weapon drop points and the four
// player colours.
//
// Coordinates: z is the walking axis (the screen's right is -z), y is up, x depth; floors have
// their top at y = 0 unless a layout says otherwise; the inside spans z in [-12, 12].

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace lf {
class GameObject;
class Map;
class Scene;
}  // namespace lf

namespace lf::content {

inline constexpr int kArenaCount = 10;

// Things an arena holds that other layers build. An empty hook leaves the feature out.
struct ArenaParts {
    // A loose exploding crate at the origin (its object's name must contain "Bomb").
    std::function<GameObject*(Scene&)> bombCrate;
    // A laser turret whose beam starts at `muzzle` and runs along `reach` (its length is how far
    // the beam burns).
    std::function<GameObject*(Scene&, const glm::vec3& muzzle, const glm::vec3& reach)> laserTurret;
    // A harmless laser beam from `start` along `reach` (scenery: it stops at what it meets).
    std::function<GameObject*(Scene&, const glm::vec3& start, const glm::vec3& reach)> laser;
};

// One block of an arena: a static box (or a loose body when mass > 0).
struct ArenaBlock {
    enum class Kind { Floor, Wall, Platform, Hazard, Loose };
    Kind kind = Kind::Floor;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float mass = 0.0f;  // Loose only
    std::string name;   // defaults to the kind's name
};

struct ArenaLayout {
    int id = 0;
    int backgroundID = 0;
    const char* name = "";
    std::vector<ArenaBlock> blocks;
    std::array<glm::vec3, 4> spawn{};
    std::vector<glm::vec3> bombCrates;                       // loose bomb crates at these points
    // (muzzle, reach): each beam reaches a surface of the arena before its reach runs out, so
    // it burns exactly as far as it is drawn.
    std::vector<std::array<glm::vec3, 2>> laserTurrets;
    std::vector<std::array<glm::vec3, 2>> lasers;  // harmless beams (start, reach), ending on a wall
};

// The ten layouts, in rotation order (also what tests check the rules against).
const std::vector<ArenaLayout>& ArenaLayouts();

// Arena templates in rotation order; definitions live on inactive objects of `scene`.
std::vector<Template<Map>> MakeArenaTemplates(Scene& scene, const ArenaParts& parts);

// The two weapon drop points (world positions above the arena's middle).
std::array<glm::vec3, 2> WeaponDropPoints();

// One colour per slot: the player's, then the three opponents'. The colour-blind palette's
// four stay apart under protanopia, deuteranopia and tritanopia as well as to normal sight
// (sky blue, vermilion, blue and yellow of the Okabe-Ito set).
std::array<Color, 4> PlayerColors(bool colorBlind = false);

}  // namespace lf::content
