// Power-up names and shop counters.
#include "game/progress/PowerUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/progress/PersistenData.h"

namespace lf {

std::string PowerUpTypeName(PowerUpType type) {
    switch (type) {
        case PowerUpType::Heal: return "Heal";
        case PowerUpType::Immortal: return "Immortal";
        case PowerUpType::Freeze: return "Freeze";
    }
    return fmt::format("{}", static_cast<int>(type));
}

std::string PowerUp::PrefKey() const { return "PowerUp" + PowerUpTypeName(type); }
int PowerUp::Amount() const { return Prefs::Current().GetInt(PrefKey(), 0, 0, std::numeric_limits<int>::max()); }
void PowerUp::SetAmount(int amount) const { Prefs::Current().SetInt(PrefKey(), amount); }
namespace {
// a + n held to 0 .. the largest int.
int CountPlus(int a, int n) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + n, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void PowerUp::AddAmount(int n) const { SetAmount(CountPlus(Amount(), n)); }
void PowerUp::AddStock(int n) const { SetStock(CountPlus(Stock(), n)); }

int PowerUp::Stock() const {
    switch (type) {
        case PowerUpType::Heal: return PersistenData::HealPowerUps();
        case PowerUpType::Immortal: return PersistenData::ImmoPowerUps();
        case PowerUpType::Freeze: return PersistenData::FreezePowerUps();
    }
    return 0;
}

void PowerUp::SetStock(int n) const {
    switch (type) {
        case PowerUpType::Heal: PersistenData::SetHealPowerUps(n); return;
        case PowerUpType::Immortal: PersistenData::SetImmoPowerUps(n); return;
        case PowerUpType::Freeze: PersistenData::SetFreezePowerUps(n); return;
    }
}

}  // namespace lf
