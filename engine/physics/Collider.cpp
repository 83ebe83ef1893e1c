// Colliders: shape settings and their registration with the world.
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf {

using physics_detail::ShapeGeometry;
using physics_detail::ShapeKind;

// Keeps the shape settings on the component and tells the physics world when they change. Awake
// joins the scene's world, enabling and disabling switch the collider there, and OnDestroy or the
// destructor takes it out. Setters for size and centre store the value and flag the slot, leaving
// the rebuild to the world's next sync; the queries here force that sync before they read the
// slot. Each subclass turns its own size and the object's scale into a ShapeGeometry.
Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::Awake() {
    // A world created after this object may have registered it already, and it must not be added
    // twice.
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->impl().AddCollider(this);
}
void Collider::OnEnable() {
    if (world_) world_->SetColliderActive(this, true);
}
void Collider::OnDisable() {
    if (world_) world_->SetColliderActive(this, false);
}
void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnLayerChanged() {
    if (!slot_) return;
    // A collider that is part of a body is filtered through that body, so the owner is flagged as
    // well as the slot.
    if (slot_->owner) slot_->owner->filterDirty = true;
    slot_->filterDirty = true;
    world_->MarkStructure();
}

void Collider::ShapeChanged() {
    if (!slot_) return;
    slot_->geometryDirty = true;
    world_->MarkStructure();
}

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    ShapeChanged();
}
// Materials are read by the world's combine callbacks whenever contact points are refreshed.
void Collider::SetFriction(float f) { friction_ = std::max(0.0f, f); }
void Collider::SetBounciness(float b) { bounciness_ = std::clamp(b, 0.0f, 1.0f); }
void Collider::SetFrictionCombine(PhysicMaterialCombine c) { frictionCombine_ = c; }
void Collider::SetBounceCombine(PhysicMaterialCombine c) { bounceCombine_ = c; }

Rigidbody* Collider::attachedRigidbody() const {
    // A collider or body change may still be pending, and the owner is only current after the
    // sync.
    if (world_) world_->SyncStructure();
    return slot_ && slot_->owner ? slot_->owner->rb : nullptr;
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const {
    if (world_) world_->SyncStructure();
    // With neither an object of its own nor an owner in the world there is no placed shape to
    // measure, so the input comes back unchanged.
    if (!slot_ || (!slot_->object && !(slot_->owner && slot_->owner->inWorld))) return position;
    const btTransform frame = world_->ColliderWorld(*slot_);
    // The search runs in the shape's own frame: the inverse takes the point in, and the frame
    // takes the result back to world space.
    const auto cp = physics_detail::ClosestPointOnShape(
        slot_->geometry, physics_detail::ToGlm(frame.inverse() * physics_detail::ToBt(position)));
    return cp.inside ? position : physics_detail::ToGlm(frame * physics_detail::ToBt(cp.point));
}

void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = glm::abs(s);
    ShapeChanged();
}

void Collider::PrepareShapeAt(const glm::vec3& lossyScale) const {
    if (world_) world_->SharedShape(ScaledGeometry(lossyScale));
}

ShapeGeometry BoxCollider::ScaledGeometry(const glm::vec3& scale) const {
    ShapeGeometry g;
    g.kind = ShapeKind::Box;
    // Mirrored scales count by size only: size (2, 1, 1) at scale (1, -3, 1) gives half extents
    // (1, 1.5, 0.5).
    g.halfExtents = 0.5f * size_ * glm::abs(scale);
    return g;
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

ShapeGeometry SphereCollider::ScaledGeometry(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    ShapeGeometry g;
    g.kind = ShapeKind::Sphere;
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    g.radius = radius_ * std::max({s.x, s.y, s.z});
    return g;
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(0.0f, h);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // The axis later indexes the scale vector, so it has to stay within 0 to 2.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ShapeGeometry CapsuleCollider::ScaledGeometry(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    float across = 0.0f;
    // The radius follows the larger of the two scales across the axis, since the cross-section
    // stays round.
    for (int i = 0; i < 3; ++i)
        if (i != direction_) across = std::max(across, s[i]);
    ShapeGeometry g;
    g.kind = ShapeKind::Capsule;
    g.axis = direction_;
    g.radius = radius_ * across;
    // This is half the straight part, without the caps. Radius 0.5 and height 2 along y at scale
    // (1, 3, 2) give radius 1 and half height 3 - 1 = 2. At scale (3, 1, 1) the radius 1.5 exceeds
    // the half length 1, so the result is 0 and a sphere remains.
    g.halfHeight = std::max(0.0f, 0.5f * height_ * s[direction_] - g.radius);
    return g;
}

}  // namespace lf
