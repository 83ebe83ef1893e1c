#pragma once
// Walking, jumping and ducking: pushes every body along the walking axis (world z), starts jumps
// from the ground, a wall or the air, and pulls the upper body down.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterFighting;
class CharacterInformation;
class CharacterRotation;
class CharacterStanding;
class Rigidbody;

class CharacterMovement : public Component {
public:
    static constexpr float kMovePush = 700.0f;       // extra acceleration on rigsToMove (units/s^2)
    static constexpr float kPunchLock = 0.25f;       // s after a punch starts in which Move does nothing
    static constexpr float kWallAway = 0.35f;        // share of the jump speed along a wall's normal
    static constexpr float kWallUp = 0.85f;          // share of the jump speed upward off a wall
    static constexpr float kWeakJump = 0.3f;         // share of the jump speed of a forced jump

    Ref<Rigidbody> rigsToMove;
    std::vector<Ref<Rigidbody>> rigidbodies;  // every active body below this object, at Start
    std::vector<Ref<Rigidbody>> rigsToDown;
    float forceMultiplier = 0.0f;       // walking acceleration of every body (units/s^2 per s)
    // Extra walking acceleration of every body (same units) while the stickman is still slow in
    // the asked direction: all of it standing or moving the other way, fading to none at
    // `startForceUntil` units/s. It makes a step answer at once without raising the top speed,
    // which drag and forceMultiplier alone set.
    float startForceMultiplier = 0.0f;
    float startForceUntil = 1.0f;
    float jumpForceMultiplier = 0.0f;   // jump speed (units/s)
    float jumpTime = 0.5f;
    Ref<CharacterStanding> standing;
    Ref<CharacterInformation> info;
    Ref<CharacterRotation> rotation;    // found on the same object at Start
    // When Move was last called (game seconds, -1 never) and with which direction, whether or not
    // the punch lock let it push: what the controls asked for.
    double lastMoveAskedAt = -1.0;
    float lastMoveAsked = 0.0f;

    // Walks one call's worth toward +z (direction >= 0) or -z.
    void Move(float direction);
    void Jump(bool force, bool forceWallJump);
    void Sit();

    void Start() override;

private:
    // The start share of the walking acceleration for direction d (+1 or -1).
    float StartForce(float d) const;

    Ref<CharacterFighting> fighting_;  // the stickman's, found at Start (its punch timer locks Move)
};

}  // namespace lf
