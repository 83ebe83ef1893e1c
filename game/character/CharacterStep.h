#pragma once
// The running gait: swings the upper legs in opposite senses about the hip's right axis, pushes
// the arms forward, and switches the leading leg when the legs are spread wide enough. The
// swing and push pause while the hip still faces away from the walking direction (the first half
// of a turn): a stride then would be thrown against the motion and, with the hip turning, out of
// the play plane, and the figure lands from it in a split.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class CharacterRotation;
class RagdollJoint;
class Rigidbody;

class CharacterStep : public Component {
public:
    // Twist-limit springs of the knees (spring, damper) while running and while standing.
    static constexpr float kRunKneeSpring = 40.0f, kRunKneeDamper = 5.0f;
    static constexpr float kIdleKneeSpring = 4.0f, kIdleKneeDamper = 0.0f;
    static constexpr float kGaitAirTime = 0.5f;    // s after leaving the ground the gait goes on
    static constexpr float kSwitchAirTime = 0.1f;  // s after leaving the ground a step may switch

    Ref<Rigidbody> leftLeg, rightLeg;
    Ref<Rigidbody> leftElbow, leftHand, rightElbow, rightHand;
    Ref<RagdollJoint> leftKnee, rightKnee;
    float torque = 0.0f;   // leg swing acceleration (rad/s^2 per s)
    float force = 0.0f;    // arm push acceleration (units/s^2 per s)
    Ref<CharacterInformation> info;
    Ref<GameObject> hip;   // reference frame of the swing
    Ref<CharacterRotation> rotation;  // the walking direction; found on the same object at Start
    float legAngle = 70.0f;    // degrees of leg spread that end a step
    float switchTime = 0.3f;   // s between two steps at least
    float counter = 0.0f;      // s since the last switch
    float side = 1.0f;         // +1 or -1: which leg swings forward
    bool running = false;

    void PlayRunAnimation();
    void StopRunAnimation();

    void Start() override;
    void Update() override;

private:
    void SetKneeSprings(float spring, float damper);
    // The hip's front points more than 90 degrees away from the walking direction.
    bool FacesAway(const GameObject& h) const;
};

}  // namespace lf
