#pragma once
// A fading streak behind a moving object: each frame, late, it records where its object is and
// lays the points of its line renderer along the path of the last `length` world units, newest
// first (so the line's start is the object and its end the tail). A bouncing object's trail
// bends with its path. The path starts afresh whenever the object is switched on again, so a
// re-used projectile never trails from where it was last.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class LineRenderer;

class MotionTrail : public Component {
public:
    static constexpr int kMaxPoints = 8;  // path corners kept (the pool of points never grows)

    Ref<LineRenderer> line;  // drawn along the path; hidden while the path is shorter than a point
    float length = 2.5f;     // world units of path shown

    // The path so far, newest first (at most kMaxPoints), and its shown length.
    const std::vector<glm::vec3>& path() const { return path_; }
    float shownLength() const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show();
    std::vector<glm::vec3> path_;
};

}  // namespace lf
