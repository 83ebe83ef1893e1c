// Keys and encodings of the saved settings and economy.
#include "game/progress/PersistenData.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/Weapon.h"
#include "game/progress/Coins.h"
#include "game/progress/IntList.h"
#include "game/progress/Storage.h"

namespace lf {
namespace {

// Gives the saved settings, coins, stock, ownership and star records typed getters and setters
// over one store. No value is cached here: each getter reads the store again and checks what it
// finds, while the plain setters write what they are given. Some readers build on others, as when
// the weapon in use is checked against the catalogue and its saved level. Daily reward and star
// records are colon-joined integers handled by ParseIntList and JoinIntList.
constexpr const char* kDailyRewardKey = "DailyRewardDay";
// Its eight entries fix how many levels a fresh adventure record has; SetLevelStar ignores indexes
// beyond the list. -1 adds nothing to the star count.
constexpr const char* kAdventureDefault = "-1:-1:-1:-1:-1:-1:-1:-1";
const platform::LocalDate kNoRewardDay{1990, 1, 1};
constexpr int kNoRewardProgress = -1;

constexpr int kIntMax = std::numeric_limits<int>::max();

// A count (power-up stock): 0 or more.
int GetCount(const Prefs& store, const char* key, int fallback) { return store.GetInt(key, fallback, 0, kIntMax); }

// A missing key reads as on, and a stored value other than 1 as off. A switch that starts off
// needs its own default, as ColorBlindPalette has.
bool GetSwitch(const Prefs& store, std::string_view key) { return store.GetInt(key, 1) == 1; }
void SetSwitch(Prefs& store, std::string_view key, bool on) { store.SetInt(key, on ? 1 : 0); }

struct RewardRecord {
    platform::LocalDate day;
    int progress;
};

// The stored record when it has at least four decimal pieces whose first three form a real
// date and whose fourth is a reward index with a next one (-1 to the largest int - 1); none
// otherwise (absent or malformed, read as no record by both readers, logged once).
std::optional<RewardRecord> ReadRewardRecord(const Prefs& store) {
    // An absent record is normal before the first reward, so it returns here without being
    // reported as invalid.
    if (!store.HasKey(kDailyRewardKey)) return std::nullopt;
    const std::string text = store.GetString(kDailyRewardKey, "");
    const std::optional<std::vector<int>> pieces = ParseIntList(text);
    std::optional<RewardRecord> record;
    if (pieces && pieces->size() >= 4) {
        // Year first, the reverse of the order in which DailyMissionController stores its day.
        const platform::LocalDate day{(*pieces)[0], (*pieces)[1], (*pieces)[2]};
        const int progress = (*pieces)[3];
        if (platform::IsValidDate(day) && progress >= -1 && progress < kIntMax) record = RewardRecord{day, progress};
    }
    if (!record)
        store.ReportInvalid(kDailyRewardKey, fmt::format("holds \"{}\", not a reward record; it reads as none", text));
    return record;
}

// Whether the catalogue, when there is one, has weapon `id`.
bool CatalogueHasWeapon(int id) {
    const Storage* s = Storage::instance();
    // Without a catalogue there is nothing to check against, so the id passes and the ownership
    // test decides alone.
    if (!s) return true;
    return std::any_of(s->weapons.begin(), s->weapons.end(), [id](const Weapon* w) { return w && w->id == id; });
}

// Whether the catalogue, when there is one, has outfit `id` (its index).
bool CatalogueHasOutfit(int id) {
    const Storage* s = Storage::instance();
    return !s || (id >= 0 && static_cast<size_t>(id) < s->outfits.size());
}

// Dereferenced unchecked, so kAdventureDefault must stay a list that ParseIntList accepts.
std::vector<int> DefaultStars() { return *ParseIntList(kAdventureDefault); }

}  // namespace

// Uses the same scene store as DailyMissionController's batch, which is why the coins paid there
// fall inside that batch.
PersistenData PersistenData::Of(const Component& c) { return PersistenData(c.scene().prefs()); }

bool PersistenData::Sound() const { return GetSwitch(*store_, "Sound"); }
void PersistenData::SetSound(bool on) const { SetSwitch(*store_, "Sound", on); }

bool PersistenData::Music() const { return GetSwitch(*store_, kMusicKey); }
void PersistenData::SetMusic(bool on) const { SetSwitch(*store_, kMusicKey, on); }

int PersistenData::Language() const { return store_->GetInt(kLanguageKey, 0, 0, kLanguageCount - 1); }
void PersistenData::SetLanguage(int index) const { store_->SetInt(kLanguageKey, index); }

// Unlike the language index, a missing difficulty reads as 1, not 0.
int PersistenData::Difficulty() const { return store_->GetInt("Difficulty", 1, 0, kDifficultyCount - 1); }
void PersistenData::SetDifficulty(int index) const { store_->SetInt("Difficulty", index); }

bool PersistenData::ColorBlindPalette() const { return store_->GetInt("ColorBlindPalette", 0) == 1; }
void PersistenData::SetColorBlindPalette(bool on) const { SetSwitch(*store_, "ColorBlindPalette", on); }

int PersistenData::Coin() const { return store_->GetInt(kCoinKey, 0, 0, kMaxCoins); }
void PersistenData::SetCoin(int coins) const { store_->SetInt(kCoinKey, coins); }

// Returns the new balance, held at 0 and kMaxCoins: taking 150 from 100 leaves 0 and doesn't tell
// the caller that only 100 went. Code that charges a price must compare it with Coin() first.
int PersistenData::AddCoin(int amount) const {
    const int coins = AddCoins(Coin(), amount);
    SetCoin(coins);
    return coins;
}

// The fallback gives a player with no saved stock three of each power-up.
int PersistenData::HealPowerUps() const { return GetCount(*store_, "HealPowerUps", 3); }
void PersistenData::SetHealPowerUps(int n) const { store_->SetInt("HealPowerUps", n); }
int PersistenData::ImmoPowerUps() const { return GetCount(*store_, "ImmoPowerUps", 3); }
void PersistenData::SetImmoPowerUps(int n) const { store_->SetInt("ImmoPowerUps", n); }
int PersistenData::FreezePowerUps() const { return GetCount(*store_, "FreezePowerUps", 3); }
void PersistenData::SetFreezePowerUps(int n) const { store_->SetInt("FreezePowerUps", n); }

// This and DailyRewardProgress go through the same reader, so a malformed record resets both
// together and never pairs a real day with a missing progress.
platform::LocalDate PersistenData::DailyRewardDay() const {
    const std::optional<RewardRecord> r = ReadRewardRecord(*store_);
    return r ? r->day : kNoRewardDay;
}

int PersistenData::DailyRewardProgress() const {
    const std::optional<RewardRecord> r = ReadRewardRecord(*store_);
    return r ? r->progress : kNoRewardProgress;
}

// Day and progress go out as one string, always dated today, so neither can be saved without the
// other. Progress 2 on 5 March 2026 becomes "2026:3:5:2".
void PersistenData::SaveRewardProgress(int saveProg) const {
    const platform::LocalDate today = platform::Today();
    const std::string record = JoinIntList({today.year, today.month, today.day, saveProg});
    Log(record);
    store_->SetString(kDailyRewardKey, record);
}

int PersistenData::UsingOutfit() const {
    const int id = store_->GetInt("UsingOutfit", 0);
    // Outfit 0 is the fallback and is accepted without an ownership check. Another id must be in
    // the catalogue and have a level of at least 0.
    if (id == 0 || (CatalogueHasOutfit(id) && GetOutfitLevel(id) >= 0)) return id;
    store_->ReportInvalid("UsingOutfit", fmt::format("holds {}, not an outfit owned; it reads as 0", id));
    return 0;
}
void PersistenData::SetUsingOutfit(int id) const { store_->SetInt("UsingOutfit", id); }
int PersistenData::UsingWeapon() const {
    const int id = store_->GetInt("UsingWeapon", -1);
    // -1 means no weapon in use and needs no check.
    if (id == -1 || (CatalogueHasWeapon(id) && GetWeaponLevel(id) >= 0)) return id;
    store_->ReportInvalid("UsingWeapon", fmt::format("holds {}, not a weapon owned; it reads as -1", id));
    return -1;
}
void PersistenData::SetUsingWeapon(int id) const { store_->SetInt("UsingWeapon", id); }

// An id that isn't owned is ignored, leaving the previous weapon in use. The catalogue isn't
// consulted here, only when UsingWeapon reads the id back.
void PersistenData::UseWeapon(int weaponID) const {
    if (weaponID == -1)
        SetUsingWeapon(-1);
    else if (GetWeaponLevel(weaponID) >= 0)
        SetUsingWeapon(weaponID);
}

void PersistenData::StopUseWeapon() const { SetUsingWeapon(-1); }

// -1 means not owned and 0 is the first owned level, so ownership tests must use >= 0, not > 0.
int PersistenData::GetWeaponLevel(int id) const { return store_->GetInt(fmt::format("Weapon{}", id), -1, -1, kMaxItemLevel); }
void PersistenData::SetWeaponLevel(int id, int level) const { store_->SetInt(fmt::format("Weapon{}", id), level); }
int PersistenData::GetOutfitLevel(int id) const { return store_->GetInt(fmt::format("Outfit{}", id), -1, -1, kMaxItemLevel); }
void PersistenData::SetOutfitLevel(int id, int level) const { store_->SetInt(fmt::format("Outfit{}", id), level); }

std::string PersistenData::getKeyAdventure(int id) { return fmt::format("Adventure{}", id); }

// The length is that of the stored list, not necessarily eight, so callers should go by size().
std::vector<int> PersistenData::GetAdventureStars(int adventureID) const {
    const std::string key = getKeyAdventure(adventureID);
    const std::string text = store_->GetString(key, kAdventureDefault);
    std::optional<std::vector<int>> stars = ParseIntList(text);
    if (stars) return std::move(*stars);
    store_->ReportInvalid(key, fmt::format("holds \"{}\", not a star list; it reads as {}", text, kAdventureDefault));
    return DefaultStars();
}

int PersistenData::GetAdventureStarCount(int adventureID) const {
    long long sum = 0;  // wide, so a damaged record cannot overflow the count
    for (int s : GetAdventureStars(adventureID))
        if (s != -1) sum += s;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void PersistenData::SetLevelStar(int adventureID, int levelID, int newStar) const {
    std::vector<int> stars = GetAdventureStars(adventureID);
    if (levelID < 0 || static_cast<size_t>(levelID) >= stars.size()) return;
    // Stars only go up: a level at 2 stays at 2 when replayed for 1, while -1 gives way to a first
    // result of 0 or more. The list is written back even if nothing changed, which also replaces a
    // malformed record with a valid one.
    if (stars[static_cast<size_t>(levelID)] < newStar) stars[static_cast<size_t>(levelID)] = newStar;
    store_->SetString(getKeyAdventure(adventureID), JoinIntList(stars));
}

}  // namespace lf
