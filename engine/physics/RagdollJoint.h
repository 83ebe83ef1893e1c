#pragma once
// A ball joint with limits, for ragdoll limbs. The pivot is locked; the joint body may rotate
// relative to the connected body, measured from their placement when the joint was built:
//   twist  about axis():       between lowTwistLimit and highTwistLimit (right-hand rule),
//   swing1 about swingAxis():  within +-swing1Limit,
//   swing2 about axis x swingAxis: within +-swing2Limit.
// Angles in degrees. A limit of 0 locks that rotation; +-180 on twist, or 180 on a swing,
// frees it (swings beyond 90 are held at 90). With a twist-limit spring (spring > 0) the twist
// limits are soft: inside them the twist is free, beyond them the spring (N m/rad, damper
// N m s/rad) pulls back to the limit crossed. The spring may change every step.

#include "engine/physics/Joint.h"

namespace lf {

struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

class RagdollJoint : public Joint {
public:
    RagdollJoint() : Joint(JointKind::Ragdoll) {}

    glm::vec3 swingAxis() const { return swingAxis_; }  // local to the object, default (0, 1, 0)
    void SetSwingAxis(const glm::vec3& a);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);
    SoftJointLimitSpring twistLimitSpring() const { return twistSpring_; }
    void SetTwistLimitSpring(const SoftJointLimitSpring& s);
    // Fraction of a limit violation corrected per step, 0..1, default 0.6.
    float limitErrorReduction() const { return stopErp_; }
    void SetLimitErrorReduction(float erp);

    // Current twist angle in degrees (0 before the joint is built).
    float twistAngle() const;

private:
    friend struct physics_detail::WorldImpl;
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
    SoftJointLimitSpring twistSpring_;
    float stopErp_ = 0.6f;
};

}  // namespace lf
