// Power-up names and shop counters.
#include "game/progress/PowerUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/prefs/Prefs.h"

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
void PowerUp::AddAmount(int n) const {
    const long long sum = static_cast<long long>(Amount()) + n;
    SetAmount(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

}  // namespace lf
