#pragma once
// What a contact callback receives. Pointers are valid only during the callback.

#include <glm/vec3.hpp>

namespace lf {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from the other collider toward this one
    float separation = 0.0f;
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    glm::vec3 point{0.0f};             // the first contact point
    glm::vec3 normal{0.0f};            // the first contact's normal, from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // other's velocity minus this one's, before the step
    float relativeSpeed = 0.0f;        // length of relativeVelocity
    Collider* thisCollider = nullptr;  // our collider of the pair
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for static geometry
    GameObject* gameObject = nullptr;  // the other side: its body's object, or the collider's object when static
    int contactCount = 0;
    ContactPoint contacts[kMaxContacts];
};

}  // namespace lf
