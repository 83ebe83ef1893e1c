// Balance push. TODO(character): bodies once physics lands.
#include "game/character/CharacterBalance.h"

namespace lf {
void CharacterBalance::Update() {}
void CharacterBalance::StayBalanced() {}
}  // namespace lf
