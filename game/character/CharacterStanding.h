#pragma once
// Each physics step: lifts the stickman against gravity while a foot touches the ground (an
// acceleration on `rigToLift` from the stand-force curve over the head's height), adds extra
// gravity that grows with air time, and switches the two knee constant forces.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/Curve.h"

namespace lf {

class CharacterInformation;
class ConstantForce;
class Rigidbody;

class CharacterStanding : public Component {
public:
    static constexpr float kKneeForceTime = 0.3f;      // s after leaving the ground the knees stay on
    static constexpr float kSpeedLift = 100.0f;        // lift per unit of rigToLift's speed (1/s)
    static constexpr float kMinTimeScale = 0.1f;       // below this the world counts as paused

    Ref<Rigidbody> rigToLift;
    Curve standForceCurve;                 // head-to-ground distance -> lift acceleration (units/s^2)
    float standForceMultiplier = 1.0f;
    float gravityForceMultiplayer = 1.0f;
    float gravity = 0.0f;                  // s; air-time accumulator of the extra gravity
    std::vector<Ref<Rigidbody>> rigs;      // every active body below this object, at Start
    bool useGravity = true;
    Ref<ConstantForce> leftKneeForce, rightKneeForce;
    Ref<CharacterInformation> info;

    void Start() override;
    void FixedUpdate() override;

    void ApplyGravity();
    void Stand();

private:
    std::vector<bool> ignoreGravity_;  // per entry of rigs: parent tagged "IgnoreRigidbody"
};

}  // namespace lf
