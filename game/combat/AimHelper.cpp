// AimHelper: aim point and aim direction.
#include "game/combat/AimHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace lf {

glm::vec3 AimHelper::Value() const {
    const GameObject* t = aimTarget.Get();
    if (!t) return glm::vec3(0.0f);
    return SafeNormalize(t->transform().position() - transform().position());
}

void AimHelper::TargetAim(const glm::vec3& targetPosition) {
    if (GameObject* t = aimTarget.Get()) t->transform().SetPosition(targetPosition);
}

void AimHelper::JoystickAim(const glm::vec2& value) {
    if (GameObject* t = aimTarget.Get())
        t->transform().SetLocalPosition(SafeNormalize(glm::vec3(0.0f, value.y, -value.x)) * aimAccuracy);
}

void AimHelper::LateUpdate() { Follow(); }
void AimHelper::FixedUpdate() { Follow(); }

void AimHelper::Follow() {
    const GameObject* f = follow.Get();
    if (!f) return;
    // World-aligned on purpose: the sign of the aim target's local z says which side it is on.
    transform().SetPositionAndRotation(f->transform().position() + followOffset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace lf
