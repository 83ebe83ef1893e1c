#pragma once
// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object or an
// ancestor (becoming part of that body's compound shape); without one it is static geometry,
// which still follows its transform when game code moves it. Disabling the component (or its
// object) takes it out of collisions and queries without removing the body. Sizes are scaled by
// the object's lossy scale.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ShapeGeometry.h"

namespace lf {

namespace physics_detail {
struct WorldImpl;
struct ColliderSlot;
}  // namespace physics_detail

class Rigidbody;

// How two colliders' friction (or bounciness) values combine; the higher in this order wins:
// Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 center() const { return center_; }  // local to the object, before scale
    void SetCenter(const glm::vec3& c);
    float friction() const { return friction_; }  // default 0.6
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }  // 0 (no bounce) .. 1, default 0
    void SetBounciness(float b);
    PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(PhysicMaterialCombine c);
    PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(PhysicMaterialCombine c);

    // The body this collider is part of, or null for static geometry.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider closest to `position` (position itself when inside), in world space.
    glm::vec3 ClosestPoint(const glm::vec3& position) const;
    // Makes the world's shape for this collider at `lossyScale` ahead of need (e.g. a size the
    // object will take later in play), so the change then builds nothing. No effect outside a world.
    void PrepareShapeAt(const glm::vec3& lossyScale) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;

protected:
    Collider() = default;
    // The subclass's shape with the object's lossy scale applied (world units, shape frame
    // centred on center()).
    virtual physics_detail::ShapeGeometry ScaledGeometry(const glm::vec3& lossyScale) const = 0;
    // Call after changing a size: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend struct physics_detail::WorldImpl;
    void MaterialChanged();
    physics_detail::WorldImpl* world_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }  // full edge lengths, default (1, 1, 1)
    void SetSize(const glm::vec3& s);

protected:
    physics_detail::ShapeGeometry ScaledGeometry(const glm::vec3& lossyScale) const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }  // default 0.5; scaled by the largest scale axis
    void SetRadius(float r);

protected:
    physics_detail::ShapeGeometry ScaledGeometry(const glm::vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }  // default 0.5
    void SetRadius(float r);
    float height() const { return height_; }  // end to end, caps included; default 2
    void SetHeight(float h);
    int direction() const { return direction_; }  // axis of the capsule: 0 = x, 1 = y (default), 2 = z
    void SetDirection(int axis);

protected:
    physics_detail::ShapeGeometry ScaledGeometry(const glm::vec3& lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace lf
