// Standing a stuck stickman up again at a clear place.
#include "game/character/CharacterReseat.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterStep.h"
#include "game/character/Footing.h"

namespace lf {
namespace {

constexpr int kGapLookSteps = 5;        // physics steps between two looks at the joints
constexpr float kMendBelowShare = 0.5f;  // joints mended with the caught one: those open over half as wide
constexpr float kAskedWithin = 0.1f;     // s: a Move this recent means the controls are asking
constexpr float kAskedShare = 0.8f;      // of the steps of a held spell that must ask the same way
constexpr float kHitExcuse = 1.0f;       // s after a hit in which getting nowhere is the hit's doing
constexpr float kMeleeReach = 1.5f;      // another live stickman this close ahead is a melee
constexpr float kWallReach = 0.6f;       // a block this close ahead at hip and head height is a wall
constexpr float kHeadAboveHip = 0.9f;
constexpr float kPlaceStep = 0.6f;       // units between the places tried
constexpr int kPlacesEachWay = 5;
constexpr float kLookDownFrom = 1.0f;    // above the hip, where the search for a floor starts
constexpr float kLookDown = 4.0f;
constexpr float kStandGap = 0.05f;       // soles over the floor when stood up
constexpr float kBodyRadius = 0.22f;     // of the spheres that test a place clear
// Heights over the hip of the spheres that stand for the body (shins to head).
constexpr std::array<float, 5> kBodyHeights{-0.85f, -0.45f, 0.0f, 0.45f, 0.95f};

glm::vec3 InPlane(const glm::vec3& p) { return {0.0f, p.y, p.z}; }

}  // namespace

void CharacterReseat::Start() {
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
    movement_ = MakeRef(GetComponent<CharacterMovement>());
    rest_.clear();
    restJoints_.clear();
    // Built in its rest pose: how each jointed body sits turned against the body it hangs from.
    for (Joint* j : gameObject()->GetComponentsInChildren<Joint>()) {
        const Rigidbody* a = j->GetComponent<Rigidbody>();
        const Rigidbody* b = j->connectedBody();
        if (a && b) restJoints_.push_back({MakeRef(j), glm::inverse(b->rotation()) * a->rotation()});
    }
    const Rigidbody* h = hip.Get();
    if (!h) return;
    // The figure is built in its rest pose, standing on the root: remember every body relative
    // to the hip, and the hip's height over the soles.
    const glm::quat inv = glm::inverse(h->rotation());
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>())
        rest_.push_back({MakeRef(rb), inv * (rb->position() - h->position()), inv * rb->rotation()});
    restHipHeight_ = h->position().y - transform().position().y;
}

void CharacterReseat::FixedUpdate() {
    const CharacterInformation* i = info.Get();
    const Rigidbody* h = hip.Get();
    if (!i || !h) return;
    const bool respawned = i->isFallen < lastFallen_;
    lastFallen_ = i->isFallen;
    if (respawned || !i->isAlive || i->isFallen <= 0.0f) {
        hasStood = false;  // the remembered place was before a death
        stuck = held = caught = 0.0f;
    }
    if (i->freeze) {
        stuck = held = caught = 0.0f;
        const Collider* c = h->GetComponent<Collider>();
        if (c && !c->enabled()) {
            // Frozen without colliders: the director slides the figure to its spawn point, the
            // place to return to until it stands (a freeze with colliders keeps the figure put).
            hasStood = false;
            placeOnThaw_ = true;
        }
        return;
    }
    if (placeOnThaw_) {
        placeOnThaw_ = false;
        Remember(*h);
    }
    if (!i->isAlive || i->isFallen <= 0.0f || time().timeScale < kMinTimeScale) return;
    const float dt = time().fixedDeltaTime;

    // The joints are looked at every few steps: a caught limb stays caught for long.
    if (++sinceGapLook_ >= kGapLookSteps) {
        caught = LargestJointGap() > caughtGap ? caught + dt * static_cast<float>(sinceGapLook_) : 0.0f;
        sinceGapLook_ = 0;
    }
    if (caught >= caughtAfter) {
        caught = 0.0f;
        MendJoints();
    }
    WatchHeld(*h, dt);

    // Body positions, as the contacts see them; heights measured up from the ground contact, so a
    // lying figure's head is low whatever the contact.
    const Transform* headT = i->head();
    const Rigidbody* head = headT ? headT->gameObject()->GetComponent<Rigidbody>() : nullptr;
    const bool onFeet = i->isGrounded && head && head->position().y - i->landPosition.y > kStoodHeadHeight &&
                        head->position().y > h->position().y;
    if (onFeet) {
        Remember(*h);
        stuck = 0.0f;
        return;
    }
    if (glm::length(h->velocity()) < kStillSpeed) stuck += dt;
    if (stuck >= reseatAfter) {
        stuck = 0.0f;
        // Back where it last stood, or, revived where it lies and never up since, right there.
        StandClear(hasStood ? stoodAt : h->position(), hasStood ? stoodFacing : Facing(*h), false);
    }
}

void CharacterReseat::WatchHeld(const Rigidbody& h, float dt) {
    const CharacterMovement* m = movement_.Get();
    const bool asking = m && m->lastMoveAskedAt >= 0.0 && time().time - m->lastMoveAskedAt < kAskedWithin;
    const glm::vec3 at = InPlane(h.position());
    if (!asking || glm::distance(at, heldFrom_) > heldRadius || held <= 0.0f) {
        // A spell begins (or the figure got somewhere, or the controls let go): start counting
        // from here.
        heldFrom_ = at;
        held = asking ? dt : 0.0f;
        heldAsked_ = asking ? 1 : 0;
        heldSteps_ = 1;
        heldDir_ = asking ? Sign(m->lastMoveAsked) : 0.0f;
        return;
    }
    held += dt;
    ++heldSteps_;
    if (Sign(m->lastMoveAsked) == heldDir_) ++heldAsked_;
    if (held < heldAfter) return;
    const bool steady = static_cast<float>(heldAsked_) >= kAskedShare * static_cast<float>(heldSteps_);
    const float dir = heldDir_;
    held = 0.0f;
    if (steady && !HeldForAReason(h.position(), dir)) StandClear(h.position(), dir, true);
}

bool CharacterReseat::HeldForAReason(const glm::vec3& hipAt, float dir) const {
    const CharacterInformation* me = info.Get();
    if (const CharacterHealth* hp = me ? me->health() : nullptr; hp && hp->sinceDamage < kHitExcuse) return true;
    // Pressing a wall it cannot get over is no one's hold.
    if (footing::BlockAlong(hipAt, dir, kWallReach) &&
        footing::BlockAlong(hipAt + glm::vec3(0.0f, kHeadAboveHip, 0.0f), dir, kWallReach))
        return true;
    // Nor is pushing against a live fighter.
    bool melee = false;
    scene().ForEachObjectOfType<CharacterInformation>([&](CharacterInformation* other) {
        if (other == me || !other->isAlive || !other->mainRig.Get()) return;
        const glm::vec3 d = other->mainRig->position() - hipAt;
        melee |= d.z * dir > 0.0f && std::fabs(d.z) < kMeleeReach && std::fabs(d.y) < kMeleeReach;
    });
    return melee;
}

bool CharacterReseat::StandClear(const glm::vec3& near, float dir, bool aheadFirst) {
    const std::optional<glm::vec3> place = ClearStandNear(near, dir, aheadFirst);
    if (!place) return false;
    StandAt(*place, dir);
    ++frees;
    return true;
}

std::optional<glm::vec3> CharacterReseat::ClearStandNear(const glm::vec3& near, float dir, bool aheadFirst) const {
    const float d = dir >= 0.0f ? 1.0f : -1.0f;
    std::array<float, 2 * kPlacesEachWay + 1> offsets{};
    size_t n = 0;
    if (aheadFirst) {
        for (int k = 1; k <= kPlacesEachWay; ++k) offsets[n++] = d * kPlaceStep * static_cast<float>(k);
        offsets[n++] = 0.0f;
        for (int k = 1; k <= kPlacesEachWay; ++k) offsets[n++] = -d * kPlaceStep * static_cast<float>(k);
    } else {
        offsets[n++] = 0.0f;
        for (int k = 1; k <= kPlacesEachWay; ++k) {
            offsets[n++] = d * kPlaceStep * static_cast<float>(k);
            offsets[n++] = -d * kPlaceStep * static_cast<float>(k);
        }
    }
    const glm::vec3 from = InPlane(near) + glm::vec3(0.0f, kLookDownFrom, 0.0f);
    for (float off : offsets) {
        // No going through a block to get there.
        if (off != 0.0f && footing::BlockAlong(from, off, std::fabs(off))) continue;
        const std::optional<float> floor = footing::SurfaceBelow(from + glm::vec3(0.0f, 0.0f, off), kLookDown);
        if (!floor) continue;
        const glm::vec3 hipAt(0.0f, *floor + restHipHeight_ + kStandGap, near.z + off);
        if (Clear(hipAt)) return hipAt;
    }
    return std::nullopt;
}

bool CharacterReseat::Clear(const glm::vec3& hipAt) const {
    const CharacterInformation* me = info.Get();
    for (float up : kBodyHeights) {
        for (const Collider* c : Physics::OverlapSphere(hipAt + glm::vec3(0.0f, up, 0.0f), kBodyRadius)) {
            const GameObject* o = c->gameObject();
            if (o->CompareTag("Ground") || o->CompareTag("KillOnTouch")) return false;
            // Another stickman's body, alive or not; weapons, bullets and crates are pushed aside.
            const CharacterInformation* owner = o->GetComponentInParent<CharacterInformation>();
            if (owner && owner != me) return false;
        }
    }
    return true;
}

float CharacterReseat::Facing(const Rigidbody& h) const {
    return (h.rotation() * kWorldForward).z >= 0.0f ? 1.0f : -1.0f;
}

void CharacterReseat::Remember(const Rigidbody& h) {
    hasStood = true;
    stoodAt = InPlane(h.position());
    stoodFacing = Facing(h);
}

void CharacterReseat::StandAt(const glm::vec3& hipPosition, float facing) {
    // Facing -z is the rest pose turned half round about world up.
    const glm::quat turn = facing >= 0.0f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    for (const RestBody& r : rest_) {
        Rigidbody* rb = r.body.Get();
        if (!rb) continue;
        rb->SetPosition(hipPosition + turn * r.offset);
        rb->SetRotation(turn * r.rotation);
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The arms go back into the guard they take from hanging.
    if (CharacterStep* gait = GetComponent<CharacterStep>()) gait->PoseArms();
    stuck = held = caught = 0.0f;
    heldFrom_ = InPlane(hipPosition);
    if (const Rigidbody* h = hip.Get(); h && info && !info->freeze) Remember(*h);
}

float CharacterReseat::JointGap(const Joint& j) {
    const Rigidbody* a = j.GetComponent<Rigidbody>();
    const Rigidbody* b = j.connectedBody();
    if (!a || !b) return 0.0f;
    return glm::distance(a->position() + a->rotation() * j.anchor(), b->position() + b->rotation() * j.connectedAnchor());
}

void CharacterReseat::MendJoints() {
    // Trunk outward (the joints are listed so), twice, so a hand follows its mended forearm.
    for (int pass = 0; pass < 2; ++pass)
        for (const RestJoint& r : restJoints_) {
            const Joint* j = r.joint.Get();
            if (!j || JointGap(*j) <= caughtGap * kMendBelowShare) continue;
            Rigidbody* a = j->GetComponent<Rigidbody>();
            const Rigidbody* b = j->connectedBody();
            const glm::quat turn = b->rotation() * r.relative;
            a->SetRotation(turn);
            a->SetPosition(b->position() + b->rotation() * j->connectedAnchor() - turn * j->anchor());
            a->SetVelocity(b->velocity());
            a->SetAngularVelocity(b->angularVelocity());
            if (pass == 0) ++mends;
        }
}

float CharacterReseat::LargestJointGap() const {
    float widest = 0.0f;
    for (const RestJoint& r : restJoints_)
        if (const Joint* j = r.joint.Get()) widest = std::max(widest, JointGap(*j));
    return widest;
}

}  // namespace lf
