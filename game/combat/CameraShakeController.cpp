// CameraShakeController: camera kicks and the torque back to the rest view.
#include "game/combat/CameraShakeController.h"

namespace lf {

void CameraShakeController::AddShake(const glm::vec3&) {}
void CameraShakeController::Awake() {}
void CameraShakeController::Start() {}
void CameraShakeController::FixedUpdate() {}
void CameraShakeController::OnDestroy() {}
void AddCameraShake(const glm::vec3& direction) {
    if (CameraShakeController* c = CameraShakeController::Instance()) c->AddShake(direction);
}

}  // namespace lf
