// Play-plane pin. TODO(character): bodies once physics lands.
#include "game/character/CharacterStayInDimension.h"

namespace lf {
void CharacterStayInDimension::LateUpdate() {}
}  // namespace lf
