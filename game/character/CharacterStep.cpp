// The running gait: alternating leg swing, arm push and the step switch.
#include "game/character/CharacterStep.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterRotation.h"
#include "game/combat/CharacterFighting.h"

namespace lf {

// Update drives the work: on its first call it lifts the arms, then on each call it matches the
// joint limits to the stickman's state, and only for a living one pushes the limbs and decides
// whether the leading leg changes. PlayRunAnimation and StopRunAnimation apply no force
// themselves; they set the running flag Update reads and the knee springs. The step timer and the
// sign of the swing carry over between frames, as does the record of limits last set on each
// joint, which keeps unchanged limits from being written again.
void CharacterStep::Start() {
    if (!rotation) rotation = MakeRef(GetComponent<CharacterRotation>());
    fighting_ = MakeRef(GetComponent<CharacterFighting>());
    applied_.assign(aliveLimits.size(), Applied{});
}

void CharacterStep::PoseArms() {
    for (const ArmPose& a : guardPose) {
        RagdollJoint* shoulder = a.shoulder.Get();
        RagdollJoint* elbow = a.elbow.Get();
        Rigidbody* upper = shoulder ? shoulder->GetComponent<Rigidbody>() : nullptr;
        Rigidbody* fore = elbow ? elbow->GetComponent<Rigidbody>() : nullptr;
        Rigidbody* hand = a.hand.Get();
        // An arm missing any part is skipped whole, since turning only some of its bodies would
        // pull its joints apart.
        if (!upper || !fore || !hand) continue;
        const auto turn = [](Rigidbody& rb, const glm::vec3& pivot, const glm::quat& q) {
            rb.SetPosition(pivot + q * (rb.position() - pivot));
            rb.SetRotation(glm::normalize(q * rb.rotation()));
            rb.SetVelocity(glm::vec3(0.0f));
            rb.SetAngularVelocity(glm::vec3(0.0f));
        };
        // Read from the bodies, which a move updates at once (their transforms follow at the step).
        const auto pivot = [](const Rigidbody& rb, const Joint& j) { return rb.position() + rb.rotation() * j.anchor(); };
        // Taken once, before any turn: rotating about this axis leaves the axis itself unchanged,
        // so it still serves for the elbow.
        const glm::vec3 axis = upper->rotation() * kWorldRight;  // the joints bend about their bodies' x
        const glm::quat q1 = glm::angleAxis(glm::radians(a.shoulderAngle), axis);
        const glm::vec3 shoulderAt = pivot(*upper, *shoulder);
        for (Rigidbody* rb : {upper, fore, hand}) turn(*rb, shoulderAt, q1);
        const glm::quat q2 = glm::angleAxis(glm::radians(a.elbowAngle), axis);
        // Read after the shoulder turn, which has already carried the elbow to a new place.
        const glm::vec3 elbowAt = pivot(*fore, *elbow);
        for (Rigidbody* rb : {fore, hand}) turn(*rb, elbowAt, q2);
    }
}

void CharacterStep::HoldAliveLimits(bool alive, float dt) {
    // A changed list starts over as loose, so living joints are taken up again from their present
    // angles.
    if (applied_.size() != aliveLimits.size()) applied_.assign(aliveLimits.size(), Applied{});
    const CharacterFighting* f = fighting_.Get();
    const bool armed = f && f->hasWeapon();
    for (size_t k = 0; k < aliveLimits.size(); ++k) {
        const AliveLimits& l = aliveLimits[k];
        Applied& a = applied_[k];
        RagdollJoint* j = l.joint.Get();
        if (!j) continue;
        if (!alive || (l.weaponArm && armed)) {
            if (a.alive || a.low != l.looseLow || a.high != l.looseHigh) {
                a = {false, l.looseLow, l.looseHigh};
                j->SetTwistLimits(a.low, a.high);
                if (l.setsSpring) j->SetTwistLimitSpring(SoftJointLimitSpring{l.looseSpring, l.looseDamper});
            }
            continue;
        }
        if (!a.alive) {
            // Taken up around wherever the limb is, then closed in at kCloseRate: a hard stop set
            // on a limb far outside it would fling the limb back into place within a step.
            const float angle = j->twistAngle();
            // The range is widened just enough to contain the limb. With limits -10 to 20 and the
            // limb at 50, it starts as -10 to 50; at dt 0.02 the upper end drops 7.2 degrees a
            // call and reaches 20 on the fifth.
            a = {true, std::min(l.low, angle), std::max(l.high, angle)};
            if (l.setsSpring) j->SetTwistLimitSpring(SoftJointLimitSpring{l.spring, l.damper});
        } else if (a.low == l.low && a.high == l.high) {
            continue;
        }
        // The min and max stop each end at its target, so a long frame cannot close the range too
        // far.
        a.low = std::min(l.low, a.low + kCloseRate * dt);
        a.high = std::max(l.high, a.high - kCloseRate * dt);
        j->SetTwistLimits(a.low, a.high);
    }
}

bool CharacterStep::FacesAway(const GameObject& h) const {
    const CharacterRotation* r = rotation.Get();
    if (!r) return false;
    const float walkZ = r->lookingRight ? -1.0f : 1.0f;  // lookingRight walks toward -z
    return h.transform().forward().z * walkZ < 0.0f;
}

void CharacterStep::PlayRunAnimation() {
    running = true;
    SetKneeSprings(kRunKneeSpring, kRunKneeDamper);
}

void CharacterStep::StopRunAnimation() {
    running = false;
    SetKneeSprings(kIdleKneeSpring, kIdleKneeDamper);
}

void CharacterStep::SetKneeSprings(float spring, float damper) {
    const SoftJointLimitSpring s{spring, damper};
    if (RagdollJoint* j = leftKnee.Get()) j->SetTwistLimitSpring(s);
    if (RagdollJoint* j = rightKnee.Get()) j->SetTwistLimitSpring(s);
}

void CharacterStep::Update() {
    const CharacterInformation* i = info.Get();
    // The joints have been built from the hanging arms by the first step: lift them now.
    if (!posed_ && i && i->isAlive) PoseArms();
    // Set even if the first frame found no living stickman, so Update does not lift the arms
    // later.
    posed_ = true;
    // Comes before the return for the dead, because death is what must loosen the joints.
    HoldAliveLimits(i && i->isAlive, time().deltaTime);
    if (!i || !i->isAlive) {
        running = false;
        return;
    }
    const float dt = time().deltaTime;
    counter += dt;
    const GameObject* h = hip.Get();
    if (running && i->sinceGrounded < kGaitAirTime && h && !FacesAway(*h)) {
        const glm::vec3 right = h->transform().right();
        const glm::vec3 fwd = h->transform().forward();
        // Halfway between the two heights, at 1.85, the legs get half the swing.
        const float up = std::clamp((i->shortestDistanceFromHeadToGround - kStrideFrom) / (kStrideFull - kStrideFrom), 0.0f, 1.0f);
        const glm::vec3 swing = right * dt * side * torque * up;
        if (Rigidbody* rb = leftLeg.Get()) rb->AddTorque(swing, ForceMode::Acceleration);
        if (Rigidbody* rb = rightLeg.Get()) rb->AddTorque(-swing, ForceMode::Acceleration);
        const glm::vec3 push = fwd * dt * force;
        for (Rigidbody* rb : {leftElbow.Get(), leftHand.Get(), rightElbow.Get(), rightHand.Get()})
            if (rb) rb->AddForce(push, ForceMode::Acceleration);
    }
    const Rigidbody* l = leftLeg.Get();
    const Rigidbody* r = rightLeg.Get();
    if (!l || !r) return;
    const float spread = AngleDeg(r->transform().up(), l->transform().up());
    // The legs are still spread just after a switch, so without the timer the side would flip back
    // on the next frame.
    if (spread > legAngle && counter > switchTime && i->sinceGrounded < kSwitchAirTime && running) {
        counter = 0.0f;
        side = -side;
    }
}

}  // namespace lf
