// Standing lift, extra gravity and knee forces. TODO(character): bodies once physics lands.
#include "game/character/CharacterStanding.h"

namespace lf {
void CharacterStanding::Start() {}
void CharacterStanding::FixedUpdate() {}
void CharacterStanding::ApplyGravity() {}
void CharacterStanding::Stand() {}
}  // namespace lf
