#pragma once
// Coin arithmetic. A balance, a payout, a price or a prize is a whole number of coins from 0 to
// kMaxCoins (the largest the store holds); sums and products of them saturate at those ends
// instead of wrapping, so no earning can ever turn a balance negative.

#include <algorithm>
#include <limits>

namespace lf {

inline constexpr int kMaxCoins = std::numeric_limits<int>::max();

// `coins` held to 0..kMaxCoins.
constexpr int ClampCoins(long long coins) { return static_cast<int>(std::clamp<long long>(coins, 0, kMaxCoins)); }
// a + b (b negative to take coins away), held to 0..kMaxCoins.
constexpr int AddCoins(int a, int b) { return ClampCoins(static_cast<long long>(a) + b); }
// a x b, held to 0..kMaxCoins (a payout times a video's multiplier).
constexpr int MultiplyCoins(int a, int b) { return ClampCoins(static_cast<long long>(a) * b); }

}  // namespace lf
