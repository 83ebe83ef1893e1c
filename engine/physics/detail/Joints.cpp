// Joints on Bullet constraints: point (btPoint2PointConstraint, with projection after the step),
// ragdoll and fixed (btGeneric6DofSpring2Constraint, the ragdoll's soft twist limit emulated).
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf::physics_detail {
namespace {

// Twist on the constraint's x axis, swing1 on y, swing2 on z; angles of the joint's own body
// relative to the connected one.
constexpr int kTwist = 3, kSwing1 = 4, kSwing2 = 5;

btMatrix3x3 JointBasis(const glm::vec3& axis, const glm::vec3& swingAxis) {
    glm::vec3 x = SafeNormalize(axis);
    if (x == glm::vec3(0.0f)) x = glm::vec3(1, 0, 0);
    glm::vec3 y = swingAxis - glm::dot(swingAxis, x) * x;
    if (glm::length(y) < 1e-5f) {
        y = std::fabs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        y -= glm::dot(y, x) * x;
    }
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);  // columns x, y, z
}

btTransform TransformFrame(const Transform& t) { return ToBt(t.position(), t.rotation()); }

bool SoftTwist(const RagdollJoint& r) { return r.twistLimitSpring().spring > 0.0f; }

// Where the twist of a 6-dof constraint stands against [lo, hi]: below, inside or above, worked
// out in double precision from the bodies' poses and the constraint frames, which costs a small
// part of Bullet's own update of the constraint (both frames, both differences, all three angles).
// The twist is the x angle of the XYZ decomposition of the frames' relative rotation, as Bullet
// reads it. Within kUnsure of a limit, or near the decomposition's singular pose, the answer is
// left open (nullopt) and the caller asks Bullet: its single-precision angle differs from this
// one by far less than the margin, so every answer given here is the one Bullet's angle gives.
enum class TwistSide { Below, Within, Above };

std::optional<TwistSide> TwistAgainst(const btGeneric6DofSpring2Constraint& c, double lo, double hi) {
    constexpr double kUnsure = 1e-3;  // radians
    const auto column = [](const btTransform& body, const btTransform& frame, int k) {
        const btMatrix3x3& r = body.getBasis();
        const btVector3 f = frame.getBasis().getColumn(k);
        double out[3];
        for (int i = 0; i < 3; ++i)
            out[i] = double(r[i].x()) * f.x() + double(r[i].y()) * f.y() + double(r[i].z()) * f.z();
        return std::array<double, 3>{out[0], out[1], out[2]};
    };
    const auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    const btTransform& ta = c.getRigidBodyA().getCenterOfMassTransform();
    const btTransform& tb = c.getRigidBodyB().getCenterOfMassTransform();
    const auto a2 = column(ta, c.getFrameOffsetA(), 2);
    const double m20 = dot(a2, column(tb, c.getFrameOffsetB(), 0));
    if (std::fabs(m20) > 0.999) return std::nullopt;  // near the singular pose
    const double m21 = dot(a2, column(tb, c.getFrameOffsetB(), 1));
    const double m22 = dot(a2, column(tb, c.getFrameOffsetB(), 2));
    const double angle = std::atan2(-m21, m22);
    if (std::fabs(angle - lo) < kUnsure || std::fabs(angle - hi) < kUnsure) return std::nullopt;
    // Far from +-pi too: there atan2 jumps, and a rounding could put the angle on either side.
    if (std::fabs(angle) > glm::pi<double>() - kUnsure) return std::nullopt;
    return angle < lo ? TwistSide::Below : angle > hi ? TwistSide::Above : TwistSide::Within;
}

}  // namespace

void WorldImpl::RemoveJointFromWorld(JointSlot& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    if (!j.joint->enableCollision()) {
        // Let the pair's contacts be found again from scratch.
        for (BodySlot* b : {j.own, j.connected})
            if (b && b->inWorld) world.refreshBroadphaseProxy(b->body.get());
    }
}

void WorldImpl::BuildJoint(JointSlot& j) {
    RemoveJointFromWorld(j);
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Rigidbody* other = joint.connectedBody();
    j.own = own->slot_;
    j.connected = other ? other->slot_ : nullptr;
    j.dirty = false;

    if (!j.framesKnown) {
        // Capture the frames from the current placement, in the bodies' transform frames.
        const Transform& ot = own->transform();
        const glm::vec3 anchor = joint.anchor() * ot.lossyScale();
        const glm::vec3 swing = joint.kind() == JointKind::Ragdoll ? static_cast<RagdollJoint&>(joint).swingAxis()
                                                                   : glm::vec3(0, 1, 0);
        j.frameOwn = btTransform(JointBasis(joint.axis(), swing), ToBt(anchor));
        const btTransform placed = TransformFrame(ot) * j.frameOwn;
        if (other) {
            const Transform& ct = other->transform();
            const btTransform inv = TransformFrame(ct).inverse();
            j.frameConnected = inv * placed;
            if (joint.autoConfigureConnectedAnchor()) joint.connectedAnchor_ = ToGlm(j.frameConnected.getOrigin());
            else j.frameConnected.setOrigin(ToBt(joint.connectedAnchor() * ct.lossyScale()));
        } else {
            j.frameConnected = placed;
            if (joint.autoConfigureConnectedAnchor()) joint.connectedAnchor_ = ToGlm(placed.getOrigin());
            else j.frameConnected.setOrigin(ToBt(joint.connectedAnchor()));
        }
        j.framesKnown = true;
    }
    // Bullet's body frames sit at the centre of mass on the principal axes.
    const btTransform inOwn = j.own->principal.inverse() * j.frameOwn;
    const btTransform inConnected = j.connected ? j.connected->principal.inverse() * j.frameConnected : j.frameConnected;
    btRigidBody& a = *j.own->body;

    switch (joint.kind()) {
        case JointKind::Point: {
            std::unique_ptr<btPoint2PointConstraint> p;
            if (j.connected) {
                p = std::make_unique<btPoint2PointConstraint>(a, *j.connected->body, inOwn.getOrigin(),
                                                              inConnected.getOrigin());
            } else {
                p = std::make_unique<btPoint2PointConstraint>(a, inOwn.getOrigin());
                p->setPivotB(inConnected.getOrigin());
            }
            p->setParam(BT_CONSTRAINT_ERP, static_cast<PointJoint&>(joint).errorReduction());
            p->setParam(BT_CONSTRAINT_CFM, 0);
            j.constraint = std::move(p);
            break;
        }
        case JointKind::Ragdoll:
        case JointKind::Fixed: {
            // Bullet's angles turn the other way round from the right-hand rule of B relative
            // to A: with the joint's own body as A they read as own relative to connected.
            btRigidBody& b = j.connected ? *j.connected->body : btTypedConstraint::getFixedBody();
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, inOwn, inConnected, RO_XYZ);
            for (int axis = 0; axis < 6; ++axis) c->setLimit(axis, 0, 0);
            j.constraint = std::move(c);
            break;
        }
    }
    world.addConstraint(j.constraint.get(), !joint.enableCollision());
    if (!joint.enableCollision()) {
        // Bullet checks linked bodies only when a pair is created: drop the existing pair.
        for (BodySlot* b : {j.own, j.connected})
            if (b && b->inWorld) world.refreshBroadphaseProxy(b->body.get());
    }
    j.limitsDirty = true;
    ApplyJointLimits(j);
}

void WorldImpl::ApplyJointLimits(JointSlot& j) {
    j.limitsDirty = false;
    if (!j.constraint || j.joint->kind() != JointKind::Ragdoll) return;
    const auto& r = static_cast<const RagdollJoint&>(*j.joint);
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*j.constraint);
    const float free = 180.0f - 1e-3f;
    const bool twistFree = SoftTwist(r) || (r.lowTwistLimit() <= -free && r.highTwistLimit() >= free);
    if (twistFree) c.setLimit(kTwist, 1, -1);  // lower above upper: unlimited
    else c.setLimit(kTwist, glm::radians(r.lowTwistLimit()), glm::radians(r.highTwistLimit()));
    if (r.swing1Limit() >= free) {
        c.setLimit(kSwing1, 1, -1);
    } else {
        const float s1 = glm::radians(std::clamp(r.swing1Limit(), 0.0f, 90.0f));
        c.setLimit(kSwing1, -s1, s1);
    }
    if (r.swing2Limit() >= free) {
        c.setLimit(kSwing2, 1, -1);
    } else {
        const float s2 = glm::radians(std::clamp(r.swing2Limit(), 0.0f, 180.0f));
        c.setLimit(kSwing2, -s2, s2);
    }
    if (!SoftTwist(r)) c.enableSpring(kTwist, false);
    for (int axis = 0; axis < 6; ++axis) {
        c.setParam(BT_CONSTRAINT_STOP_ERP, r.limitErrorReduction(), axis);
        c.setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
    }
}

void WorldImpl::UpdateJointsBeforeStep() {
    for (auto& slot : joints) {
        JointSlot& j = *slot;
        if (!j.constraint) continue;
        if (j.limitsDirty) ApplyJointLimits(j);
        if (j.joint->kind() != JointKind::Ragdoll) continue;
        const auto& r = static_cast<const RagdollJoint&>(*j.joint);
        if (!SoftTwist(r)) continue;
        // Soft twist limit: a spring toward the limit crossed, only while beyond it.
        auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*j.constraint);
        const float lo = glm::radians(r.lowTwistLimit()), hi = glm::radians(r.highTwistLimit());
        std::optional<TwistSide> side = TwistAgainst(c, lo, hi);
        if (!side) {
            c.calculateTransforms();
            const float angle = static_cast<float>(c.getAngle(0));
            side = angle < lo ? TwistSide::Below : angle > hi ? TwistSide::Above : TwistSide::Within;
        }
        if (*side != TwistSide::Within) {
            c.setEquilibriumPoint(kTwist, *side == TwistSide::Below ? lo : hi);
            c.setStiffness(kTwist, r.twistLimitSpring().spring);
            c.setDamping(kTwist, r.twistLimitSpring().damper);
            c.enableSpring(kTwist, true);
        } else {
            c.enableSpring(kTwist, false);
        }
    }
}

void WorldImpl::ProjectJoints() {
    for (auto& slot : joints) {
        JointSlot& j = *slot;
        if (!j.constraint || j.joint->kind() != JointKind::Point || !j.connected) continue;
        const auto& pj = static_cast<const PointJoint&>(*j.joint);
        if (!pj.projection()) continue;
        auto& p = static_cast<btPoint2PointConstraint&>(*j.constraint);
        btRigidBody& a = *j.own->body;
        btRigidBody& b = *j.connected->body;
        const btVector3 pa = a.getCenterOfMassTransform() * p.getPivotInA();
        const btVector3 pb = b.getCenterOfMassTransform() * p.getPivotInB();
        const btVector3 gap = pa - pb;
        if (gap.length() <= pj.projectionDistance()) continue;
        // Move the connected body (or this one, when the connected body cannot move) onto the
        // pivot and give its pivot the other pivot's velocity.
        const bool moveB = !b.isStaticOrKinematicObject();
        if (!moveB && a.isStaticOrKinematicObject()) continue;
        btRigidBody& moved = moveB ? b : a;
        const btRigidBody& fixed = moveB ? a : b;
        const btVector3 movedPivot = moveB ? pb : pa;
        const btVector3 fixedPivot = moveB ? pa : pb;
        btTransform t = moved.getWorldTransform();
        t.setOrigin(t.getOrigin() + (fixedPivot - movedPivot));
        moved.setCenterOfMassTransform(t);
        const btVector3 target = fixed.getVelocityInLocalPoint(fixedPivot - fixed.getCenterOfMassPosition());
        const btVector3 now = moved.getVelocityInLocalPoint(fixedPivot - moved.getCenterOfMassPosition());
        moved.setLinearVelocity(moved.getLinearVelocity() + (target - now));
    }
}

}  // namespace lf::physics_detail

namespace lf {

float RagdollJoint::twistAngle() const {
    physics_detail::JointSlot* j = slot();
    if (!j || !j->constraint) return 0.0f;
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*j->constraint);
    c.calculateTransforms();
    return glm::degrees(static_cast<float>(c.getAngle(0)));
}

}  // namespace lf
