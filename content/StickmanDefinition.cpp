// The tuned stickman and the checks a definition must pass.
#include "content/StickmanDefinition.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace lf::content {

namespace {
constexpr float kLegX = 0.067f;  // half the distance between the legs (and the arms)

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The guard, in degrees from the arms hanging straight (negative swings forward): each upper
// arm held forward from the shoulder, the forearm folded up to about the vertical, where gravity
// barely pulls it off its elbow stop, the fist by the face. The lead (left) arm reaches further
// forward than the rear (right) one, so the two read apart from the side.
struct ArmGuard {
    float shoulder;  // the upper arm's stop: it swings on forward, not back
    float elbow;     // the forearm's fold, relative to the upper arm
};
constexpr ArmGuard kLeadArm{-70.0f, -115.0f};
constexpr ArmGuard kRearArm{-45.0f, -130.0f};
constexpr float kGuardFold = 5.0f;     // degrees the elbow may fold past its guard angle, softly
constexpr float kShoulderFront = -130.0f;  // the farthest an upper arm swings forward in the guard
}  // namespace

float StickmanDefinition::totalMass() const {
    float m = 0.0f;
    for (const StickmanBodyDef& b : bodies) m += b.mass;
    return m;
}

StickmanDefinition StickmanDefinition::Default() {
    using B = StickmanBody;
    StickmanDefinition d;
    // Masses: a 224 kg figure scaled by 0.6, light enough that a 1500 push floors it.
    d.bodies = {{
        // The hip is square seen from above, about as deep as the torso: from the side it shows
        // much the same outline whichever way it faces as it turns round (a flat plate showed
        // its broad side halfway through each turn), and its flat faces let a lying figure rest
        // on its back instead of rolling like a log.
        {"Hip", BodyShape::Box, {0.28f, 0.30f, 0.28f}, 30.0f, {0.0f, 1.35f, 0.0f}, 0.6f},
        {"Torso", BodyShape::Capsule, {0.11f, 0.60f, 0.0f}, 40.0f, {0.0f, 1.80f, 0.0f}, 0.6f},
        {"Head", BodyShape::Sphere, {0.20f, 0.0f, 0.0f}, 16.0f, {0.0f, 2.30f, 0.0f}, 0.6f},
        {"UpperLegLeft", BodyShape::Capsule, {0.08f, 0.60f, 0.0f}, 9.6f, {-kLegX, 0.90f, 0.0f}, 0.6f},
        {"UpperLegRight", BodyShape::Capsule, {0.08f, 0.60f, 0.0f}, 9.6f, {kLegX, 0.90f, 0.0f}, 0.6f},
        {"LowerLegLeft", BodyShape::Capsule, {0.07f, 0.60f, 0.0f}, 4.8f, {-kLegX, 0.30f, 0.0f}, 1.4f},
        {"LowerLegRight", BodyShape::Capsule, {0.07f, 0.60f, 0.0f}, 4.8f, {kLegX, 0.30f, 0.0f}, 1.4f},
        {"UpperArmLeft", BodyShape::Capsule, {0.06f, 0.45f, 0.0f}, 6.4f, {-kLegX, 1.825f, 0.0f}, 0.6f},
        {"UpperArmRight", BodyShape::Capsule, {0.06f, 0.45f, 0.0f}, 6.4f, {kLegX, 1.825f, 0.0f}, 0.6f},
        {"ElbowLeft", BodyShape::Capsule, {0.05f, 0.40f, 0.0f}, 4.0f, {-kLegX, 1.40f, 0.0f}, 0.6f},
        {"ElbowRight", BodyShape::Capsule, {0.05f, 0.40f, 0.0f}, 4.0f, {kLegX, 1.40f, 0.0f}, 0.6f},
        {"HandLeft", BodyShape::Sphere, {0.07f, 0.0f, 0.0f}, 2.4f, {-kLegX, 1.13f, 0.0f}, 0.6f},
        {"HandRight", BodyShape::Sphere, {0.07f, 0.0f, 0.0f}, 2.4f, {kLegX, 1.13f, 0.0f}, 0.6f},
    }};
    d.joints = {
        {B::Torso, B::Hip, {0.0f, 1.50f, 0.0f}, -30.0f, 30.0f},
        {B::Head, B::Torso, {0.0f, 2.10f, 0.0f}, -30.0f, 30.0f},
        {B::UpperLegLeft, B::Hip, {-kLegX, 1.20f, 0.0f}, -44.0f, 37.0f},
        {B::UpperLegRight, B::Hip, {kLegX, 1.20f, 0.0f}, -44.0f, 37.0f},
        // Knees: no hard stop; the twist-limit spring pulls back outside 0..29 (a hard stop makes
        // a dead body jitter instead of coming to rest). CharacterStep switches the spring. Past
        // 29 degrees the running spring holds the shin: a knee free to 130 let the stance shin
        // trail and fold, and the running figure sank onto its knees. Dead, the knee bends to 130
        // and its spring is damped, so a slumped body does not rock on it.
        {B::LowerLegLeft, B::UpperLegLeft, {-kLegX, 0.60f, 0.0f}, 0.0f, 29.0f, 4.0f, 0.0f, true, 0.0f, 130.0f, 4.0f, 2.0f},
        {B::LowerLegRight, B::UpperLegRight, {kLegX, 0.60f, 0.0f}, 0.0f, 29.0f, 4.0f, 0.0f, true, 0.0f, 130.0f, 4.0f, 2.0f},
        // The arms are built hanging, so the joints' angles count from there; CharacterStep lifts
        // them into the guard as the stickman first stands (and closes the limits in gently on a
        // revival). The shoulders stop hard behind the guard (an arm may swing on
        // forward, to punch, but not drop back); the elbows hold softly against the fold, so a
        // punch can still straighten them. Bullet caps the elbow spring near 30 for bodies this
        // light, so it is set there. Dead, or holding a weapon (the right arm), a shoulder swings
        // free and an elbow bends between straight and 130 degrees against a hard stop, as the
        // arms always did.
        {B::UpperArmLeft, B::Torso, {-kLegX, 2.05f, 0.0f}, kShoulderFront, kLeadArm.shoulder, 0.0f, 0.0f, true},
        {B::UpperArmRight, B::Torso, {kLegX, 2.05f, 0.0f}, kShoulderFront, kRearArm.shoulder, 0.0f, 0.0f, true},
        {B::ElbowLeft, B::UpperArmLeft, {-kLegX, 1.60f, 0.0f}, kLeadArm.elbow - kGuardFold, kLeadArm.elbow, 30.0f, 2.0f,
         true, -130.0f, 0.0f, 0.0f},
        {B::ElbowRight, B::UpperArmRight, {kLegX, 1.60f, 0.0f}, kRearArm.elbow - kGuardFold, kRearArm.elbow, 30.0f, 2.0f,
         true, -130.0f, 0.0f, 0.0f},
        // Wrists turn freely: the hand is a ball, its turn shows nowhere, and a stop there made a
        // limp arm's hand jitter on the floor.
        {B::HandLeft, B::ElbowLeft, {-kLegX, 1.20f, 0.0f}, -180.0f, 180.0f},
        {B::HandRight, B::ElbowRight, {kLegX, 1.20f, 0.0f}, -180.0f, 180.0f},
    };
    // Lift on the head as a share of the figure's weight W: value = share x W / (head mass x step),
    // times standForceMultiplier: 1.9 W lying or down in a squat (up to a head height of 1.8),
    // 1.4 W just below standing, 1.16 W at the standing height 2.30, none at 2.62.
    d.standForceCurve = {{0.0f, 9150.0f}, {1.8f, 9150.0f}, {2.233f, 6770.0f}, {2.30f, 5490.0f}, {2.62f, 0.0f}};
    return d;
}

std::vector<std::string> StickmanDefinition::Validate() const {
    std::vector<std::string> errors;
    auto check = [&errors](bool ok, const std::string& what) {
        if (!ok) errors.push_back(what);
    };
    for (const StickmanBodyDef& b : bodies) {
        const std::string n = b.name ? b.name : "?";
        check(b.name && *b.name, "a body has no name");
        check(std::isfinite(b.mass) && b.mass > 0.0f, fmt::format("{}: mass must be positive", n));
        check(Finite(b.size) && Finite(b.position), fmt::format("{}: size and position must be finite", n));
        check(std::isfinite(b.friction) && b.friction >= 0.0f, fmt::format("{}: friction must be 0 or more", n));
        switch (b.shape) {
            case BodyShape::Box:
                check(b.size.x > 0 && b.size.y > 0 && b.size.z > 0, fmt::format("{}: box edges must be positive", n));
                break;
            case BodyShape::Capsule:
                check(b.size.x > 0 && b.size.y >= 2 * b.size.x,
                      fmt::format("{}: capsule needs radius > 0 and length >= 2 radius", n));
                break;
            case BodyShape::Sphere:
                check(b.size.x > 0, fmt::format("{}: sphere radius must be positive", n));
                break;
        }
    }
    for (const StickmanJointDef& j : joints) {
        const int body = static_cast<int>(j.body), other = static_cast<int>(j.connected);
        const bool inRange = body >= 0 && body < kStickmanBodyCount && other >= 0 && other < kStickmanBodyCount;
        check(inRange, "a joint names a body that does not exist");
        if (!inRange) continue;
        const std::string n = bodies[static_cast<size_t>(body)].name;
        check(body != other, fmt::format("{}: joint ties the body to itself", n));
        check(Finite(j.pivot), fmt::format("{}: joint pivot must be finite", n));
        check(std::isfinite(j.lowBend) && std::isfinite(j.highBend) && j.lowBend <= j.highBend &&
                  j.lowBend >= -180.0f && j.highBend <= 180.0f,
              fmt::format("{}: bend limits must be in order within -180..180", n));
        check(!j.aliveOnly || (std::isfinite(j.looseLow) && std::isfinite(j.looseHigh) && j.looseLow <= j.looseHigh &&
                               j.looseLow >= -180.0f && j.looseHigh <= 180.0f),
              fmt::format("{}: loose limits must be in order within -180..180", n));
        check(std::isfinite(j.twistSpring) && j.twistSpring >= 0.0f && std::isfinite(j.twistDamper) &&
                  j.twistDamper >= 0.0f,
              fmt::format("{}: joint spring and damper must be 0 or more", n));
    }
    for (size_t i = 0; i < standForceCurve.size(); ++i) {
        const CurveKey& k = standForceCurve[i];
        check(std::isfinite(k.time) && std::isfinite(k.value), "stand-force curve: keys must be finite");
        if (i > 0) check(k.time > standForceCurve[i - 1].time, "stand-force curve: keys must be in increasing order");
    }
    check(!standForceCurve.empty(), "stand-force curve: needs at least one key");
    const std::pair<const char*, float> scalars[] = {
        {"drag", drag}, {"angularDrag", angularDrag}, {"forceMultiplier", forceMultiplier},
        {"startForceMultiplier", startForceMultiplier}, {"startForceUntil", startForceUntil},
        {"jumpForceMultiplier", jumpForceMultiplier}, {"jumpTime", jumpTime}, {"rotationForce", rotationForce},
        {"maxTurnSpeed", maxTurnSpeed}, {"torque", torque}, {"force", force}, {"legAngle", legAngle},
        {"switchTime", switchTime},
        {"standForceMultiplier", standForceMultiplier}, {"gravityForceMultiplayer", gravityForceMultiplayer},
        {"balanceForce", balanceForce}, {"reseatAfter", reseatAfter}, {"lineWidth", lineWidth},
        {"headSpriteSize", headSpriteSize}, {"healthBarHeight", healthBarHeight}};
    for (const auto& [name, v] : scalars)
        check(std::isfinite(v) && v >= 0.0f, fmt::format("{} must be finite and 0 or more", name));
    check(limitErrorReduction > 0.0f && limitErrorReduction <= 1.0f, "joint stop ERP must be in (0, 1]");
    check(Finite(kneeForce), "knee force must be finite");
    return errors;
}

}  // namespace lf::content
