#pragma once
// A stickman's fighting: holds the current weapon (a point joint at the right hand plus holding
// forces toward the aim), runs punches and kicks as force profiles over time, and is the single
// attack entry used by the player's controls and the computer opponents.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/character/Curve.h"

namespace lf {

class AimHelper;
class CharacterInformation;
class CharacterPunch;
class CharacterRotation;
class PointJoint;
class Rigidbody;
class Weapon;

class CharacterFighting : public Component {
public:
    Ref<AimHelper> aimHelper;
    Ref<Weapon> weapon;               // the weapon held; none when unarmed
    Ref<PointJoint> holdWeaponJoint;  // right hand -> held weapon
    float rotationHoldForce = 500.0f; // gain of the torque turning the weapon to the aim
    float positionHoldForce = 100.0f; // gain of the pull toward the hold point
    Ref<Rigidbody> leftHand, rightHand, leftKnee;  // striking limbs; the weapon hangs on rightHand
    Ref<Rigidbody> rightKnee, rightElbow;
    Ref<Rigidbody> torso;             // its layer is given to a picked-up weapon
    Ref<Rigidbody> rightArm;
    Ref<CharacterPunch> leftHandPunch, rightHandPunch, leftKneePunch;  // found at Awake
    Ref<GameObject> holdPosition;     // where a picked-up weapon is placed
    Ref<CharacterInformation> info;
    float sincePunch = 0.0f;          // s since the last punch started
    float punchCD = 0.0f;
    float counter = 0.0f;
    bool stopHit = false;             // a punch struck something static: it ends at the next step
    bool isSwinging = false;          // from the punch curve turning positive to the punch's end
    float punchForce = 0.0f;          // force gain of punches (acceleration units)
    float punchTime = 0.3f;           // s, duration of one punch
    Curve punchCurve;                 // force profile over normalised time 0..1
    bool hitLeft = false;             // the next hand punch uses the left hand
    Ref<CharacterRotation> rotation;  // found at Awake
    Event<bool> OnWeaponChange;       // true after a pick-up, false after a drop

    bool hasWeapon() const;

    // Shoots when armed, punches otherwise; a successful attack shakes the camera against the aim.
    void Attack();
    bool DoShoot();
    bool DoPunch();
    // Takes `weapon` into the right hand. Armed, it is refused unless forcePick, which drops the
    // current weapon first. A spent weapon is always refused.
    void PickupWeapon(Weapon* newWeapon, bool forcePick);
    void DropWeapon();
    int GetWeaponCurrentAmmo() const;

    void HoldWeaponPosition(Rigidbody* rig, const glm::vec3& position, float force);
    void HoldWeaponRotation(Rigidbody* rig, const glm::vec3& aimDir, float force);
    PointJoint* AttachHand(Rigidbody* startRig, Rigidbody* endRig);
    static void SetWeaponLayer(int layer, Weapon* target);
    Routine FalseIgnorer(float delay, Ref<Weapon> target);
    Routine DoPunch(Ref<Rigidbody> rig, float multiplier, float timeToPunch, const Curve* curve,
                    Ref<CharacterPunch> punchPart);

    // Damage of one landed punch before the body part's own multipliers.
    static constexpr float kPunchDamage = 15.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // A new joint on `hand`, off and unconnected, kept as handJoint_.
    PointJoint* MakeHandJoint(Rigidbody* hand);
    // The hand's joint, kept (off) between holds so each pickup reuses it.
    Ref<PointJoint> handJoint_;
};

}  // namespace lf
