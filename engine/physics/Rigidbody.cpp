// Rigidbody: settings, state and forces; the simulation itself lives in the world.
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf {

using physics_detail::ToBt;
using physics_detail::ToGlm;

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

// A body already taken over by a world skips registration. With no world for the scene, world_ and
// slot_ stay null and the setters below only store their values.
void Rigidbody::Awake() {
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->impl().AddBody(this);
}
void Rigidbody::OnEnable() {
    if (world_) world_->SetBodyActive(this, true);
}
void Rigidbody::OnDisable() {
    if (world_) world_->SetBodyActive(this, false);
}
void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(this);
}
// Only marks the filter as stale and leaves the update to the world. Testing slot_ alone is enough
// here because a body with a slot also has a world_, a rule the setters below rely on too.
void Rigidbody::OnLayerChanged() {
    if (!slot_) return;
    slot_->filterDirty = true;
    world_->MarkStructure();
}

void Rigidbody::SetMass(float kg) {
    // The lower bound keeps mass_ above zero, since pendingVelocityChange divides by it:
    // SetMass(0) stores 1e-7.
    mass_ = std::max(kg, 1e-7f);
    if (slot_ && slot_->inWorld && !isKinematic_) world_->ApplyMass(*slot_);
}

void Rigidbody::SetIsKinematic(bool on) {
    // A real switch puts the body at rest, so setting the current value again must not get as far
    // as ApplyKinematic.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (slot_ && slot_->body) world_->ApplyKinematic(*slot_);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    ccdMode_ = mode;
    if (slot_ && slot_->body) world_->ApplyCcd(*slot_);
}

void Rigidbody::SetConstraints(int flags) {
    // Bits outside the six freeze flags are dropped: flags 3 becomes 2, which is kFreezePositionX.
    constraints_ = flags & kFreezeAll;
    if (slot_ && slot_->body) world_->ApplyConstraints(*slot_);
}

glm::vec3 Rigidbody::velocity() const {
    return slot_ && slot_->body ? ToGlm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (isKinematic_) return;
    // The stored copy is what velocity() returns while there is no Bullet body; once there is one,
    // the body's own value is read instead.
    velocity_ = v;
    if (slot_ && slot_->body) slot_->body->setLinearVelocity(ToBt(v));
}

glm::vec3 Rigidbody::angularVelocity() const {
    return slot_ && slot_->body ? ToGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (isKinematic_) return;
    angularVelocity_ = w;
    if (slot_ && slot_->body) slot_->body->setAngularVelocity(ToBt(w));
}

glm::vec3 Rigidbody::position() const {
    return slot_ && slot_->inWorld ? world_->BodyPosition(*slot_) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return slot_ && slot_->inWorld ? world_->BodyRotation(*slot_) : transform().rotation();
}

// Like the reference engine, a body pose set directly reaches the transform at the next
// write-back; child bodies are not dragged along.
void Rigidbody::SetPosition(const glm::vec3& p) {
    // Teleport takes a whole pose, so the current rotation is passed along to stay unchanged.
    if (slot_ && slot_->inWorld) world_->Teleport(*slot_, p, rotation());
    else transform().SetPosition(p);
}

void Rigidbody::SetRotation(const glm::quat& q) {
    if (slot_ && slot_->inWorld) world_->Teleport(*slot_, position(), q);
    else transform().SetRotation(q);
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // Pending collider changes are settled first, because the default centre comes from the built
    // shape. A custom centre returns above without that work.
    if (world_) world_->SyncStructure();
    return slot_ && slot_->inWorld ? ToGlm(slot_->principal.getOrigin()) : glm::vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (!slot_) return;
    slot_->shapeDirty = true;
    world_->MarkStructure();
}

void Rigidbody::ResetCenterOfMass() {
    if (!customCenterOfMass_) return;
    customCenterOfMass_ = false;
    if (!slot_) return;
    slot_->shapeDirty = true;
    world_->MarkStructure();
}

// Outside the simulation the centre is worked out from the transform. Scale is left out because
// centerOfMass() is already in unscaled local axes.
glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (world_) world_->SyncStructure();
    if (slot_ && slot_->inWorld) return ToGlm(slot_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass();
}

glm::vec3 Rigidbody::inertiaTensor() const {
    if (world_) world_->SyncStructure();
    // unitInertia is per kilogram, hence the product with mass_. Without a slot a body of 2 kg
    // reports 0.2 on each axis.
    const glm::vec3 unit = slot_ ? ToGlm(slot_->unitInertia) : glm::vec3(0.1f);
    return unit * mass_;
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // The lever arm starts at the centre of mass, where velocity() is measured, not at position().
    // A spin of (0, 0, 2) adds (0, 2, 0) at a point 1 m along +x.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// Nothing reaches Bullet here: calls add up in pending_ until a step. Each mode has its own sum
// because mass and step time enter differently; an impulse of 4 on a 2 kg body counts as 2 m/s.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.force += f; break;
        case ForceMode::Acceleration: pending_.acceleration += f; break;
        case ForceMode::Impulse: pending_.impulse += f; break;
        case ForceMode::VelocityChange: pending_.velocityChange += f; break;
    }
}

// The rotation at the time of the call fixes the world direction; turning the body before the step
// does not turn the stored force.
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.torque += t; break;
        case ForceMode::Acceleration: pending_.angularAcceleration += t; break;
        case ForceMode::Impulse: pending_.angularImpulse += t; break;
        case ForceMode::VelocityChange: pending_.angularVelocityChange += t; break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& at, ForceMode mode) {
    AddForce(force, mode);
    // The torque uses the same mode as the force, so both land in matching sums. A force (0, 10,
    // 0) applied 2 m along +x from the centre gives a torque of (0, 0, 20).
    AddTorque(glm::cross(at - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Without a world the blast is dropped, whereas AddForce keeps its sum.
    if (world_) world_->Explode(this, force, center, radius, upwardsModifier, mode);
}

}  // namespace lf
