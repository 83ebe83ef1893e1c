#pragma once
// Every tunable of the stickman template in one place: the bodies (shape, size, mass, rest
// position), the joints (pivot, limits, knee springs), the body physics (drag, friction, angular
// speed limit) and the values the balance and locomotion rules leave open. Lengths in world
// units, masses in kg, angles in degrees, times in seconds. The figure rests with its feet at
// y = 0 around x = z = 0, every body unrotated; a limb's local +y runs toward its parent and the
// hip's local +z is its front. Right is +x at rest.

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Math.h"
#include "game/character/Curve.h"

namespace lf::content {

enum class StickmanBody : int {
    Hip,
    Torso,
    Head,
    UpperLegLeft,
    UpperLegRight,
    LowerLegLeft,
    LowerLegRight,
    UpperArmLeft,
    UpperArmRight,
    ElbowLeft,   // forearm
    ElbowRight,
    HandLeft,
    HandRight,
};
inline constexpr int kStickmanBodyCount = 13;

enum class BodyShape { Box, Capsule, Sphere };

struct StickmanBodyDef {
    const char* name;
    BodyShape shape;
    glm::vec3 size;      // box: edge lengths; capsule: (radius, end-to-end length, -); sphere: (radius, -, -)
    float mass;          // kg
    glm::vec3 position;  // rest centre, relative to the root
    float friction;      // 0..
};

// A limb bends about its local x (the twist axis of its ragdoll joint); its own twist and the
// sideways swing are locked, so limbs stay in the hip's plane.
struct StickmanJointDef {
    StickmanBody body;        // the joint sits on this body
    StickmanBody connected;   // and ties it to this one
    glm::vec3 pivot;          // rest pivot, relative to the root
    float lowBend, highBend;  // degrees about x (negative swings a hanging limb forward)
    float twistSpring = 0.0f; // > 0 makes the bend limits soft (N m/rad)
    float twistDamper = 0.0f; // N m s/rad
    // Limits that hold only while the stickman lives (the arms' guard, the knees' straight
    // stance): dead, and on the weapon (right) arm while it holds a weapon, the joint takes the
    // loose limits instead, and a limp ragdoll comes to rest.
    bool aliveOnly = false;
    float looseLow = -180.0f, looseHigh = 180.0f;  // degrees
    // The twist-limit spring while loose (0: hard stops); below 0 the spring is left as it is.
    float looseSpring = -1.0f, looseDamper = 0.0f;
};

struct StickmanDefinition {
    std::array<StickmanBodyDef, kStickmanBodyCount> bodies;  // indexed by StickmanBody
    std::vector<StickmanJointDef> joints;

    float drag = 1.6f;                 // 1/s, every body
    float angularDrag = 1.27f;         // 1/s, every body
    float limitErrorReduction = 0.6f;  // joint stop ERP, 0..1

    // Locomotion (see CharacterMovement, CharacterRotation, CharacterStep).
    float forceMultiplier = 360.0f;
    float startForceMultiplier = 2560.0f;  // extra walking push while slow (CharacterMovement)
    float startForceUntil = 2.6f;          // units/s along the walk where the extra push is gone
    float jumpForceMultiplier = 8.0f;
    float jumpTime = 0.5f;
    float rotationForce = 72600.0f;
    float maxTurnSpeed = 12.5f;  // rad/s: the hip's yaw rate the facing torque may reach
    float torque = 8840.0f;
    float force = 285.0f;
    float legAngle = 25.0f;
    float switchTime = 0.25f;
    // Standing and balance (see CharacterStanding, CharacterBalance).
    std::vector<CurveKey> standForceCurve;  // head-to-ground distance -> lift acceleration
    float standForceMultiplier = 1.09f;
    float gravityForceMultiplayer = 1.0f;
    float balanceForce = 0.74f;
    glm::vec3 kneeForce{0.0f, -330.0f, 0.0f};  // N, world frame, on each lower leg
    float reseatAfter = 5.0f;  // s lying still, unable to rise, before CharacterReseat stands it up

    // Looks.
    Color color{0.93f, 0.93f, 0.95f, 1.0f};
    float lineWidth = 0.16f;      // limb lines, world units
    float headSpriteSize = 0.5f;  // world units
    float healthBarHeight = 0.5f; // above the head centre

    const StickmanBodyDef& body(StickmanBody b) const { return bodies[static_cast<size_t>(b)]; }
    StickmanBodyDef& body(StickmanBody b) { return bodies[static_cast<size_t>(b)]; }
    float totalMass() const;
    float restHipHeight() const { return body(StickmanBody::Hip).position.y; }

    // The tuned figure.
    static StickmanDefinition Default();

    // Problems that make the definition unusable, one line each (empty when it is sound): values
    // that are not finite, masses or sizes not positive, limits out of order, joints tying a body
    // to itself, curve keys out of order.
    std::vector<std::string> Validate() const;
};

}  // namespace lf::content
