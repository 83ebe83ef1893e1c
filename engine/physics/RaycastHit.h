#pragma once
// What a ray cast reports. Pointers are valid until the next destruction sweep of the scene.

#include <glm/vec3.hpp>

namespace lf {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};      // world point where the ray meets the collider's surface
    glm::vec3 normal{0.0f};     // surface normal there, unit length, facing the ray's origin side
    float distance = 0.0f;      // from the ray's origin to point, world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body; null for static geometry
    Transform* transform = nullptr;  // the body's transform, or the collider's without a body
};

}  // namespace lf
