#pragma once
// The catalogue of everything the player can own: weapon templates, power-up records and
// outfits, in shop order. The lists are filled when the scene is built; nothing changes them
// afterwards. Ownership and counts live in the saved state, keyed by ids and kinds.
//
// One catalogue per run: the first to wake registers as the instance; any later one destroys
// its own object.

#include <vector>

#include "engine/core/Component.h"
#include "game/progress/OutfitData.h"
#include "game/progress/PowerUp.h"

namespace lf {

class Weapon;

class Storage : public Component {
public:
    Storage();
    ~Storage() override;

    // The registered catalogue; before one registers, any catalogue that exists (even on an
    // inactive object), without registering it. Null when there is none.
    static Storage* instance();

    std::vector<Weapon*> weapons;  // templates, unique ids; they live as long as the run
    std::vector<PowerUp> powerUps; // each PowerUpType at most once
    std::vector<OutfitData> outfits;  // outfits[i].id == i; outfit 0 exists

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Storage* _mInstance = nullptr;
};

}  // namespace lf
