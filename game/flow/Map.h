#pragma once
// An arena template and, once spawned, the arena of a round. The director spawns one per round
// (Game::SpawnMap) and slides it in at a round change: PrepareToTween makes its bodies kinematic
// so the whole arena moves with its transform, DoneTween hands them back to the simulation.
// Bodies whose object name contains "Bomb" (loose bomb crates) stay dynamic throughout.

#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class PositionTween;

class Map : public Component {
public:
    int id = 0;            // the arena's id, unique among the templates
    int backgroundID = 0;  // background picture index; also the arena's rotation group
    // Where stickman slot i (0 = the player's) stands at the start of a round, in world units.
    std::array<glm::vec3, 4> spawnPosition{};
    // Moves the arena in when a round changes; on the arena's root object.
    Ref<PositionTween> tweener;

    void PrepareToTween();
    void DoneTween();
};

}  // namespace lf
