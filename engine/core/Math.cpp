// Euler conversions and vector helpers.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lf {

// Converts between Euler angles and quaternions, builds rotations from directions, and does
// rounding and powers with bounded results. Vectors too short to have a direction get a fixed
// answer instead of a division by almost zero. In the product below the rightmost factor acts
// first, so z turns before x and x before y.
glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    // Rotation matrix R = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]. Element (row 1, col 2) = -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    // Near x = ±90 degrees (from about 89.2) the y and z axes line up and only their combined turn
    // can be recovered.
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        // The whole remaining turn goes into y: (90, 30, 10) comes back as (90, 20, 0), the same
        // rotation.
        z = 0.0f;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        // Moves negative angles into the positive turn: -30 becomes 330.
        if (e[i] < 0) e[i] += 360.0f;
    }
    return e;
}

float AngleDeg(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-15f || lb < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : glm::vec3(0.0f);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = SafeNormalize(forward);
    if (f == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis stands in: looking
    // along +y with the default up gives right = -x and up = +z.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1) == f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
    return glm::normalize(glm::quat_cast(m));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = SafeNormalize(from), b = SafeNormalize(to);
    const float c = glm::dot(a, b);
    if (c > 0.999999f) return glm::quat(1, 0, 0, 0);
    // Opposite vectors have no unique turning axis, so any perpendicular one serves for the half
    // turn.
    if (c < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(a, b);
    // s is twice the cosine of half the angle. At 90 degrees c = 0 and s = 1.414, so w and the
    // axis part both have length 0.707.
    const float s = std::sqrt((1 + c) * 2);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

int RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    // Checked after rounding and before the cast, which is undefined out of range: 2147483647.5
    // rounds up to 2147483648 and is caught here.
    if (r >= 2147483648.0) return std::numeric_limits<int>::max();
    if (r < -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// The cap keeps a large power finite: 10 to the 39th gives the largest float, not infinity.
float FloatPow(float base, int exponent) {
    return static_cast<float>(std::min(std::pow(static_cast<double>(base), static_cast<double>(exponent)),
                                       static_cast<double>(std::numeric_limits<float>::max())));
}

}  // namespace lf
