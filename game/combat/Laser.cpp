// Laser beams: scenery beams and the burning turret.
#include "game/combat/Laser.h"

namespace lf {

bool LaserBeam::Cast(const glm::vec3&, const glm::vec3&) { return false; }
void LaserBeam::DrawBeam() {}
void Laser::Update() {}
void LaserTurret::Update() {}

}  // namespace lf
