#pragma once
// The five firing kinds of a weapon. The numbers are stable: they are the values kept in the
// catalogue and reported in statistics.
namespace lf {

enum class Weapon_Attack_Type : int { Single = 0, Multiple = 1, Burst = 2, Grenade = 3, Bounce = 4 };

// "Single", "Multiple", "Burst", "Grenade", "Bounce" (the names used in reports).
constexpr const char* WeaponAttackTypeName(Weapon_Attack_Type type) {
    switch (type) {
        case Weapon_Attack_Type::Single: return "Single";
        case Weapon_Attack_Type::Multiple: return "Multiple";
        case Weapon_Attack_Type::Burst: return "Burst";
        case Weapon_Attack_Type::Grenade: return "Grenade";
        case Weapon_Attack_Type::Bounce: return "Bounce";
    }
    return "Single";
}

}  // namespace lf
