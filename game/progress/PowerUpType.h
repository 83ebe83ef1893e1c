#pragma once
// The kinds of power-up; the int values are saved and must not change.

#include <string>

namespace lf {

enum class PowerUpType : int { Heal = 0, Immortal = 1, Freeze = 2 };

// "Heal", "Immortal", "Freeze"; a value outside the enum gives its number in decimal.
std::string PowerUpTypeName(PowerUpType type);

}  // namespace lf
