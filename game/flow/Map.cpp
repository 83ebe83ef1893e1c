// Arena slide-in: bodies follow the arena's transform while it moves.
#include "game/flow/Map.h"

namespace lf {

void Map::PrepareToTween() {}

void Map::DoneTween() {}

}  // namespace lf
