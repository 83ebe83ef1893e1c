#pragma once
// Gives a built stickman its fighting: the aim (an AimHelper riding on the torso with its aim
// target and weapon pivot), the hold point at the right hand, a CharacterPunch on each hand and
// the left knee, and the CharacterFighting with the punch values. Call after the stickman's
// bodies and hub exist. A root that already fights keeps its rig (the call returns it).
#include "engine/core/Ref.h"
#include "game/character/Curve.h"

namespace lf {
class CharacterFighting;
class CharacterInformation;
class GameObject;
class Rigidbody;
class Scene;
}  // namespace lf

namespace lf::content {

// The stickman's bodies the fighting uses.
struct FightingLimbs {
    Rigidbody* leftHand = nullptr;
    Rigidbody* rightHand = nullptr;
    Rigidbody* leftKnee = nullptr;   // the left lower leg
    Rigidbody* rightKnee = nullptr;
    Rigidbody* rightElbow = nullptr; // the right forearm
    Rigidbody* torso = nullptr;
    Rigidbody* rightArm = nullptr;   // the right upper arm
};

// Punch values of the stickman (acceleration gain, seconds, profile over 0..1). With the
// stickman template's limbs a hand punch peaks near 10 units/s and a kick near 12, well above
// the 5 a blow needs to hurt; the hip follows with 3 % of the blow's acceleration.
struct PunchTunables {
    float punchForce = 12000.0f;
    float punchTime = 0.3f;
    Curve punchCurve{{{0.0f, 0.0f}, {0.15f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}}};
    float aimHeight = 0.25f;  // the aim pivot above the torso's centre
};

CharacterFighting* AddFighting(Scene& scene, GameObject* root, CharacterInformation* info, const FightingLimbs& limbs,
                               const PunchTunables& tunables = {});

}  // namespace lf::content
