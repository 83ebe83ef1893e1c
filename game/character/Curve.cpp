// Piecewise linear curve evaluation.
#include "game/character/Curve.h"

namespace lf {

// Inputs at or beyond the end keys are answered first, so the scan only meets values lying between
// two keys.
float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const CurveKey& b = keys_[i];
        if (t > b.time) continue;
        const CurveKey& a = keys_[i - 1];
        const float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        // Between keys (1, 10) and (3, 30), an input of 1.5 gives 15.
        return a.value + (b.value - a.value) * ((t - a.time) / span);
    }
    return keys_.back().value;
}

}  // namespace lf
