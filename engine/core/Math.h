#pragma once
// Vector helpers shared by the engine and the game: colours, Euler angles in the reference
// engine's convention (degrees, applied Z, then X, then Y), angles between vectors, signs.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf {

using Color = glm::vec4;  // r, g, b, a in 0..1

inline Color Rgba8(int r, int g, int b, int a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldDown{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// +1 for v >= 0, -1 otherwise.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Rotation from Euler angles in degrees: about z, then x, then y (so y is outermost).
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& q);

// Angle in degrees between two vectors (0 when either is zero).
float AngleDeg(const glm::vec3& a, const glm::vec3& b);

// Unit vector, or zero for a (near) zero vector.
glm::vec3 SafeNormalize(const glm::vec3& v);

// Rotation whose forward (+z) looks along `forward` with `up` as up; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);

// Shortest rotation turning unit vector `from` onto unit vector `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Rounds half to even, as the reference runtime's rounding does. A value beyond the int range
// gives the nearest end of it, NaN gives 0.
int RoundHalfEven(double v);

// base^exponent in single precision as the reference runtime computes it: the float base widened,
// the power taken in double, the result narrowed to float (at most the largest float).
float FloatPow(float base, int exponent);

}  // namespace lf
