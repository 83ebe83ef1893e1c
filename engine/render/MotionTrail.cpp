// Trail of a moving object along its recent path.
#include "engine/render/MotionTrail.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace lf {

namespace {
constexpr float kMinStep = 1e-3f;  // world units an object must move for a new path point
}

void MotionTrail::Awake() { path_.reserve(kMaxPoints); }

void MotionTrail::OnEnable() {
    path_.clear();
    Show();
}

float MotionTrail::shownLength() const {
    float sum = 0.0f;
    for (size_t i = 1; i < path_.size(); ++i) sum += glm::distance(path_[i - 1], path_[i]);
    return sum;
}

void MotionTrail::LateUpdate() {
    const glm::vec3 here = transform().position();
    if (path_.empty() || glm::distance(here, path_.front()) > kMinStep) {
        if (path_.size() >= kMaxPoints) path_.pop_back();
        path_.insert(path_.begin(), here);
    }
    // Keep `length` of path: drop corners beyond it and pull the last one in to the cut.
    float sum = 0.0f;
    for (size_t i = 1; i < path_.size(); ++i) {
        const float seg = glm::distance(path_[i - 1], path_[i]);
        if (sum + seg >= length) {
            const float t = seg > 0.0f ? (length - sum) / seg : 0.0f;
            path_[i] = path_[i - 1] + (path_[i] - path_[i - 1]) * t;
            path_.resize(i + 1);
            break;
        }
        sum += seg;
    }
    Show();
}

void MotionTrail::Show() {
    LineRenderer* l = line.Get();
    if (!l) return;
    l->useWorldSpace = true;
    l->SetEnabled(path_.size() >= 2);
    if (l->positionCount() != static_cast<int>(path_.size())) l->SetPositionCount(static_cast<int>(path_.size()));
    for (size_t i = 0; i < path_.size(); ++i) l->SetPosition(static_cast<int>(i), path_[i]);
}

}  // namespace lf
