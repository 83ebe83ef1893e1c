#pragma once
// One outfit of the catalogue.

#include <string>

namespace lf {

struct OutfitData {
    int id = 0;             // index in Storage::outfits, in a stickman's outfit set, and the "Outfit" + id key
    std::string name;       // shown in the shop as given
    int hpModifier = 0;     // percent: maximum health x (1 + hpModifier / 100)
    int speedModifier = 0;  // percent: walking push x (1 + speedModifier / 100)
    int price = 0;          // coins
    std::string spriteName; // shop icon
};

}  // namespace lf
