// Power-up names and shop counters.
#include "game/progress/PowerUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/progress/PersistenData.h"

namespace lf {

// Keeps two separate counters per power-up kind in the store: a sold count under a key built from
// the kind's name, and the in-game stock reached through PersistenData. Both Add methods read the
// counter, add with clamping and write it straight back. A new kind needs a case in the name
// switch here and in the switches of Stock and SetStock.
std::string PowerUpTypeName(PowerUpType type) {
    switch (type) {
        case PowerUpType::Heal: return "Heal";
        case PowerUpType::Immortal: return "Immortal";
        case PowerUpType::Freeze: return "Freeze";
    }
    return fmt::format("{}", static_cast<int>(type));
}

std::string PowerUp::PrefKey() const { return "PowerUp" + PowerUpTypeName(type); }
int PowerUp::Amount(const Prefs& store) const { return store.GetInt(PrefKey(), 0, 0, std::numeric_limits<int>::max()); }
void PowerUp::SetAmount(Prefs& store, int amount) const { store.SetInt(PrefKey(), amount); }
namespace {
// a + n held to 0 .. the largest int.
int CountPlus(int a, int n) {
    // The sum is made in long long so it cannot overflow before the clamp: 2147483647 + 1 stays
    // 2147483647, and 2 + -5 gives 0.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + n, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void PowerUp::AddAmount(Prefs& store, int n) const { SetAmount(store, CountPlus(Amount(store), n)); }
void PowerUp::AddStock(Prefs& store, int n) const { SetStock(store, CountPlus(Stock(store), n)); }

int PowerUp::Stock(Prefs& store) const {
    const PersistenData saved(store);
    switch (type) {
        case PowerUpType::Heal: return saved.HealPowerUps();
        case PowerUpType::Immortal: return saved.ImmoPowerUps();
        case PowerUpType::Freeze: return saved.FreezePowerUps();
    }
    // A kind outside the enum reads as 0, and SetStock ignores it.
    return 0;
}

void PowerUp::SetStock(Prefs& store, int n) const {
    const PersistenData saved(store);
    switch (type) {
        case PowerUpType::Heal: saved.SetHealPowerUps(n); return;
        case PowerUpType::Immortal: saved.SetImmoPowerUps(n); return;
        case PowerUpType::Freeze: saved.SetFreezePowerUps(n); return;
    }
}

}  // namespace lf
