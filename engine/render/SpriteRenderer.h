#pragma once
// A sprite from the program-drawn atlas, shown as a quad facing the camera at the object's
// position. The quad keeps the object's roll (its up direction as seen on screen) and is mirrored
// when the object's x axis, scale included, points to the screen's left, or when flipX is set:
// turning a head round or giving it a negative x scale shows it facing the other way.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lf {

class SpriteRenderer : public Component {
public:
    std::string sprite;        // atlas name; empty draws nothing
    Color color{1.0f};         // multiplies the sprite's own colours
    glm::vec2 size{1.0f};      // world units before the object's scale
    glm::vec2 pivot{0.5f};     // point of the quad at the object's position (0..1 of size)
    bool flipX = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace lf
