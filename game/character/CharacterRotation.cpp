// Facing. TODO(character): bodies once physics lands.
#include "game/character/CharacterRotation.h"

namespace lf {
void CharacterRotation::Update() {}
}  // namespace lf
