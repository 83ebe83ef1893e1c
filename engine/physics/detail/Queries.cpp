// Ray casts, sphere overlaps and explosion pushes against the colliders of the world.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf::physics_detail {
namespace {

// Answers three questions about the simulated world: what a ray meets first, which colliders a
// sphere touches, and how hard a blast pushes one body. The entry points call SyncStructure first,
// so pending additions, removals and rebuilds are in place. They do not sync poses, so an object
// that has merely been moved counts at the pose Bullet last had until the next Step. Rays are
// filtered by RayCallback inside Bullet's own test, while spheres and blasts measure with
// ClosestPointOnShape in the collider's frame.
constexpr float kLongestRay = 1.0e4f;  // longer rays lose precision in single-precision Bullet

// A null slot or an inactive collider never matches. Bit n of the mask stands for layer n: mask 5
// (binary 101) takes layers 0 and 2.
bool InMask(const ColliderSlot* c, uint32_t layerMask) {
    return c && c->effective && ((layerMask >> c->collider->gameObject()->layer()) & 1u);
}

// Closest hit among enabled colliders in the mask; compound children are filtered one by one.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const WorldImpl* impl;
    uint32_t layerMask;
    btVector3 from;
    ColliderSlot* hit = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(const WorldImpl* w, uint32_t mask, const btVector3& origin) : impl(w), layerMask(mask), from(origin) {}

    // Replaces Bullet's group and mask test, so layer collision rules play no part in ray casts.
    // One child in the mask lets the whole body through; addSingleResult then checks the child
    // really struck.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (!tag) return false;
        if (tag->staticCollider) return InMask(tag->staticCollider, layerMask);
        if (!tag->body) return false;
        for (const ColliderSlot* c : tag->body->children)
            if (InMask(c, layerMask)) return true;
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index as the triangle index. A lone shape
        // gives -1, which ColliderOf answers with the body's first child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* c = impl->ColliderOf(r.m_collisionObject, child);
        // Returning the old fraction leaves the search range as it was, so a collider behind a
        // rejected one can still be hit.
        if (!InMask(c, layerMask) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // A ray that starts inside a collider does not hit it.
        const btTransform shapeFrame = impl->ColliderWorld(*c);
        if (ClosestPointOnShape(c->geometry, ToGlm(shapeFrame.inverse() * from)).inside) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool WorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask) {
    SyncStructure();
    const float len = glm::length(direction);
    // The negated comparisons make NaN fail too. An infinite maxDistance passes and is cut to
    // kLongestRay below.
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const float reach = std::min(maxDistance, kLongestRay);
    const glm::vec3 unit = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * reach);
    RayCallback cb(this, layerMask, from);
    world.rayTest(from, to, cb);
    if (!cb.hit) return false;
    const float t = static_cast<float>(cb.m_closestHitFraction);
    // The fraction is of the shortened ray: with maxDistance 50000, a fraction of 0.25 gives 2500,
    // not 12500.
    hit.distance = reach * t;
    hit.point = origin + unit * hit.distance;
    hit.normal = SafeNormalize(ToGlm(cb.normal));
    hit.collider = cb.hit->collider;
    hit.rigidbody = cb.hit->owner ? cb.hit->owner->rb : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    return true;
}

// Tests the colliders one by one, so results come in registration order. The returned reference is
// to a list the next call overwrites; copy it to keep it.
const std::vector<Collider*>& WorldImpl::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
    SyncStructure();
    overlapResult.clear();
    for (auto& slot : colliders) {
        const ColliderSlot& c = *slot;
        if (!InMask(&c, layerMask) || (!c.object && !(c.owner && c.owner->inWorld))) continue;
        const btTransform frame = ColliderWorld(c);
        const glm::vec3 local = ToGlm(frame.inverse() * ToBt(center));
        const ClosestPoint cp = ClosestPointOnShape(c.geometry, local);
        // The frame carries no scale (the geometry already includes it), so a local length can be
        // compared with the world radius. An exact touch counts.
        if (cp.inside || glm::length(cp.point - local) <= radius) overlapResult.push_back(c.collider);
    }
    return overlapResult;
}

void WorldImpl::Explode(Rigidbody* rb, float force, const glm::vec3& center, float radius, float upwards,
                        ForceMode mode) {
    SyncStructure();
    BodySlot* s = rb->slot_;
    if (!s || !s->inWorld) return;
    const glm::vec3 com = ToGlm(s->body->getCenterOfMassPosition());
    // The push acts at the body's surface point nearest the blast, or at its centre of mass.
    glm::vec3 at = com;
    float best = -1.0f;
    for (const ColliderSlot* c : s->children) {
        const btTransform frame = ColliderWorld(*c);
        const ClosestPoint cp = ClosestPointOnShape(c->geometry, ToGlm(frame.inverse() * ToBt(center)));
        if (cp.inside) {
            at = com;
            break;
        }
        const glm::vec3 p = ToGlm(frame * ToBt(cp.point));
        const float d = glm::length(p - center);
        // A negative best means no child has been measured yet.
        if (best < 0.0f || d < best) {
            best = d;
            at = p;
        }
    }
    const float distance = glm::length(at - center);
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: at distance 4 of radius 10 the push keeps 0.6 of its force. A radius of zero
    // or less means no limit and full force.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre tilts the push upward without changing the falloff: a point 3 to the
    // side with upwards 4 gives the direction (0.6, 0.8, 0).
    glm::vec3 dir = SafeNormalize(at - (center - glm::vec3(0.0f, upwards, 0.0f)));
    if (dir == glm::vec3(0.0f)) dir = glm::vec3(0.0f, 1.0f, 0.0f);
    rb->AddForceAtPosition(dir * (force * falloff), at, mode);
}

}  // namespace lf::physics_detail
