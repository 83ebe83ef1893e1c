// AimHelper: aim point and aim direction.
#include "game/combat/AimHelper.h"

#include "engine/core/GameObject.h"

namespace lf {

glm::vec3 AimHelper::Value() const { return glm::vec3(0.0f); }
void AimHelper::TargetAim(const glm::vec3&) {}
void AimHelper::JoystickAim(const glm::vec2&) {}

}  // namespace lf
