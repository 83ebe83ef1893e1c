#pragma once
// Each frame while alive and grounded: pushes the lower leg of the more upright leg along the
// horizontal lean of both upper legs, which walks the feet back under the body.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class Rigidbody;

class CharacterBalance : public Component {
public:
    static constexpr float kPush = 10000.0f;  // acceleration per unit of summed lean (units/s^2 per s)

    Ref<CharacterInformation> info;
    Ref<Rigidbody> leftKnee, rightKnee;  // lower legs
    Ref<Rigidbody> leftLeg, rightLeg;    // upper legs
    float balanceForce = 1.0f;

    void Update() override;
    void StayBalanced();
};

}  // namespace lf
