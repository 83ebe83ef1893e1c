// The layer collision matrix and the static query front.
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf {
namespace {

// Holds the layer matrix as one 32-bit row per layer, with bit b of row a set when the two layers
// collide, and passes scene queries on to the active world. Every row starts full, so all layers
// collide. The matrix is shared by all worlds, so a real change marks the filters of every live
// one. Without an active world the queries report no hit or an empty list.
uint32_t gRows[Physics::kLayerCount] = {
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
};

bool ValidLayer(int l) { return l >= 0 && l < Physics::kLayerCount; }
void RefreshLiveWorlds() { physics_detail::MarkFiltersInAllWorlds(); }

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    const uint32_t before = gRows[a];
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: ignoring (3, 5) clears bit 5 of row
        // 3 and bit 3 of row 5.
        gRows[a] &= ~(1u << b);
        gRows[b] &= ~(1u << a);
    } else {
        gRows[a] |= 1u << b;
        gRows[b] |= 1u << a;
    }
    // Symmetry makes row a enough to detect a change, and a repeated call with the same setting
    // costs no refresh.
    if (gRows[a] != before) RefreshLiveWorlds();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (gRows[a] & (1u << b)) == 0;
}

// An invalid layer collides with nothing here, although GetIgnoreLayerCollision answers false for
// it.
uint32_t Physics::LayerCollisionMask(int layer) { return ValidLayer(layer) ? gRows[layer] : 0u; }

void Physics::ResetLayerCollisions() {
    bool changed = false;
    for (uint32_t& row : gRows) {
        // The comparison has to come before the row is overwritten.
        changed |= row != ~0u;
        row = ~0u;
    }
    if (changed) RefreshLiveWorlds();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w && w->Raycast(origin, direction, maxDistance, hit, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, layerMask);
}

const std::vector<Collider*>& Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
    // The function returns a reference, so the empty list must outlive the call.
    static const std::vector<Collider*> kNone;
    PhysicsWorld* w = PhysicsWorld::Active();
    return w ? w->OverlapSphere(center, radius, layerMask) : kNone;
}

}  // namespace lf
