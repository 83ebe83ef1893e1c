// Keys and encodings of the saved settings and economy.
#include "game/progress/PersistenData.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/Weapon.h"
#include "game/progress/Coins.h"
#include "game/progress/IntList.h"
#include "game/progress/Storage.h"

namespace lf {
namespace {

constexpr const char* kDailyRewardKey = "DailyRewardDay";
constexpr const char* kAdventureDefault = "-1:-1:-1:-1:-1:-1:-1:-1";
const platform::LocalDate kNoRewardDay{1990, 1, 1};
constexpr int kNoRewardProgress = -1;

Prefs& Store() { return Prefs::Current(); }

constexpr int kIntMax = std::numeric_limits<int>::max();

// A count (power-up stock): 0 or more.
int GetCount(const char* key, int fallback) { return Store().GetInt(key, fallback, 0, kIntMax); }

bool GetSwitch(const char* key) { return Store().GetInt(key, 1) == 1; }
void SetSwitch(const char* key, bool on) { Store().SetInt(key, on ? 1 : 0); }

struct RewardRecord {
    platform::LocalDate day;
    int progress;
};

// The stored record when it has at least four decimal pieces whose first three form a real
// date and whose fourth is a reward index with a next one (-1 to the largest int - 1); none
// otherwise (absent or malformed, read as no record by both readers, logged once).
std::optional<RewardRecord> ReadRewardRecord() {
    if (!Store().HasKey(kDailyRewardKey)) return std::nullopt;
    const std::string text = Store().GetString(kDailyRewardKey, "");
    const std::optional<std::vector<int>> pieces = ParseIntList(text);
    std::optional<RewardRecord> record;
    if (pieces && pieces->size() >= 4) {
        const platform::LocalDate day{(*pieces)[0], (*pieces)[1], (*pieces)[2]};
        const int progress = (*pieces)[3];
        if (platform::IsValidDate(day) && progress >= -1 && progress < kIntMax) record = RewardRecord{day, progress};
    }
    if (!record)
        Store().ReportInvalid(kDailyRewardKey, fmt::format("holds \"{}\", not a reward record; it reads as none", text));
    return record;
}

// Whether the catalogue, when there is one, has weapon `id`.
bool CatalogueHasWeapon(int id) {
    const Storage* s = Storage::instance();
    if (!s) return true;
    return std::any_of(s->weapons.begin(), s->weapons.end(), [id](const Weapon* w) { return w && w->id == id; });
}

// Whether the catalogue, when there is one, has outfit `id` (its index).
bool CatalogueHasOutfit(int id) {
    const Storage* s = Storage::instance();
    return !s || (id >= 0 && static_cast<size_t>(id) < s->outfits.size());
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

int PersistenData::Language() { return Store().GetInt("Language", 0, 0, kLanguageCount - 1); }
void PersistenData::SetLanguage(int index) {
    Store().SetInt("Language", index);
    OnLanguageChange.Invoke(index);
}

int PersistenData::Difficulty() { return Store().GetInt("Difficulty", 1, 0, kDifficultyCount - 1); }
void PersistenData::SetDifficulty(int index) { Store().SetInt("Difficulty", index); }

bool PersistenData::ColorBlindPalette() { return Store().GetInt("ColorBlindPalette", 0) == 1; }
void PersistenData::SetColorBlindPalette(bool on) { SetSwitch("ColorBlindPalette", on); }

int PersistenData::Coin() { return Store().GetInt("UserCoin", 0, 0, kMaxCoins); }
void PersistenData::SetCoin(int coins) {
    Store().SetInt("UserCoin", coins);
    OnCoinChange.Invoke(coins);
}

int PersistenData::AddCoin(int amount) {
    const int coins = AddCoins(Coin(), amount);
    SetCoin(coins);
    return coins;
}

int PersistenData::HealPowerUps() { return GetCount("HealPowerUps", 3); }
void PersistenData::SetHealPowerUps(int n) { Store().SetInt("HealPowerUps", n); }
int PersistenData::ImmoPowerUps() { return GetCount("ImmoPowerUps", 3); }
void PersistenData::SetImmoPowerUps(int n) { Store().SetInt("ImmoPowerUps", n); }
int PersistenData::FreezePowerUps() { return GetCount("FreezePowerUps", 3); }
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

int PersistenData::UsingOutfit() {
    const int id = Store().GetInt("UsingOutfit", 0);
    if (id == 0 || (CatalogueHasOutfit(id) && GetOutfitLevel(id) >= 0)) return id;
    Store().ReportInvalid("UsingOutfit", fmt::format("holds {}, not an outfit owned; it reads as 0", id));
    return 0;
}
void PersistenData::SetUsingOutfit(int id) { Store().SetInt("UsingOutfit", id); }
int PersistenData::UsingWeapon() {
    const int id = Store().GetInt("UsingWeapon", -1);
    if (id == -1 || (CatalogueHasWeapon(id) && GetWeaponLevel(id) >= 0)) return id;
    Store().ReportInvalid("UsingWeapon", fmt::format("holds {}, not a weapon owned; it reads as -1", id));
    return -1;
}
void PersistenData::SetUsingWeapon(int id) { Store().SetInt("UsingWeapon", id); }

void PersistenData::UseWeapon(int weaponID) {
    if (weaponID == -1)
        SetUsingWeapon(-1);
    else if (GetWeaponLevel(weaponID) >= 0)
        SetUsingWeapon(weaponID);
}

void PersistenData::StopUseWeapon() { SetUsingWeapon(-1); }

int PersistenData::GetWeaponLevel(int id) { return Store().GetInt(fmt::format("Weapon{}", id), -1, -1, kMaxItemLevel); }
void PersistenData::SetWeaponLevel(int id, int level) { Store().SetInt(fmt::format("Weapon{}", id), level); }
int PersistenData::GetOutfitLevel(int id) { return Store().GetInt(fmt::format("Outfit{}", id), -1, -1, kMaxItemLevel); }
void PersistenData::SetOutfitLevel(int id, int level) { Store().SetInt(fmt::format("Outfit{}", id), level); }

std::string PersistenData::getKeyAdventure(int id) { return fmt::format("Adventure{}", id); }

std::vector<int> PersistenData::GetAdventureStars(int adventureID) {
    const std::string key = getKeyAdventure(adventureID);
    const std::string text = Store().GetString(key, kAdventureDefault);
    std::optional<std::vector<int>> stars = ParseIntList(text);
    if (stars) return std::move(*stars);
    Store().ReportInvalid(key, fmt::format("holds \"{}\", not a star list; it reads as {}", text, kAdventureDefault));
    return DefaultStars();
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
