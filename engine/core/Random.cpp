// xoshiro128** seeded through splitmix64; ranges mapped without modulo bias.
#include "engine/core/Random.h"

namespace lf {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Each 64-bit SplitMix output fills two state words, low half first, so two rounds set all
    // four. The order of the halves is part of the sequence a seed gives.
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix(x);
        s_[i] = static_cast<uint32_t>(v);
        s_[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracts in 64 bits because the distance between two ints can exceed INT_MAX.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws at or above the largest multiple of `span` are thrown away, which keeps the remainders
    // equally likely. For a span of 6 the limit is 4294967292, so the top four values are redrawn.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t v;
    do {
        v = NextU32();
    } while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + v % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 random bits over 2^24 - 1 steps so both ends can be drawn.
    const float t = static_cast<float>(NextU32() >> 8) / 16777215.0f;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

// Runs on the default seed 1 until Seed is called on it.
Random& Rng() {
    static Random rng;
    return rng;
}

}  // namespace lf
