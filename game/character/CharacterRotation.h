#pragma once
// Each frame: turns the hip so its front faces the walking direction and mirrors the head sprite.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class Rigidbody;

class CharacterRotation : public Component {
public:
    static constexpr float kTargetDistance = 10.0f;
    // Cosine of the hip's tilt from upright at and beyond which the facing torque is off.
    static constexpr float kLyingUp = 0.5f;

    glm::vec3 targetPosition{0.0f};
    bool lookingRight = false;   // written by CharacterMovement::Move (true while walking toward -z)
    float rotationForce = 0.0f;  // yaw acceleration per unit of the target's sideways offset
    // rad/s; 0 = no limit. The facing torque may spin the hip's yaw up to this rate, never past
    // it (it still slows a faster yaw). Without it the torque reaches the body's angular speed
    // limit within a step or two, and that jolt at the hip flings the offset legs into a split
    // and bends a knee backwards: the figure drops into a crouch on every reversal.
    float maxTurnSpeed = 0.0f;
    Ref<Rigidbody> hip;
    Ref<GameObject> headSlot;    // holds the head sprite; its x scale mirrors it
    Ref<CharacterInformation> info;  // found on the same object at Start: a dead hip is not turned

    void Start() override;
    void Update() override;

    // Share of the facing torque at a hip whose up axis is `hipUp`: all of it upright, fading to
    // none at a tilt of 60 degrees. About world up, the torque would roll a lying stickman onto
    // its side, where every joint bends parallel to the floor and it can no longer get up.
    static float Uprightness(const glm::vec3& hipUp);

private:
    // The yaw acceleration to add this frame instead of the unlimited `wanted`, given the hip's
    // yaw rate now: clamped so that the frames before one physics step together bring the rate
    // no further than +-maxTurnSpeed, whatever the frame rate.
    float LimitTurn(float wanted, float yawRate, float frameTime, float stepTime) const;
};

}  // namespace lf
