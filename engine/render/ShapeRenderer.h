#pragma once
// Arena geometry: a box drawn from the object's transform (position, rotation, scale) and its
// own size, with soft shading and an outline. The kind picks the surface look.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lf {

enum class ShapeKind {
    Box,       // plain block
    Platform,  // floor or ledge: a lighter top band
    Wall,      // vertical wall: faint brick courses
    Crate,     // wooden crate with planks and a warning mark (exploding boxes)
    Hazard,    // deadly surface: diagonal warning stripes
};

class ShapeRenderer : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};       // edge lengths in local units (times the object's scale)
    glm::vec3 center{0.0f};     // box centre in local units
    Color color{0.55f, 0.6f, 0.68f, 1.0f};
    Color outlineColor{0.1f, 0.11f, 0.14f, 1.0f};
    float outlineWidth = 0.045f;  // world units; 0 for none
};

}  // namespace lf
