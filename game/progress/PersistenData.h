#pragma once
// The one facade over the preference store for the player's settings and economy: sound and
// music switches, language, coins, in-game power-up stock, the daily reward record, the outfit
// and start weapon in use, ownership levels of weapons and outfits, and adventure star records.
// It keeps nothing itself: a PersistenData is a view of one store (the scene's, Of(component)),
// every read asks that store and every write goes there at once.
//
// Ownership levels of weapons and outfits: -1 not owned, 0 bought, +1 per upgrade.
// Every read is held to the value's valid range: a stored value outside it (a damaged or edited
// store) reads as the key's default, and the first such read of a key logs one line.
// Main thread only. Listeners of a value subscribe to the store's writes (Prefs::writes) and pick
// the key they show (kCoinKey, kLanguageKey, kMusicKey); they run inside the write, after the
// value is stored.

#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/prefs/Prefs.h"

namespace lf {

class Component;

class PersistenData {
public:
    explicit PersistenData(Prefs& store) : store_(&store) {}
    // The saved data of the scene `c` is in.
    static PersistenData Of(const Component& c);
    Prefs& store() const { return *store_; }

    // The word table's languages: 0 Chinese, 1 English.
    static constexpr int kLanguageCount = 2;
    // The highest upgrade level of a weapon or outfit.
    static constexpr int kMaxItemLevel = 19;

    // The keys whose writes change the coin balance, the language and the music switch.
    static constexpr std::string_view kCoinKey = "UserCoin";
    static constexpr std::string_view kLanguageKey = "Language";
    static constexpr std::string_view kMusicKey = "Music";

    // "Sound" (int, default 1): on only for a stored 1. Writes 1 or 0.
    bool Sound() const;
    void SetSound(bool on) const;
    // "Music" (int, default 1): as Sound; a write of kMusicKey.
    bool Music() const;
    void SetMusic(bool on) const;
    // "Language" (int, default 0, 0 to kLanguageCount - 1); a write of kLanguageKey.
    int Language() const;
    void SetLanguage(int index) const;
    // "Difficulty" (int, default 1, 0 to kDifficultyCount - 1): the computer opponents' difficulty,
    // 0 Easy, 1 Normal, 2 Hard.
    static constexpr int kDifficultyCount = 3;
    int Difficulty() const;
    void SetDifficulty(int index) const;
    // "ColorBlindPalette" (int, default 0): the fighters' colour-blind palette and seat marks, on
    // only for a stored 1. Writes 1 or 0.
    bool ColorBlindPalette() const;
    void SetColorBlindPalette(bool on) const;
    // "UserCoin" (int, default 0, 0 to kMaxCoins); a write of kCoinKey.
    int Coin() const;
    void SetCoin(int coins) const;
    // Coin = Coin + amount (negative to spend), saturating at 0 and kMaxCoins (Coins.h): every
    // earning and spending goes through here. Returns the new balance.
    int AddCoin(int amount) const;

    // In-game power-up stock: "HealPowerUps", "ImmoPowerUps", "FreezePowerUps" (int, default 3,
    // 0 or more).
    int HealPowerUps() const;
    void SetHealPowerUps(int n) const;
    int ImmoPowerUps() const;
    void SetImmoPowerUps(int n) const;
    int FreezePowerUps() const;
    void SetFreezePowerUps(int n) const;

    // Daily reward record "DailyRewardDay" = "year:month:day:progress". The day it was last
    // collected (1 January 1990 without a record) and the index of that reward day (-1 without
    // one). A record that is not four decimal numbers forming a real date, or whose index is
    // below -1 or has no next day (the largest int), reads as no record.
    platform::LocalDate DailyRewardDay() const;
    int DailyRewardProgress() const;
    // Stores today's local date with `saveProg` (e.g. "2026:3:5:2") and logs the record.
    void SaveRewardProgress(int saveProg) const;

    // "UsingOutfit" (int, default 0): id of the outfit worn; an id the catalogue lacks, or of an
    // outfit not owned, reads as 0.
    int UsingOutfit() const;
    void SetUsingOutfit(int id) const;
    // "UsingWeapon" (int, default -1): id of the start weapon; -1 = none, as is an id the
    // catalogue lacks or of a weapon not owned.
    int UsingWeapon() const;
    void SetUsingWeapon(int id) const;
    // -1 clears the start weapon; another id becomes it only when that weapon is owned.
    void UseWeapon(int weaponID) const;
    void StopUseWeapon() const;

    // "Weapon" + id and "Outfit" + id (int, default -1, -1 to kMaxItemLevel).
    int GetWeaponLevel(int id) const;
    void SetWeaponLevel(int id, int level) const;
    int GetOutfitLevel(int id) const;
    void SetOutfitLevel(int id, int level) const;

    // "Adventure" + id: stars per level, e.g. "2:-1:-1:-1:-1:-1:-1:-1"; -1 = not played.
    static std::string getKeyAdventure(int id);
    // The stored list; a list with a piece that is not a decimal number reads as the default
    // (eight unplayed levels).
    std::vector<int> GetAdventureStars(int adventureID) const;
    // Sum of the stars, unplayed levels counting 0.
    int GetAdventureStarCount(int adventureID) const;
    // Raises level `levelID`'s stars to `newStar` if that is more, then stores the whole list
    // again. A levelID outside the list changes nothing.
    void SetLevelStar(int adventureID, int levelID, int newStar) const;

private:
    Prefs* store_;
};

}  // namespace lf
