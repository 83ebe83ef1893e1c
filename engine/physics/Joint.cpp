// Joint settings and registration; constraints are built by the world.
#include "engine/physics/Joint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf {

// Stores joint settings and tells the world how much of a joint they invalidate. Awake registers
// the joint, enable and disable switch it, and OnDestroy or the destructor removes it. Setters
// that affect frames, bodies or collision go through Rebuild, while ragdoll limits and springs go
// through LimitsChanged, which leaves the constraint's structure alone. Before registration there
// is no slot, so a setter then only stores its value.
Joint::~Joint() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::Awake() {
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->impl().AddJoint(this);
}
void Joint::OnEnable() {
    if (world_) world_->SetJointActive(this, true);
}
void Joint::OnDisable() {
    if (world_) world_->SetJointActive(this, false);
}
void Joint::OnDestroy() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::Rebuild() {
    if (!slot_) return;
    slot_->dirty = true;
    // The frames worked out earlier no longer hold once an anchor, axis or body changes, so they
    // are dropped along with the constraint.
    slot_->framesKnown = false;
    world_->MarkStructure();
}

void Joint::LimitsChanged() {
    if (slot_) slot_->limitsDirty = true;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = MakeRef(body);
    // This remembers that a body was asked for, so a reference that later turns null is not
    // mistaken for a joint to the world.
    wantsConnectedBody_ = body != nullptr;
    Rebuild();
}
void Joint::SetAnchor(const glm::vec3& a) {
    anchor_ = a;
    Rebuild();
}
void Joint::SetConnectedAnchor(const glm::vec3& a) {
    connectedAnchor_ = a;
    // An anchor given by hand switches automatic placement off, which would otherwise compute its
    // own in place of it.
    autoConfigure_ = false;
    Rebuild();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Rebuild();
}
void Joint::SetAxis(const glm::vec3& a) {
    axis_ = a;
    Rebuild();
}
void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Rebuild();
}

void PointJoint::SetErrorReduction(float erp) {
    erp_ = std::clamp(erp, 0.0f, 1.0f);
    Rebuild();
}

void RagdollJoint::SetSwingAxis(const glm::vec3& a) {
    swingAxis_ = a;
    Rebuild();
}
void RagdollJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    // The limits may come in either order; they are sorted, then clamped, so (200, -30) is stored
    // as low -30 and high 180.
    lowTwist_ = std::clamp(std::min(lowDegrees, highDegrees), -180.0f, 180.0f);
    highTwist_ = std::clamp(std::max(lowDegrees, highDegrees), -180.0f, 180.0f);
    LimitsChanged();
}
void RagdollJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1_ = std::clamp(swing1Degrees, 0.0f, 180.0f);
    swing2_ = std::clamp(swing2Degrees, 0.0f, 180.0f);
    LimitsChanged();
}
void RagdollJoint::SetTwistLimitSpring(const SoftJointLimitSpring& s) {
    // Negative spring or damper values become 0.
    twistSpring_ = {std::max(0.0f, s.spring), std::max(0.0f, s.damper)};
    LimitsChanged();
}
void RagdollJoint::SetLimitErrorReduction(float erp) {
    stopErp_ = std::clamp(erp, 0.0f, 1.0f);
    LimitsChanged();
}

}  // namespace lf
