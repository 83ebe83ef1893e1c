#pragma once
// A perspective camera on a scene object. It looks along its transform's forward (+z) with its
// up (+y) as screen up. The view is mirrored the way the game's art expects: the screen's right
// is the camera's local +x, so a camera looking along world +x shows world -z on the right.
// Screen points are in pixels from the bottom-left corner (+y up), z = distance along forward.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lf {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;      // vertical, degrees (1..179)
    float nearClipPlane = 0.3f;     // world units, > 0
    float farClipPlane = 1000.0f;   // world units, > near
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // clear colour behind the background picture
    bool blur = false;  // the picture is shown softly blurred and dimmed (behind menu panels)

    // World to view: view space has +x to the screen's right, +y up and looks down -z (GL's way).
    glm::mat4 ViewMatrix() const;
    // GL clip-space projection for a screen of the given aspect (width / height).
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(int screenWidth, int screenHeight) const;

    // World point to screen pixels (origin bottom-left); z is the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    // Screen pixels (origin bottom-left) at distance z in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, int screenWidth, int screenHeight) const;

    // Screen-right and screen-up directions in world space.
    glm::vec3 screenRight() const;
    glm::vec3 screenUp() const;

    // The scene's main camera: the first active, enabled camera tagged "MainCamera", else the
    // first active, enabled camera; null when there is none.
    static Camera* Main(const Scene& scene);
};

}  // namespace lf
