#pragma once
// Builds a stickman from its definition: the ragdoll (bodies, colliders, joints), its body parts,
// ground checkers and knee forces, the limb lines, head sprite, health bar and effect emitters,
// and the hub, health, balance and locomotion components wired together.

#include <array>

#include <glm/vec3.hpp>

#include "content/StickmanDefinition.h"

namespace lf {
class Scene;
class GameObject;
class Rigidbody;
class CharacterInformation;
class CharacterHealth;
class CharacterStanding;
class CharacterBalance;
class CharacterMovement;
class CharacterRotation;
class CharacterStep;
class CharacterPart;
}  // namespace lf

namespace lf::content {

// What the builder made. Pointers stay valid until the stickman's root is destroyed.
struct Stickman {
    GameObject* root = nullptr;
    CharacterInformation* info = nullptr;
    CharacterHealth* health = nullptr;
    CharacterStanding* standing = nullptr;
    CharacterBalance* balance = nullptr;
    CharacterMovement* movement = nullptr;
    CharacterRotation* rotation = nullptr;
    CharacterStep* step = nullptr;
    std::array<GameObject*, kStickmanBodyCount> bodies{};

    GameObject* object(StickmanBody b) const { return bodies[static_cast<size_t>(b)]; }
    Rigidbody* body(StickmanBody b) const;
    CharacterPart* part(StickmanBody b) const;
};

// Builds a stickman named `name` standing with its feet at `feet` (x is forced to 0) on physics
// layer `layer`, whose bodies are set to ignore each other (each stickman gets a layer of its own). The definition must validate (asserted); a scene with a PhysicsWorld is expected.
Stickman BuildStickman(Scene& scene, const StickmanDefinition& def, const glm::vec3& feet, int layer,
                       const char* name = "Stickman");

}  // namespace lf::content
