#pragma once
// A rigid body on a scene object. The body follows and drives the object's transform: after each
// physics step the simulated pose is written to the transform; a transform moved by game code
// moves (teleports) the body at the next step. Kinematic bodies are moved by their transform,
// with the velocity of that motion (so they push dynamic bodies); a jump of more than 1 m in one
// step is a teleport without velocity.
// Its shape is the compound of the enabled colliders on its object and on child objects that have
// no body of their own. Units: metres, kilograms, seconds, radians.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace lf {

namespace physics_detail {
struct WorldImpl;
struct BodySlot;
}  // namespace physics_detail

// Continuous modes sweep the body's smallest radius along its motion so fast, small bodies
// (projectiles) do not pass through thin walls or limbs.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Motions a body may not make, along or about the world axes (bit flags, combine with |).
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);  // clamped to at least 1e-7; default 1; inertia scales with it
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    float drag() const { return drag_; }  // 1/s, default 0: v *= max(0, 1 - drag dt) each step
    void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }  // 1/s, default 0.05
    void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    // rad/s, default 7; the angular speed is clamped to it each step before the solver runs.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
    // A kinematic body is not moved by forces or contacts; it follows its transform and pushes
    // dynamic bodies. Switching keeps joints; the body starts at rest either way.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return ccdMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // RigidbodyConstraints flags; default none.
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);

    // World velocity of the transform frame's motion at the centre of mass (m/s) and angular
    // velocity (rad/s). Setting is ignored on kinematic bodies.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // Pose of the object's transform frame (the simulated one between write-backs). Setting
    // teleports the body, keeping velocities; the transform follows at the next step (at once for
    // a kinematic body), and child bodies are not dragged along.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);

    // Centre of mass in the transform's local frame (unscaled); by default the volume centroid of
    // the colliders. Setting fixes it until ResetCenterOfMass.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Principal moments of inertia (kg m^2), from the colliders at uniform density.
    glm::vec3 inertiaTensor() const;
    // Velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // The change of velocity the impulses and velocity changes added since the last step will
    // make at the next one.
    glm::vec3 pendingVelocityChange() const { return pending_.impulse / mass_ + pending_.velocityChange; }
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    // The force plus the torque (position - centre of mass) x force, both in `mode`.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    // A blast at `center`: applied at the point of the body's enabled colliders closest to the
    // centre (the centre of mass when the centre is inside or there is no collider), along the
    // direction from (center - (0, upwardsModifier, 0)) to that point, scaled by
    // 1 - distance / radius; nothing beyond radius; radius 0 gives full force at any distance.
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;

private:
    friend struct physics_detail::WorldImpl;
    struct Pending {  // sums added since the last step, by mode
        glm::vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
        glm::vec3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f}, angularVelocityChange{0.0f};
    };
    physics_detail::WorldImpl* world_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool isKinematic_ = false;
    bool customCenterOfMass_ = false;
    glm::vec3 centerOfMass_{0.0f};
    CollisionDetectionMode ccdMode_ = CollisionDetectionMode::Discrete;
    int constraints_ = kConstraintsNone;
    glm::vec3 velocity_{0.0f};         // before the body is built
    glm::vec3 angularVelocity_{0.0f};  // before the body is built
    glm::vec3 preStepVelocity_{0.0f};  // at the start of the last solve (for contact reports)
    Pending pending_;
};

}  // namespace lf
