#pragma once
// The shop's tabs. SpecialBundle has no catalogue list.

namespace lf {

enum class ShopItemType : int { Outfit = 0, Weapon = 1, PowerUp = 2, SpecialBundle = 3 };

}  // namespace lf
