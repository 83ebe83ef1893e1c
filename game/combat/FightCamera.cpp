// The game camera's framing of the arena and the fighters.
#include "game/combat/FightCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterInformation.h"
#include "game/character/DirectorLink.h"

namespace lf {
namespace {
constexpr float kMargin = 1.04f;
constexpr size_t kHipsRoom = DirectorLink::kMaxFighters;
}  // namespace

float ArenaViewDistance(const ArenaView& view, float aspect) {
    return glm::length(EyeFor(ViewBounds::Of(view), view.fieldOfView, aspect).x);
}

// Starts from the arena's own bounds and only widens them, so the result never shows less than the
// arena, and with no hips it is exactly the arena.
ViewBounds FrameBounds(const ArenaView& view, std::span<const glm::vec3> hips) {
    ViewBounds b = ViewBounds::Of(view);
    for (const glm::vec3& h : hips) {
        b.zMin = std::min(b.zMin, h.z - kFrameSide);
        b.zMax = std::max(b.zMax, h.z + kFrameSide);
        b.yMin = std::min(b.yMin, h.y - kFrameBelow);
        b.yMax = std::max(b.yMax, h.y + kFrameAbove);
    }
    return b;
}

glm::vec3 EyeFor(const ViewBounds& b, float fieldOfView, float aspect) {
    // The floor keeps the division below finite for a zero or negative aspect.
    const float a = aspect > 0.01f ? aspect : 0.01f;
    // Whichever of height or width needs more room decides. Bounds 20 high and 40 wide at aspect 2
    // need 10 either way, 10.4 with the margin; a 90 degree field of view then puts the eye 10.4
    // back.
    const float halfHeight = std::max((b.yMax - b.yMin) * 0.5f, (b.zMax - b.zMin) * 0.5f / a) * kMargin;
    const float d = halfHeight / std::tan(glm::radians(fieldOfView) * 0.5f);
    return {-d, (b.yMax + b.yMin) * 0.5f, (b.zMax + b.zMin) * 0.5f};
}

ViewBounds FollowBounds(const ViewBounds& shown, const ViewBounds& target, float ease) {
    auto edge = [ease](float now, float to, bool outIsLess) {
        // An edge that must move outward jumps there at once so no fighter leaves the frame;
        // inward it eases. With ease 0.25, a shown zMin of -10 goes straight to -12, but only to
        // -9 when the target is -6.
        const bool passed = outIsLess ? to < now : to > now;
        return passed ? to : now + (to - now) * ease;
    };
    return {edge(shown.zMin, target.zMin, true), edge(shown.zMax, target.zMax, false),
            edge(shown.yMin, target.yMin, true), edge(shown.yMax, target.yMax, false)};
}

void FightCamera::CollectHips() {
    hips_.clear();
    if (hips_.capacity() < kHipsRoom) hips_.reserve(kHipsRoom);
    if (!director) return;
    // Dead fighters are left out, so the frame eases back in once they no longer hold it open.
    for (const Ref<CharacterInformation>& r : director->Fighters())
        if (const CharacterInformation* f = r.Get(); f && f->isAlive) hips_.push_back(f->HipPosition());
}

void FightCamera::Fit() {
    CollectHips();
    shown_ = FrameBounds(view, hips_);
    Place();
}

void FightCamera::LateUpdate() {
    // Place leaves placed_ false while the screen has no size, so this snaps without easing on
    // each frame until a first placement succeeds.
    if (!placed_) {
        Fit();
        return;
    }
    CollectHips();
    const float dt = time().deltaTime;
    // The exponential makes the easing independent of frame rate: a frame as long as
    // easeBackSeconds covers about 63% of the gap, and zero or less snaps.
    const float ease = easeBackSeconds > 0.0f ? 1.0f - std::exp(-dt / easeBackSeconds) : 1.0f;
    const ViewBounds next = FollowBounds(shown_, FrameBounds(view, hips_), ease);
    // A resized screen changes the aspect, so the eye must move even when the bounds have not.
    if (next == shown_ && screen == placedScreen_) return;
    shown_ = next;
    Place();
}

void FightCamera::Place() {
    if (screen.x <= 0 || screen.y <= 0) return;
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const glm::vec3 eye = EyeFor(shown_, view.fieldOfView, aspect);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = view.fieldOfView;
    Transform& t = transform();
    if (Transform* rig = t.parent()) {
        // The rig swings about its rest place, where it stood when the camera was first placed;
        // at rest it looks along +x as the camera does.
        if (!haveRigRest_) {
            rigRest_ = rig->position();
            haveRigRest_ = true;
        }
        // Uses the rig's rest pose rather than its current one, so a shake of the rig still
        // carries the camera instead of being cancelled out. An eye offset of (-10, 2, 0) from
        // rest becomes local (0, 2, -10).
        const glm::quat restTurn = EulerToQuat({0.0f, 90.0f, 0.0f});
        t.SetLocalPosition(glm::inverse(restTurn) * (eye - rigRest_));
    } else {
        t.SetPosition(eye);
    }
    placed_ = true;
    placedScreen_ = screen;
}

}  // namespace lf
