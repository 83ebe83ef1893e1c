// Grenade: contacts counted down to a blast.
#include "game/combat/Grenade.h"

namespace lf {

void Grenade::Boom() {}
void Grenade::FixedUpdate() {}
void Grenade::OnCollisionEnter(const Collision&) {}

}  // namespace lf
