#pragma once
// A float -> float curve through keys, linear between them and held at both ends (the stand
// force of a stickman as a function of its head's height above the ground).

#include <cstddef>
#include <utility>
#include <vector>

namespace lf {

struct CurveKey {
    float time;   // input
    float value;  // output at that input
};

class Curve {
public:
    Curve() = default;
    // Keys must be in increasing time order (CharacterDefinition validates this).
    explicit Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}

    // Linear between neighbouring keys; the first key's value before it, the last one's after
    // it; 0 for a curve without keys.
    float Evaluate(float t) const;

    const std::vector<CurveKey>& keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace lf
