// Perspective camera math: mirrored view, projection, world <-> screen.
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace lf {

// The inverse undoes only rotation and position, so scaling the camera's object does not zoom the
// picture. The z flip makes this a mirroring matrix (negative determinant), which reverses the
// on-screen winding of triangles.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The camera's frame without scale: columns are its local axes in world space.
    glm::mat4 world = glm::mat4_cast(t.rotation());
    world[3] = glm::vec4(t.position(), 1.0f);
    // Flip z so the camera's forward (+z) becomes GL's viewing direction (-z) while +x stays right.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    // Near stays above zero and far beyond near, since the projection divides by their difference:
    // near 0.3 with far 0.1 gives far 0.3003.
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    const float farZ = std::max(farClipPlane, nearZ * 1.001f);
    return glm::perspective(fov, aspect > 0.0f ? aspect : 1.0f, nearZ, farZ);
}

glm::mat4 Camera::ViewProjection(int screenWidth, int screenHeight) const {
    const float aspect = static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(std::max(screenHeight, 1));
    return ProjectionMatrix(aspect) * ViewMatrix();
}

// Pixels count from the bottom-left, y up; z returns the distance along the camera's forward axis,
// negative for a point behind, whose x and y come out mirrored through the centre.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const glm::vec4 clip = ViewProjection(screenWidth, screenHeight) * glm::vec4(world, 1.0f);
    // clip.w is the distance along the viewing direction; keep its sign for points behind.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return glm::vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(screenWidth),
                     (ndc.y + 1.0f) * 0.5f * static_cast<float>(screenHeight), clip.w);
}

// Inverse of WorldToScreenPoint: screen.z is depth along the forward axis, not ray length, so 0
// gives the camera's own position.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, int screenWidth, int screenHeight) const {
    const float aspect = static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(std::max(screenHeight, 1));
    const glm::vec2 ndc(screen.x / static_cast<float>(std::max(screenWidth, 1)) * 2.0f - 1.0f,
                        screen.y / static_cast<float>(std::max(screenHeight, 1)) * 2.0f - 1.0f);
    const float halfH = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // At 90 degrees halfH is 1, so on an 800x600 screen (800, 300, 10) becomes local (13.33, 0,
    // 10). Forward is +z here, so no flip is needed.
    const glm::vec3 local(ndc.x * halfH * aspect * screen.z, ndc.y * halfH * screen.z, screen.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::screenRight() const { return transform().rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Camera::screenUp() const { return transform().rotation() * glm::vec3(0, 1, 0); }

// The first enabled camera tagged MainCamera wins, else the first enabled one; null when none is
// enabled, so callers must check.
Camera* Camera::Main(const Scene& scene) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    scene.ForEachObjectOfType<Camera>([&](Camera* c) {
        if (tagged || !c->enabled()) return;
        if (c->gameObject()->CompareTag("MainCamera")) tagged = c;
        if (!first) first = c;
    });
    return tagged ? tagged : first;
}

}  // namespace lf
