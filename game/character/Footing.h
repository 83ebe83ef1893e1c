#pragma once
// What lies under and in front of a stickman, from ray casts against the arena's blocks (layer
// 0): the walkable surface below a point, and the first block along the walking axis. A walkable
// surface is a block tagged "Ground" that is no touch hazard; a kill wall, a hazard or nothing
// within reach is no footing. Loose things that are no ground (weapons, bomb crates, bullets) are
// looked through.

#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

namespace lf {
class CharacterInformation;
}

namespace lf::footing {

inline constexpr uint32_t kArenaLayers = 1u << 0;
inline constexpr float kDeepestDrop = 20.0f;  // deeper than any arena: no floor within is a fall out

// Height (world y) of the walkable surface straight below `from`, at most `maxDrop` down;
// nullopt over a drop, a kill wall or a hazard.
std::optional<float> SurfaceBelow(const glm::vec3& from, float maxDrop);

// Distance from `from` to the first "Ground" block along +z (dirZ > 0) or -z (dirZ < 0), within
// `maxDistance`; nullopt when the way is clear.
std::optional<float> BlockAlong(const glm::vec3& from, float dirZ, float maxDistance);

// A walkable surface below the point `offset` along z from the stickman's hip (looked for from a
// little above the hip, down to deeper than any arena).
bool FootingBeside(const CharacterInformation& who, float offset);
// Footing below some point within `distance` along dir (+1 +z, -1 -z) from the hip.
bool FootingWithin(const CharacterInformation& who, float dir, float distance);
// The footing where a stickman walking along dir at its present speed would be in a moment
// holds; or, where it stands being no footing already, dir leads back onto some (or none is near).
bool SafeToWalk(const CharacterInformation& who, float dir);

// SafeToWalk asked every frame: the answer for each way is kept for `keep` seconds of game time
// (footing changes slowly), so rays are cast a few times a second instead.
class WalkMemo {
public:
    bool SafeToWalk(const CharacterInformation& who, float dir, double now, double keep = 0.1);

private:
    struct Way {
        double at = -1.0;  // game time of the answer; -1 none
        bool safe = false;
    };
    std::array<Way, 2> ways_{};  // toward -z, toward +z
};

// A ground jump and an air jump clear whatever stands within a unit of the stickman along dir.
bool CanGetOver(const CharacterInformation& who, float dir);
// The way (+1 or -1) one step back from an edge closer than `margin` on one side, else 0.
float AwayFromEdge(const CharacterInformation& who, float margin);
// A kill wall above the stickman's hip that a ground and an air jump would reach.
bool DeadlyAbove(const CharacterInformation& who);

}  // namespace lf::footing
