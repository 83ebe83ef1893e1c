// Outfits and power-ups of the shop.
#include "content/Catalogue.h"

namespace lf::content {

std::vector<OutfitData> Outfits() {
    // id, name, health %, speed %, price, icon
    return {
        {0, "Default", 0, 0, 0, "outfit_default"},
        {1, "Dino", 20, -5, 1500, "outfit_dino"},      // tough and a little slow
        {2, "Viking", 30, -10, 3000, "outfit_viking"},  // the heaviest hitter's coat
        {3, "Cowboy", 5, 10, 2000, "outfit_cowboy"},    // quick on his feet
        {4, "Frog", -10, 20, 2500, "outfit_frog"},      // fragile, the fastest
    };
}

std::vector<PowerUp> PowerUps() {
    return {
        {PowerUpType::Heal, "Heal", 200, "Restores full health at once.", "icon_heal"},
        {PowerUpType::Immortal, "Immortal", 300, "Takes no damage for 5 seconds.", "icon_immortal"},
        {PowerUpType::Freeze, "Freeze", 400, "Freezes every enemy for 3 seconds.", "icon_freeze"},
    };
}

}  // namespace lf::content
