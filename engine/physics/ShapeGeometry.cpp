// Volumes, exact inertia tensors and closest points of boxes, spheres and capsules.
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace lf::physics_detail {

float Volume(const ShapeGeometry& s) {
    const float pi = glm::pi<float>();
    switch (s.kind) {
        case ShapeKind::Box:
            // The factor 8 is 2 x 2 x 2, turning the three half sizes into full edges.
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        case ShapeKind::Capsule: {
            const float r = s.radius;
            return pi * r * r * (2.0f * s.halfHeight) + 4.0f / 3.0f * pi * r * r * r;
        }
    }
    return 0.0f;
}

glm::mat3 InertiaAboutCentre(const ShapeGeometry& s, float mass) {
    // Off-diagonal terms stay zero because the frame's axes are symmetry axes of all three shapes.
    glm::mat3 I(0.0f);
    switch (s.kind) {
        case ShapeKind::Box: {
            // The formula needs full edges: a 12 kg cube with half extents of 0.5 gets 12 / 12 *
            // (1 + 1) = 2 on each axis.
            const glm::vec3 e = 2.0f * s.halfExtents;
            I[0][0] = mass / 12.0f * (e.y * e.y + e.z * e.z);
            I[1][1] = mass / 12.0f * (e.x * e.x + e.z * e.z);
            I[2][2] = mass / 12.0f * (e.x * e.x + e.y * e.y);
            break;
        }
        case ShapeKind::Sphere: {
            const float v = 0.4f * mass * s.radius * s.radius;
            I[0][0] = I[1][1] = I[2][2] = v;
            break;
        }
        case ShapeKind::Capsule: {
            // Cylinder of length h plus two hemispheres whose centres of mass sit 3r/8 beyond its ends.
            const float r = s.radius, h = 2.0f * s.halfHeight;
            const float vCyl = r * r * h, vCaps = 4.0f / 3.0f * r * r * r;  // common factor pi dropped
            // Mass is shared out by volume, so r = 1 and h = 4/3 give the cylinder and the caps
            // half each. The radius must be above 0, or this divides 0 by 0.
            const float mCyl = mass * vCyl / (vCyl + vCaps), mCaps = mass - mCyl;
            const float along = mCyl * r * r / 2.0f + mCaps * 0.4f * r * r;
            // The cap term is the parallel axis theorem with the 3r/8 offset expanded, its r * r
            // parts cancelling to 0.4. At h = 0 it reduces to the sphere's value.
            const float across = mCyl * (h * h / 12.0f + r * r / 4.0f) +
                                 mCaps * (0.4f * r * r + h * h / 4.0f + 3.0f * h * r / 8.0f);
            for (int i = 0; i < 3; ++i) I[i][i] = i == s.axis ? along : across;
            break;
        }
    }
    return I;
}

float MinimumHalfThickness(const ShapeGeometry& s) {
    if (s.kind == ShapeKind::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    // This holds for a capsule of any length, since along its axis it reaches halfHeight + radius.
    return s.radius;
}

namespace {
ClosestPoint OutsideOfRound(const glm::vec3& centre, float radius, const glm::vec3& p) {
    const glm::vec3 d = p - centre;
    const float len = glm::length(d);
    // Returning here also keeps a point at the centre, where len is 0, away from the division
    // below.
    if (len <= radius) return {p, true};
    return {centre + d * (radius / len), false};
}
}  // namespace

ClosestPoint ClosestPointOnShape(const ShapeGeometry& s, const glm::vec3& p) {
    switch (s.kind) {
        case ShapeKind::Box: {
            const glm::vec3 q = glm::clamp(p, -s.halfExtents, s.halfExtents);
            // Clamping leaves an inside point untouched, so exact equality is a valid test; points
            // on a face count as inside.
            return {q, q == p};
        }
        case ShapeKind::Sphere:
            return OutsideOfRound(glm::vec3(0.0f), s.radius, p);
        case ShapeKind::Capsule: {
            glm::vec3 c(0.0f);
            // The nearest point of the core segment becomes the centre of a sphere. With axis 1,
            // halfHeight 1 and radius 0.5, p = (2, 0.5, 0) gives c = (0, 0.5, 0) and the result
            // (0.5, 0.5, 0).
            c[s.axis] = std::clamp(p[s.axis], -s.halfHeight, s.halfHeight);
            return OutsideOfRound(c, s.radius, p);
        }
    }
    return {p, false};
}

}  // namespace lf::physics_detail
