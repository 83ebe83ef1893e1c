// Keys and encodings of the saved settings and economy.
#include "game/progress/PersistenData.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/IntList.h"

namespace lf {
namespace {

constexpr const char* kDailyRewardKey = "DailyRewardDay";
constexpr const char* kAdventureDefault = "-1:-1:-1:-1:-1:-1:-1:-1";
const platform::LocalDate kNoRewardDay{1990, 1, 1};
constexpr int kNoRewardProgress = -1;

Prefs& Store() { return Prefs::Current(); }

bool GetSwitch(const char* key) { return Store().GetInt(key, 1) == 1; }
void SetSwitch(const char* key, bool on) { Store().SetInt(key, on ? 1 : 0); }

struct RewardRecord {
    platform::LocalDate day;
    int progress;
};

// The stored record when it has at least four decimal pieces whose first three form a real
// date; none otherwise (absent or malformed, read as no record by both readers).
std::optional<RewardRecord> ReadRewardRecord() {
    const std::optional<std::vector<int>> pieces = ParseIntList(Store().GetString(kDailyRewardKey, ""));
    if (!pieces || pieces->size() < 4) return std::nullopt;
    const platform::LocalDate day{(*pieces)[0], (*pieces)[1], (*pieces)[2]};
    if (!platform::IsValidDate(day)) return std::nullopt;
    return RewardRecord{day, (*pieces)[3]};
}

std::vector<int> DefaultStars() { return *ParseIntList(kAdventureDefault); }

}  // namespace

bool PersistenData::Sound() { return GetSwitch("Sound"); }
void PersistenData::SetSound(bool on) { SetSwitch("Sound", on); }

bool PersistenData::Music() { return GetSwitch("Music"); }
void PersistenData::SetMusic(bool on) {
    SetSwitch("Music", on);
    OnMusicChange.Invoke(on);
}

int PersistenData::Language() { return Store().GetInt("Language", 0); }
void PersistenData::SetLanguage(int index) {
    Store().SetInt("Language", index);
    OnLanguageChange.Invoke(index);
}

int PersistenData::Coin() { return Store().GetInt("UserCoin", 0); }
void PersistenData::SetCoin(int coins) {
    Store().SetInt("UserCoin", coins);
    OnCoinChange.Invoke(coins);
}

int PersistenData::HealPowerUps() { return Store().GetInt("HealPowerUps", 3); }
void PersistenData::SetHealPowerUps(int n) { Store().SetInt("HealPowerUps", n); }
int PersistenData::ImmoPowerUps() { return Store().GetInt("ImmoPowerUps", 3); }
void PersistenData::SetImmoPowerUps(int n) { Store().SetInt("ImmoPowerUps", n); }
int PersistenData::FreezePowerUps() { return Store().GetInt("FreezePowerUps", 3); }
void PersistenData::SetFreezePowerUps(int n) { Store().SetInt("FreezePowerUps", n); }

platform::LocalDate PersistenData::DailyRewardDay() {
    const std::optional<RewardRecord> r = ReadRewardRecord();
    return r ? r->day : kNoRewardDay;
}

int PersistenData::DailyRewardProgress() {
    const std::optional<RewardRecord> r = ReadRewardRecord();
    return r ? r->progress : kNoRewardProgress;
}

void PersistenData::SaveRewardProgress(int saveProg) {
    const platform::LocalDate today = platform::Today();
    const std::string record = JoinIntList({today.year, today.month, today.day, saveProg});
    Log(record);
    Store().SetString(kDailyRewardKey, record);
}

int PersistenData::UsingOutfit() { return Store().GetInt("UsingOutfit", 0); }
void PersistenData::SetUsingOutfit(int id) { Store().SetInt("UsingOutfit", id); }
int PersistenData::UsingWeapon() { return Store().GetInt("UsingWeapon", -1); }
void PersistenData::SetUsingWeapon(int id) { Store().SetInt("UsingWeapon", id); }

void PersistenData::UseWeapon(int weaponID) {
    if (weaponID == -1)
        SetUsingWeapon(-1);
    else if (GetWeaponLevel(weaponID) >= 0)
        SetUsingWeapon(weaponID);
}

void PersistenData::StopUseWeapon() { SetUsingWeapon(-1); }

int PersistenData::GetWeaponLevel(int id) { return Store().GetInt(fmt::format("Weapon{}", id), -1); }
void PersistenData::SetWeaponLevel(int id, int level) { Store().SetInt(fmt::format("Weapon{}", id), level); }
int PersistenData::GetOutfitLevel(int id) { return Store().GetInt(fmt::format("Outfit{}", id), -1); }
void PersistenData::SetOutfitLevel(int id, int level) { Store().SetInt(fmt::format("Outfit{}", id), level); }

std::string PersistenData::getKeyAdventure(int id) { return fmt::format("Adventure{}", id); }

std::vector<int> PersistenData::GetAdventureStars(int adventureID) {
    std::optional<std::vector<int>> stars =
        ParseIntList(Store().GetString(getKeyAdventure(adventureID), kAdventureDefault));
    return stars ? std::move(*stars) : DefaultStars();
}

int PersistenData::GetAdventureStarCount(int adventureID) {
    long long sum = 0;  // wide, so a damaged record cannot overflow the count
    for (int s : GetAdventureStars(adventureID))
        if (s != -1) sum += s;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void PersistenData::SetLevelStar(int adventureID, int levelID, int newStar) {
    std::vector<int> stars = GetAdventureStars(adventureID);
    if (levelID < 0 || static_cast<size_t>(levelID) >= stars.size()) return;
    if (stars[static_cast<size_t>(levelID)] < newStar) stars[static_cast<size_t>(levelID)] = newStar;
    Store().SetString(getKeyAdventure(adventureID), JoinIntList(stars));
}

}  // namespace lf
