// Spreading a hit's push over the ragdoll.
#include "game/character/HitPush.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

namespace {

Rigidbody* Parent(const Rigidbody& body) {
    const RagdollJoint* j = body.GetComponent<RagdollJoint>();
    return j ? j->connectedBody() : nullptr;
}

bool HangsFrom(const Rigidbody* body, const Rigidbody& from) {
    for (const Rigidbody* b = body; b; b = Parent(*b))
        if (b == &from) return true;
    return false;
}

bool Takes(const Rigidbody* b) { return b && !b->isKinematic(); }

}  // namespace

void DeliverHitPush(Rigidbody& hit, const std::vector<Ref<Rigidbody>>& figure, const glm::vec3& push,
                    float holdSpeed) {
    const float length = glm::length(push);
    if (length <= 0.0f || hit.isKinematic()) return;
    const glm::vec3 dir = push / length;
    // What a body may still gain along the push this step, after what it was already given.
    const auto room = [&](const Rigidbody& b) {
        return std::max(0.0f, holdSpeed - glm::dot(b.pendingVelocityChange(), dir));
    };
    // The hit body and what hangs from it move as one; the root carries only itself, or every hit
    // on the hip would move the whole figure alike.
    const bool limb = Parent(hit) != nullptr;
    const auto inGroup = [&](const Rigidbody* b) { return b == &hit || (limb && HangsFrom(b, hit)); };
    float groupMass = 0.0f, figureMass = 0.0f;
    bool found = false;
    for (const Ref<Rigidbody>& ref : figure) {
        const Rigidbody* b = ref.Get();
        if (!Takes(b)) continue;
        figureMass += b->mass();
        if (inGroup(b)) groupMass += b->mass();
        found = found || b == &hit;
    }
    if (!found || figureMass <= groupMass) {
        hit.AddForce(push, ForceMode::Impulse);
        return;
    }
    float left = length;
    const float first = std::min(left, groupMass * room(hit));
    left -= first;
    const glm::vec3 groupChange = dir * (first / groupMass);
    for (const Ref<Rigidbody>& ref : figure)
        if (Rigidbody* b = ref.Get(); Takes(b) && inGroup(b))
            b->AddForce(groupChange, ForceMode::VelocityChange);
    for (Rigidbody* b = Parent(hit); b && left > 0.0f && Takes(b); b = Parent(*b)) {
        const float take = std::min(left, b->mass() * room(*b));
        b->AddForce(dir * take, ForceMode::Impulse);
        left -= take;
    }
    if (left <= 0.0f) return;
    const glm::vec3 shared = dir * (left / figureMass);
    for (const Ref<Rigidbody>& ref : figure)
        if (Rigidbody* b = ref.Get(); Takes(b)) b->AddForce(shared, ForceMode::VelocityChange);
}

}  // namespace lf
