// The running gait: alternating leg swing, arm push and the step switch.
#include "game/character/CharacterStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterRotation.h"

namespace lf {

void CharacterStep::Start() {
    if (!rotation) rotation = MakeRef(GetComponent<CharacterRotation>());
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
        const glm::vec3 swing = right * dt * side * torque;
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
    if (spread > legAngle && counter > switchTime && i->sinceGrounded < kSwitchAirTime && running) {
        counter = 0.0f;
        side = -side;
    }
}

}  // namespace lf
