// CameraShakeController: camera kicks and the torque back to the rest view.
#include "game/combat/CameraShakeController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/MenuVisualEffectController.h"

namespace lf {

namespace {
constexpr float kMaxAngularVelocity = 10000.0f;
// Applied at each fixed step, so the slowing compounds: ten steps leave about 60% of the speed.
constexpr float kSlowMotionKeep = 0.95f;   // velocity kept per step while time runs slow
constexpr float kReturnGain = 100000.0f;   // torque per degree back toward world x, per step
constexpr float kShakeScale = 0.05f;
constexpr float kKick = 100.0f;
}  // namespace

void CameraShakeController::Awake() {
    // A second controller destroys its own object and returns before touching _instance, so the
    // first one stays registered.
    if (_instance && _instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    _instance = this;
}

void CameraShakeController::OnDestroy() {
    // Only the registered controller clears the pointer; a destroyed duplicate must leave the live
    // one in place.
    if (_instance == this) _instance = nullptr;
}

void CameraShakeController::Start() {
    rig = MakeRef(GetComponent<Rigidbody>());
    if (Rigidbody* b = rig.Get()) b->SetMaxAngularVelocity(kMaxAngularVelocity);
}

void CameraShakeController::FixedUpdate() {
    Rigidbody* b = rig.Get();
    if (!b) return;
    const Time& t = time();
    if (t.timeScale < 1.0f) {
        b->SetVelocity(b->velocity() * kSlowMotionKeep);
        b->SetAngularVelocity(b->angularVelocity() * kSlowMotionKeep);
    }
    const glm::vec3 forward = transform().forward();
    // The cross product gives the turning axis, and its length, the sine of the angle, multiplies
    // the angle in degrees. The pull therefore fades to nothing as the view nears world x: 30
    // degrees off gives 0.5 * 30 = 15 before the gain and step.
    const glm::vec3 torque = glm::cross(forward, kWorldRight) * AngleDeg(forward, kWorldRight) * kReturnGain *
                             t.fixedDeltaTime;
    b->AddTorque(torque, ForceMode::Acceleration);
}

void CameraShakeController::AddShake(const glm::vec3& direction) {
    if (const MenuVisualEffectController* menu = menuVisualEffect.Get())
        if (const GameObject* demo = menu->visualObject.Get(); demo && demo->activeInHierarchy()) return;
    // A shake can arrive before Start has run, so the body is looked up here too.
    if (!rig) rig = MakeRef(GetComponent<Rigidbody>());
    Rigidbody* b = rig.Get();
    if (!b) return;
    const glm::vec3 v = direction * kShakeScale;
    // The x part is dropped from the heading but still counts toward the strength: (3, 4, 0)
    // scales to length 0.25 and kicks by 0.25 along y.
    const glm::vec3 inPlane = SafeNormalize(glm::vec3(0.0f, v.y, v.z)) * glm::length(v);
    const float moving = 10.0f * glm::length(b->velocity());
    // Speeds up to 0.1 take the full kick; above that it shrinks in inverse proportion, so at
    // speed 0.5 k is 0.2. This keeps rapid fire from piling up speed.
    const float k = moving > 1.0f ? 1.0f / moving : 1.0f;
    b->AddForce(inPlane * k * kKick, ForceMode::VelocityChange);
}

void AddCameraShake(const glm::vec3& direction) {
    if (CameraShakeController* c = CameraShakeController::Instance()) c->AddShake(direction);
}

}  // namespace lf
