#pragma once
// The list of sprite drawings the atlas is made from (internal to Art).

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/window/ArtPen.h"

namespace lf::art {

struct SpriteDrawing {
    std::string name;
    int width, height;   // pixels in the atlas
    float scale;         // pixels per design unit
    glm::vec4 border;    // 9-slice borders in pixels (left, top, right, bottom)
    std::function<void(Pen&)> draw;
};

std::vector<SpriteDrawing> SpriteDrawings();

}  // namespace lf::art
