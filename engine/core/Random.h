#pragma once
// One seeded random source with the reference engine's range rules:
// Range(int a, int b) draws from [a, b) (upper bound exclusive; a when b <= a),
// Range(float a, float b) from [a, b] (both bounds inclusive).
// The generator is our own (xoshiro128**) so that sequences are the same on every platform.

#include <cstdint>

namespace lf {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint32_t s_[4]{};
};

// The process-wide source every game rule draws from. Seed it once per run for reproducible play.
Random& Rng();

}  // namespace lf
