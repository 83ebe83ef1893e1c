#pragma once
// Base of the joints. A joint sits on an object with a Rigidbody and ties it to `connectedBody`
// (or to a fixed point of the world when there is none). Joints never break; a joint whose body
// or connected body is destroyed is destroyed with it. By default the two jointed bodies do not
// collide with each other.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

namespace physics_detail {
struct WorldImpl;
struct JointSlot;
}  // namespace physics_detail

class Rigidbody;

enum class JointKind { Point, Ragdoll, Fixed };

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // Pivot in the joint object's local frame (scaled by its lossy scale), default origin.
    glm::vec3 anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& a);
    // Pivot in the connected body's local frame (world point without a connected body). With
    // autoConfigureConnectedAnchor (default) it is computed when the joint is built so the
    // bodies keep their current relative placement.
    glm::vec3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const glm::vec3& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Joint's primary axis in the object's local frame (the twist axis of a ragdoll joint).
    glm::vec3 axis() const { return axis_; }
    void SetAxis(const glm::vec3& a);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    JointKind kind() const { return kind_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    int DestroyOrder() const override { return -1; }

protected:
    explicit Joint(JointKind kind) : kind_(kind) {}
    // Call after changing a setting that changes the joint's frames: rebuilt before the next step.
    void Rebuild();
    // Call after changing a limit or spring: applied before the next step.
    void LimitsChanged();
    physics_detail::WorldImpl* world() const { return world_; }
    physics_detail::JointSlot* slot() const { return slot_; }

private:
    friend struct physics_detail::WorldImpl;
    physics_detail::WorldImpl* world_ = nullptr;
    physics_detail::JointSlot* slot_ = nullptr;
    JointKind kind_;
    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool wantsConnectedBody_ = false;  // a connected body was set: without it the joint is not built
};

}  // namespace lf
