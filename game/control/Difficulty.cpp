// The opponents' difficulty: its factors and its names.
#include "game/control/Difficulty.h"

namespace lf {
namespace {
// Converts a difficulty to and from its index and word and finds its row of factors; the words
// must stay in the enum's order.
constexpr std::array<std::string_view, kDifficultyCount> kNames{"easy", "normal", "hard"};
}

// -1 and 3 both give Normal.
Difficulty DifficultyFromIndex(int index) {
    return index >= 0 && index < kDifficultyCount ? static_cast<Difficulty>(index) : Difficulty::Normal;
}

const DifficultyFactors& FactorsOf(Difficulty d) {
    // Passing through the index check keeps an out-of-range enum value inside the table.
    return kDifficultyTable[static_cast<size_t>(DifficultyFromIndex(static_cast<int>(d)))];
}

std::string_view DifficultyName(Difficulty d) {
    return kNames[static_cast<size_t>(DifficultyFromIndex(static_cast<int>(d)))];
}

// The match is exact, so "Hard" finds nothing.
std::optional<Difficulty> DifficultyFromName(std::string_view name) {
    for (int i = 0; i < kDifficultyCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Difficulty>(i);
    return std::nullopt;
}

}  // namespace lf
