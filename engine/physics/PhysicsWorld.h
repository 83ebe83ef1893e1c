#pragma once
// The rigid-body world of one scene, on Bullet, following the reference engine's rules: force
// modes, gravity, linear and angular drag and the angular speed limit applied before the solver
// each step, averaged friction, 32 layers, contact callbacks diffed after each step.
//
// Create it before the scene's physics components (or they are adopted when it is created);
// it registers itself with scene.SetPhysics. It must outlive the scene's objects, or the scene
// must be cleared first (Scene::Clear), so bodies leave the world in order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace lf {

namespace physics_detail {
struct WorldImpl;
}

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    int solverIterations = 10;              // constraint solver passes per step (1..255)
    float contactOffset = 0.01f;            // contacts are reported from this separation on (m)
    float bounceThreshold = 2.0f;           // approach speeds below this do not bounce (m/s)
    int maxContactPoints = 4096;            // per step; beyond this, points are dropped and logged
};

class PhysicsWorld final : public ScenePhysics {
public:
    explicit PhysicsWorld(Scene& scene, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, or null.
    static PhysicsWorld* Of(const Scene& scene);
    // The most recently created live world (what Physics:: queries use), or null.
    static PhysicsWorld* Active();

    // One step of dt seconds: forces, gravity, drag, one Bullet substep, joint projection,
    // transforms written back, contacts delivered.
    void StepSimulation(float dt) override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    int solverIterations() const;
    void SetSolverIterations(int iterations);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = Physics::kDefaultRaycastLayers);
    const std::vector<Collider*>& OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = Physics::kAllLayers);

    // Diagnostics.
    size_t bodyCount() const;        // bodies in the simulation
    size_t contactPairCount() const; // touching collider pairs after the last step
    long droppedContactPoints() const;

    Scene& scene() const { return scene_; }
    physics_detail::WorldImpl& impl() const { return *impl_; }

private:
    Scene& scene_;
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace lf
