#pragma once
// The running gait: swings the upper legs in opposite senses about the hip's right axis, pushes
// the arms forward, and switches the leading leg when the legs are spread wide enough. The
// swing and push pause while the hip still faces away from the walking direction (the first half
// of a turn): a stride then would be thrown against the motion and, with the hip turning, out of
// the play plane, and the figure lands from it in a split.
// It also switches the joint limits that hold only while the stickman lives (the arms' guard, the
// knees' stance) to their loose ones once it is dead (a limp ragdoll) and, on the arm that holds
// weapons, while it holds one (the gun is aimed anywhere around the body).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterFighting;
class CharacterInformation;
class CharacterRotation;
class RagdollJoint;
class Rigidbody;

// An arm lifted into its guard at once when the stickman first stands: its upper arm turned
// about the shoulder joint, forearm and hand about the elbow joint, by the angles given (degrees,
// about the joints' axes). The joints are built from the arm hanging, so their angles (and the
// guard limits) count from there.
struct ArmPose {
    Ref<RagdollJoint> shoulder, elbow;  // on the upper arm and on the forearm
    Ref<Rigidbody> hand;
    float shoulderAngle = 0.0f, elbowAngle = 0.0f;
};

// A joint's twist limits while the stickman lives, and once it is dead.
struct AliveLimits {
    Ref<RagdollJoint> joint;
    float low = -180.0f, high = 180.0f;            // degrees, alive
    float looseLow = -180.0f, looseHigh = 180.0f;  // degrees, dead
    bool weaponArm = false;  // loose too while the stickman holds a weapon
    // Twist-limit springs of the two states (spring > 0 makes the limits soft), set only when
    // setsSpring; the alive spring then comes back with the alive limits (a knee's follows the
    // running gait again from its next call).
    bool setsSpring = false;
    float spring = 0.0f, damper = 0.0f, looseSpring = 0.0f, looseDamper = 0.0f;
};

class CharacterStep : public Component {
public:
    // Twist-limit springs of the knees (spring, damper) while running and while standing.
    static constexpr float kRunKneeSpring = 40.0f, kRunKneeDamper = 5.0f;
    static constexpr float kIdleKneeSpring = 4.0f, kIdleKneeDamper = 0.0f;
    static constexpr float kGaitAirTime = 0.5f;    // s after leaving the ground the gait goes on
    static constexpr float kSwitchAirTime = 0.1f;  // s after leaving the ground a step may switch
    // Head-to-ground distances over which the stride fades in: none below kStrideFrom (down in a
    // squat or lying, where swinging legs only kick about and keep it down), all of it from
    // kStrideFull (up on its legs).
    static constexpr float kStrideFrom = 1.6f, kStrideFull = 2.1f;
    static constexpr float kCloseRate = 360.0f;  // degrees/s alive limits close in when taken up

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
    std::vector<AliveLimits> aliveLimits;  // set by the template
    std::vector<ArmPose> guardPose;        // set by the template

    void PlayRunAnimation();
    void StopRunAnimation();
    // Turns each arm of guardPose into its pose, all bodies at rest, from hanging (at the first
    // frame, and after the figure was stood up again in the pose it was built in).
    void PoseArms();

    void Start() override;
    void Update() override;

private:
    void SetKneeSprings(float spring, float damper);
    // Puts each joint of aliveLimits on its alive or its loose limits, as the stickman's state asks.
    void HoldAliveLimits(bool alive, float dt);
    // The hip's front points more than 90 degrees away from the walking direction.
    bool FacesAway(const GameObject& h) const;

    struct Applied {
        bool alive = false;                  // alive limits (closing in) rather than loose
        float low = -180.0f, high = 180.0f;  // degrees, as set on the joint
    };
    Ref<CharacterFighting> fighting_;  // found on the same object at Start
    std::vector<Applied> applied_;     // per entry of aliveLimits
    bool posed_ = false;
};

}  // namespace lf
