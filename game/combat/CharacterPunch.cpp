// CharacterPunch: damage from a fast contact of the punching limb.
#include "game/combat/CharacterPunch.h"

namespace lf {

void CharacterPunch::Awake() {}
void CharacterPunch::OnCollisionEnter(const Collision&) {}

}  // namespace lf
