#pragma once
// How hard the computer opponents fight. Normal is the brain as it has always played; Easy and
// Hard change only three things about it, each by one factor of kDifficultyTable: how long it
// takes to react, how far its aim strays from the target and the distances it fights at. The
// spawner hands each brain its difficulty (AIController::SetDifficulty), so every computer
// fighter can have its own.

#include <array>
#include <optional>
#include <string_view>

namespace lf {

enum class Difficulty : int { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int kDifficultyCount = 3;

struct DifficultyFactors {
    // x the brain's reaction delays: its wait before it first acts in a level or wave, and the
    // interval at which it turns on whoever hurt it most.
    float reaction;
    // x AIController::kAimErrorReach: how far (units, up or down) its aim point strays from the
    // target's hip. 0 aims at the hip itself.
    float aimError;
    // x its punch range (the distance it keeps unarmed and punches from) and gun range (the
    // distance it keeps armed).
    float range;
};

// By Difficulty. Normal is all ones and no aim error: exactly the brain as it is.
inline constexpr std::array<DifficultyFactors, kDifficultyCount> kDifficultyTable{{
    /* Easy   */ {2.0f, 2.0f, 0.75f},
    /* Normal */ {1.0f, 0.0f, 1.0f},
    /* Hard   */ {0.5f, 0.0f, 1.4f},
}};

const DifficultyFactors& FactorsOf(Difficulty d);
// The saved index as a difficulty; anything outside 0..2 is Normal.
Difficulty DifficultyFromIndex(int index);
// "easy", "normal", "hard" (the command line's words), and back; nothing for any other word.
std::string_view DifficultyName(Difficulty d);
std::optional<Difficulty> DifficultyFromName(std::string_view name);

}  // namespace lf
