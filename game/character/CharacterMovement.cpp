// Walking and jumping. TODO(character): bodies once physics lands.
#include "game/character/CharacterMovement.h"

namespace lf {
void CharacterMovement::Move(float) {}
void CharacterMovement::Jump(bool, bool) {}
void CharacterMovement::Sit() {}
void CharacterMovement::Start() {}
}  // namespace lf
