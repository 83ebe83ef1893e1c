// Ray casts for footing and blocks in the way.
#include "game/character/Footing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/TouchMeAndTakeDamage.h"

namespace lf::footing {
namespace {

constexpr int kLookThrough = 4;        // loose things a ray passes before it gives up
constexpr float kPastThing = 0.02f;   // how far past a looked-through thing the ray goes on
constexpr float kShortRay = 3.0f;     // units of the first, short ray of a look
constexpr float kRayOverlap = 0.1f;
constexpr float kProbeAboveHip = 0.5f;
constexpr float kLookAhead = 1.0f;          // units ahead of the hip where the footing is read
constexpr float kLookAheadPerSpeed = 0.25f; // and farther per unit/s of walking speed
constexpr float kReachAboveHip = 2.5f;      // over the hip, the height a ground and an air jump clear
constexpr float kWallProbe = 1.0f;          // how far ahead a wall counts as the one touched
constexpr float kJumpReachAboveHip = 5.0f;  // the head's highest over the hip after two jumps
constexpr float kWayOut = 3.0f;             // how far a way back onto footing is looked for
constexpr float kOutStep = 0.5f;

glm::vec3 Hip(const CharacterInformation& who) {
    const Rigidbody* hip = who.mainRig.Get();
    return hip ? hip->position() : who.transform().position();
}

enum class Hit { None, Ground, Deadly };

// The first ground block or deadly thing along the ray; `distance` is from `origin`.
Hit Cast(glm::vec3 origin, const glm::vec3& dir, float maxDistance, float& distance) {
    float travelled = 0.0f;
    for (int i = 0; i < kLookThrough; ++i) {
        RaycastHit hit;
        // A short ray first: what is looked for is mostly close by, and a long ray costs more.
        const float left = maxDistance - travelled;
        bool struck = Physics::Raycast(origin, dir, std::min(left, kShortRay), hit, kArenaLayers);
        if (!struck && left > kShortRay) {
            // The long one starts a little before the short one ended: a surface just at its end,
            // which the short ray may miss, is not inside the long one's start.
            const float on = kShortRay - kRayOverlap;
            struck = Physics::Raycast(origin + dir * on, dir, left - on, hit, kArenaLayers);
            hit.distance += on;
        }
        if (!struck) return Hit::None;
        const GameObject* o = hit.collider ? hit.collider->gameObject() : nullptr;
        travelled += hit.distance;
        distance = travelled;
        if (o && o->CompareTag("KillOnTouch")) return Hit::Deadly;
        if (o && o->CompareTag("Ground")) return o->GetComponent<TouchMeAndTakeDamage>() ? Hit::Deadly : Hit::Ground;
        origin = hit.point + dir * kPastThing;
        travelled += kPastThing;
        if (travelled >= maxDistance) return Hit::None;
    }
    return Hit::None;
}

}  // namespace

std::optional<float> SurfaceBelow(const glm::vec3& from, float maxDrop) {
    float d = 0.0f;
    if (Cast(from, glm::vec3(0.0f, -1.0f, 0.0f), maxDrop, d) != Hit::Ground) return std::nullopt;
    return from.y - d;
}

std::optional<float> BlockAlong(const glm::vec3& from, float dirZ, float maxDistance) {
    float d = 0.0f;
    const glm::vec3 dir(0.0f, 0.0f, dirZ >= 0.0f ? 1.0f : -1.0f);
    if (Cast(from, dir, maxDistance, d) == Hit::None) return std::nullopt;
    return d;
}

bool FootingBeside(const CharacterInformation& who, float offset) {
    return SurfaceBelow(Hip(who) + glm::vec3(0.0f, kProbeAboveHip, offset), kDeepestDrop).has_value();
}

bool FootingWithin(const CharacterInformation& who, float dir, float distance) {
    for (float d = kOutStep; d <= distance; d += kOutStep)
        if (FootingBeside(who, dir * d)) return true;
    return false;
}

bool SafeToWalk(const CharacterInformation& who, float dir) {
    const Rigidbody* hip = who.mainRig.Get();
    const float speed = hip ? std::fabs(hip->velocity().z) : 0.0f;
    if (FootingBeside(who, dir * (kLookAhead + kLookAheadPerSpeed * speed))) return true;
    if (FootingBeside(who, 0.0f)) return false;
    // Where it stands is no footing already (on a hazard, past an edge): the way that leads back
    // onto some, or any way when there is none near.
    return FootingWithin(who, dir, kWayOut) || !FootingWithin(who, -dir, kWayOut);
}

bool WalkMemo::SafeToWalk(const CharacterInformation& who, float dir, double now, double keep) {
    Way& w = ways_[dir >= 0.0f ? 1 : 0];
    if (w.at < 0.0 || now - w.at >= keep || now < w.at) {
        w.at = now;
        w.safe = footing::SafeToWalk(who, dir);
    }
    return w.safe;
}

bool CanGetOver(const CharacterInformation& who, float dir) {
    return !BlockAlong(Hip(who) + glm::vec3(0.0f, kReachAboveHip, 0.0f), dir, kWallProbe);
}

float AwayFromEdge(const CharacterInformation& who, float margin) {
    const bool ahead = FootingBeside(who, margin), behind = FootingBeside(who, -margin);
    if (ahead == behind) return 0.0f;
    return ahead ? 1.0f : -1.0f;
}

bool DeadlyAbove(const CharacterInformation& who) {
    float d = 0.0f;
    return Cast(Hip(who), glm::vec3(0.0f, 1.0f, 0.0f), kJumpReachAboveHip, d) == Hit::Deadly;
}

}  // namespace lf::footing
