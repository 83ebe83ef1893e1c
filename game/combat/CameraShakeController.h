#pragma once
// Gives weight to shots, jumps and blasts: the camera sits on a rigid body that shakes take a
// velocity kick; a torque turns it back to look along world x, and a spring (content's camera
// rig) pulls it back to its rest position. One per scene.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class MenuVisualEffectController;
class Rigidbody;

class CameraShakeController : public Component {
public:
    static inline CameraShakeController* _instance = nullptr;
    Ref<MenuVisualEffectController> menuVisualEffect;  // shakes are off while its demo shows
    Ref<Rigidbody> rig;                                // the body on this object, found at Start

    // The scene's controller, or null.
    static CameraShakeController* Instance() { return _instance; }

    // A kick against `direction` (only its play-plane part counts); a camera already moving is
    // kicked less.
    void AddShake(const glm::vec3& direction);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

// Shakes the scene's camera if there is a controller (a no-op otherwise).
void AddCameraShake(const glm::vec3& direction);

}  // namespace lf
