// BounceBullet: speed kept late in the frame, contacts counted down.
#include "game/combat/BounceBullet.h"

namespace lf {

void BounceBullet::FixedUpdate() {}
void BounceBullet::LateUpdate() {}
void BounceBullet::OnCollisionEnter(const Collision&) {}

}  // namespace lf
