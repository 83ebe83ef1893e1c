#pragma once
// A power-up's catalogue record and its shop counter in the saved state.

#include <string>

#include "game/progress/PowerUpType.h"

namespace lf {

class Prefs;

struct PowerUp {
    PowerUpType type = PowerUpType::Heal;
    std::string itemName;  // shown in the shop
    int price = 0;         // coins
    std::string desc;      // shown in the shop
    std::string sprName;   // icon sprite

    // "PowerUp" + the kind's name: "PowerUpHeal", "PowerUpImmortal", "PowerUpFreeze".
    std::string PrefKey() const;
    // How many the shop has sold of this kind (int under PrefKey in `store`, default 0; a
    // negative stored value reads as 0).
    int Amount(const Prefs& store) const;
    void SetAmount(Prefs& store, int amount) const;
    // Amount + n, saturating at the largest int.
    void AddAmount(Prefs& store, int n) const;
    // The in-game stock of this kind the fights take from ("HealPowerUps", "ImmoPowerUps",
    // "FreezePowerUps"); a purchase adds to it as well as to Amount.
    int Stock(Prefs& store) const;
    void SetStock(Prefs& store, int n) const;
    // Stock + n, saturating at the largest int.
    void AddStock(Prefs& store, int n) const;
};

}  // namespace lf
