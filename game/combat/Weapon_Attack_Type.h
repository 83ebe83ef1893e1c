#pragma once
// The five firing kinds of a weapon. The numbers are stable: they are the values kept in the
// catalogue and carried in a hit (DamageInfomation::weaponKind).
namespace lf {

enum class Weapon_Attack_Type : int { Single = 0, Multiple = 1, Burst = 2, Grenade = 3, Bounce = 4 };

}  // namespace lf
