#pragma once
// An arena template and, once spawned, the arena of a round.

#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lf {

class Map : public Component {
public:
    int id = 0;            // the arena's id, unique among the templates
    int backgroundID = 0;  // background picture index; also the arena's rotation group
    // Where stickman slot i (0 = the player's) stands at the start of a round, in world units.
    std::array<glm::vec3, 4> spawnPosition{};
};

}  // namespace lf
