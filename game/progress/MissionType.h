#pragma once
// The kinds of daily mission; the int values are saved and must not change.

namespace lf {

enum class MissionType : int {
    Kill = 0,
    Shoot = 1,
    Win = 2,
    DealDamage = 3,
    Run = 4,
    PickUpWeapon = 5,
    Headshot = 6,
};

constexpr int kMissionTypeCount = 7;

}  // namespace lf
