// Arena layouts.
#include "content/Arenas.h"

#include "game/flow/Map.h"

namespace lf::content {

std::vector<Template<Map>> MakeArenaTemplates(Scene&) { return {}; }

std::array<glm::vec3, 2> WeaponDropPoints() { return {glm::vec3(0, 7, -4), glm::vec3(0, 7, 4)}; }

std::array<Color, 4> PlayerColors() {
    return {Rgba8(40, 200, 70), Rgba8(230, 60, 55), Rgba8(60, 130, 235), Rgba8(245, 175, 40)};
}

}  // namespace lf::content
