// Eased slide of a transform's local position.
#include "engine/core/PositionTween.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace lf {

void PositionTween::ResetToBeginning() {
    elapsed_ = 0.0f;
    playing_ = false;
    transform().SetLocalPosition(from);
}

void PositionTween::PlayForward() {
    playing_ = true;
    SetEnabled(true);
}

void PositionTween::Apply() {
    const float t = factor();
    const float eased = t * t * (3.0f - 2.0f * t);  // smoothstep: eased in and out
    transform().SetLocalPosition(glm::mix(from, to, eased));
}

void PositionTween::Update() {
    if (!playing_) return;
    elapsed_ += time().deltaTime;
    Apply();
    if (factor() >= 1.0f) {
        playing_ = false;
        onFinished.Invoke();
    }
}

}  // namespace lf
