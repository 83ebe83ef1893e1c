#pragma once
// A filmstrip of a headless run: frames of the play plane (z across, mirrored as on screen so
// world -z is to the right; y up) showing every collider's outline filled, contact points and
// the frame's game time, laid out in a grid and written as one PNG.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/platform/SavePng.h"

namespace lf {
class CharacterInformation;
class Scene;
}

namespace lf::app {

class Filmstrip {
public:
    static constexpr int kFrameWidth = 240;    // pixels
    static constexpr int kFrameHeight = 280;
    static constexpr float kPixelsPerUnit = 52.0f;
    static constexpr float kBottomY = -0.5f;   // world y at a frame's bottom edge
    static constexpr int kColumns = 8;

    // Draws one frame of `scene` centred on `centerZ`, with world y `bottomY` at its bottom edge,
    // at game time `t`, marking `contacts`. The bodies of `highlight` (if any) are drawn green.
    void Capture(const Scene& scene, double t, float centerZ, const std::vector<glm::vec3>& contacts,
                 float bottomY = kBottomY, const CharacterInformation* highlight = nullptr);
    // The bottom edge that keeps a head at `headY` inside the frame (never below kBottomY).
    static float BottomFor(float headY);
    int frameCount() const { return static_cast<int>(frames_.size()); }
    // Writes every frame captured so far; false when there is none or the file cannot be written.
    bool Save(const std::string& path) const;

private:
    std::vector<platform::RgbImage> frames_;
};

}  // namespace lf::app
