#pragma once
// Project-wide physics rules and scene queries. The layer collision matrix is shared by every
// world; the queries run against the active world (the most recently created live one).

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace lf {

class Collider;

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = ~0u;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Symmetric: (a, b) and (b, a) are one entry. Default: every layer collides with every layer.
    // A change takes effect for existing contacts at the next step (they end if now ignored).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Bit l set when layer l collides with `layer`.
    static uint32_t LayerCollisionMask(int layer);
    // Every layer collides again (for tests and fresh scenes).
    static void ResetLayerCollisions();

    // Closest hit of the ray origin + t * direction, 0 <= t <= maxDistance (direction need not be
    // unit length; distances are world units), against enabled colliders whose object layer is in
    // layerMask. A ray starting inside a collider does not hit that collider.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers);
    // Enabled colliders touching or inside the sphere, in creation order. The list is a buffer
    // reused by the next call.
    static const std::vector<Collider*>& OverlapSphere(const glm::vec3& center, float radius,
                                                       uint32_t layerMask = kAllLayers);
};

}  // namespace lf
