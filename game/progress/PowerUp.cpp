// Power-up names and shop counters.
#include "game/progress/PowerUp.h"

#include <fmt/format.h>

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
int PowerUp::Amount() const { return Prefs::Current().GetInt(PrefKey(), 0); }
void PowerUp::SetAmount(int amount) const { Prefs::Current().SetInt(PrefKey(), amount); }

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
