#pragma once
// The one facade over the preference store for the player's settings and economy: sound and
// music switches, language, coins, in-game power-up stock, the daily reward record, the outfit
// and start weapon in use, ownership levels of weapons and outfits, and adventure star records.
// It keeps nothing itself: every read asks lf::Prefs::Current(), every write goes there at once.
//
// Ownership levels of weapons and outfits: -1 not owned, 0 bought, +1 per upgrade.
// Every read is held to the value's valid range: a stored value outside it (a damaged or edited
// store) reads as the key's default, and the first such read of a key logs one line.
// Main thread only; notifications run inside the write, after the value is stored.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Clock.h"

namespace lf {

class PersistenData {
public:
    PersistenData() = delete;

    // The word table's languages: 0 Chinese, 1 English.
    static constexpr int kLanguageCount = 2;
    // The highest upgrade level of a weapon or outfit.
    static constexpr int kMaxItemLevel = 19;

    // Raised with the new balance after every write of Coin.
    static inline Event<int> OnCoinChange;
    // Raised with the new language index after every write of Language.
    static inline Event<int> OnLanguageChange;
    // Raised with the new switch value after every write of Music.
    static inline Event<bool> OnMusicChange;

    // "Sound" (int, default 1): on only for a stored 1. Writes 1 or 0.
    static bool Sound();
    static void SetSound(bool on);
    // "Music" (int, default 1): as Sound; the write raises OnMusicChange.
    static bool Music();
    static void SetMusic(bool on);
    // "Language" (int, default 0, 0 to kLanguageCount - 1); the write raises OnLanguageChange.
    static int Language();
    static void SetLanguage(int index);
    // "Difficulty" (int, default 1, 0 to kDifficultyCount - 1): the computer opponents' difficulty,
    // 0 Easy, 1 Normal, 2 Hard.
    static constexpr int kDifficultyCount = 3;
    static int Difficulty();
    static void SetDifficulty(int index);
    // "ColorBlindPalette" (int, default 0): the fighters' colour-blind palette and seat marks, on
    // only for a stored 1. Writes 1 or 0.
    static bool ColorBlindPalette();
    static void SetColorBlindPalette(bool on);
    // "UserCoin" (int, default 0, 0 to kMaxCoins); the write raises OnCoinChange.
    static int Coin();
    static void SetCoin(int coins);
    // Coin = Coin + amount (negative to spend), saturating at 0 and kMaxCoins (Coins.h): every
    // earning and spending goes through here. Returns the new balance.
    static int AddCoin(int amount);

    // In-game power-up stock: "HealPowerUps", "ImmoPowerUps", "FreezePowerUps" (int, default 3,
    // 0 or more).
    static int HealPowerUps();
    static void SetHealPowerUps(int n);
    static int ImmoPowerUps();
    static void SetImmoPowerUps(int n);
    static int FreezePowerUps();
    static void SetFreezePowerUps(int n);

    // Daily reward record "DailyRewardDay" = "year:month:day:progress". The day it was last
    // collected (1 January 1990 without a record) and the index of that reward day (-1 without
    // one). A record that is not four decimal numbers forming a real date, or whose index is
    // below -1 or has no next day (the largest int), reads as no record.
    static platform::LocalDate DailyRewardDay();
    static int DailyRewardProgress();
    // Stores today's local date with `saveProg` (e.g. "2026:3:5:2") and logs the record.
    static void SaveRewardProgress(int saveProg);

    // "UsingOutfit" (int, default 0): id of the outfit worn; an id the catalogue lacks, or of an
    // outfit not owned, reads as 0.
    static int UsingOutfit();
    static void SetUsingOutfit(int id);
    // "UsingWeapon" (int, default -1): id of the start weapon; -1 = none, as is an id the
    // catalogue lacks or of a weapon not owned.
    static int UsingWeapon();
    static void SetUsingWeapon(int id);
    // -1 clears the start weapon; another id becomes it only when that weapon is owned.
    static void UseWeapon(int weaponID);
    static void StopUseWeapon();

    // "Weapon" + id and "Outfit" + id (int, default -1, -1 to kMaxItemLevel).
    static int GetWeaponLevel(int id);
    static void SetWeaponLevel(int id, int level);
    static int GetOutfitLevel(int id);
    static void SetOutfitLevel(int id, int level);

    // "Adventure" + id: stars per level, e.g. "2:-1:-1:-1:-1:-1:-1:-1"; -1 = not played.
    static std::string getKeyAdventure(int id);
    // The stored list; a list with a piece that is not a decimal number reads as the default
    // (eight unplayed levels).
    static std::vector<int> GetAdventureStars(int adventureID);
    // Sum of the stars, unplayed levels counting 0.
    static int GetAdventureStarCount(int adventureID);
    // Raises level `levelID`'s stars to `newStar` if that is more, then stores the whole list
    // again. A levelID outside the list changes nothing.
    static void SetLevelStar(int adventureID, int levelID, int newStar);
};

}  // namespace lf
