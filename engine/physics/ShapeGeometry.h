#pragma once
// Geometry of the three collider shapes in their own frame (origin at the shape's centre):
// volume, inertia tensor, closest surface point. glm only; shared by colliders, mass
// properties, explosions and overlap queries.

#include <glm/glm.hpp>

namespace lf::physics_detail {

enum class ShapeKind { Box, Sphere, Capsule };

struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 halfExtents{0.5f};  // box: half size per axis (world units)
    float radius = 0.5f;          // sphere and capsule
    float halfHeight = 0.0f;      // capsule: half length of the cylinder part (caps excluded)
    int axis = 1;                 // capsule: 0 = x, 1 = y, 2 = z
};

float Volume(const ShapeGeometry& s);
// Inertia tensor (kg m^2) of a solid of this shape and mass about its centre, in its frame.
glm::mat3 InertiaAboutCentre(const ShapeGeometry& s, float mass);
// Smallest half thickness: what a fast body may move per step before tunnelling.
float MinimumHalfThickness(const ShapeGeometry& s);

struct ClosestPoint {
    glm::vec3 point{0.0f};  // on the surface, or p itself when p is inside
    bool inside = false;
};
// Closest point of the solid to p (both in the shape's frame).
ClosestPoint ClosestPointOnShape(const ShapeGeometry& s, const glm::vec3& p);

}  // namespace lf::physics_detail
