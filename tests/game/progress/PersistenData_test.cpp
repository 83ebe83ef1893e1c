// The saved-state facade: defaults, encodings, notifications and damaged records.
#include "game/progress/PersistenData.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/KeyWatch.h"
#include "game/combat/Weapon.h"
#include "game/flow/QuickplayMode.h"
#include "game/progress/Coins.h"
#include "game/progress/Mission.h"
#include "game/progress/PowerUp.h"
#include "game/progress/Storage.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

PowerUp OfKind(PowerUpType type) {
    PowerUp p;
    p.type = type;
    return p;
}

class PersistenDataTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetClockForTests([] { return platform::LocalDateTime{{2026, 3, 5}, 12, 0, 0}; });
    }
    void TearDown() override { platform::SetClockForTests(nullptr); }
    Prefs& raw() { return store_.store(); }
    test::TempStore store_;
    PersistenData saved{store_.store()};
};

TEST_F(PersistenDataTest, FreshInstallationReadsTheDefaults) {
    EXPECT_TRUE(saved.Sound());
    EXPECT_TRUE(saved.Music());
    EXPECT_EQ(saved.Language(), 0);
    EXPECT_EQ(saved.Difficulty(), 1);  // Normal
    EXPECT_EQ(saved.Coin(), 0);
    EXPECT_EQ(saved.HealPowerUps(), 3);
    EXPECT_EQ(saved.ImmoPowerUps(), 3);
    EXPECT_EQ(saved.FreezePowerUps(), 3);
    EXPECT_EQ(saved.UsingOutfit(), 0);
    EXPECT_EQ(saved.UsingWeapon(), -1);
    EXPECT_EQ(saved.GetWeaponLevel(3), -1);
    EXPECT_EQ(saved.GetOutfitLevel(0), -1);
    EXPECT_EQ(saved.DailyRewardProgress(), -1);
    EXPECT_EQ(saved.DailyRewardDay(), (platform::LocalDate{1990, 1, 1}));
    EXPECT_EQ(saved.GetAdventureStars(4), std::vector<int>(8, -1));
    EXPECT_EQ(saved.GetAdventureStarCount(4), 0);
    EXPECT_EQ((OfKind(PowerUpType::Immortal).Amount(raw())), 0);
}

TEST_F(PersistenDataTest, KeysAndEncodingsAreTheStoredOnes) {
    saved.SetWeaponLevel(3, 2);
    saved.SetOutfitLevel(12, 0);
    saved.SetSound(false);
    saved.SetHealPowerUps(1);
    saved.SetDifficulty(2);
    EXPECT_EQ(raw().GetInt("Difficulty", -9), 2);
    EXPECT_EQ(raw().GetInt("Weapon3", -9), 2);
    EXPECT_EQ(raw().GetInt("Outfit12", -9), 0);
    EXPECT_EQ(raw().GetInt("Sound", -9), 0);
    EXPECT_EQ(raw().GetInt("HealPowerUps", -9), 1);
    EXPECT_EQ(raw().GetInt("PowerUpHeal", -9), -9);  // the shop counter is a separate key

    // Reads are not cached: a value written straight under the key is seen at once.
    raw().SetInt("UserCoin", 77);
    EXPECT_EQ(saved.Coin(), 77);
    // Switches are on only for a stored 1.
    for (int stored : {2, -1, 0}) {
        raw().SetInt("Sound", stored);
        raw().SetInt("Music", stored);
        EXPECT_FALSE(saved.Sound()) << stored;
        EXPECT_FALSE(saved.Music()) << stored;
    }
    saved.SetMusic(true);
    EXPECT_EQ(raw().GetInt("Music", -9), 1);
}

TEST_F(PersistenDataTest, NotificationsFollowTheStoredValue) {
    std::vector<std::string> seen;
    KeyWatch coin, coinSecond, music, language;
    coin.Watch(raw(), PersistenData::kCoinKey, [&] { seen.push_back(fmt::format("coin stored {}", saved.Coin())); });
    coinSecond.Watch(raw(), PersistenData::kCoinKey, [&] { seen.push_back("coin second"); });
    music.Watch(raw(), PersistenData::kMusicKey, [&] { seen.push_back(fmt::format("music {}", saved.Music())); });
    language.Watch(raw(), PersistenData::kLanguageKey, [&] { seen.push_back(fmt::format("language {}", saved.Language())); });

    saved.SetSound(false);  // raises nothing
    saved.SetHealPowerUps(0);
    saved.SetCoin(120);
    saved.SetMusic(false);
    saved.SetLanguage(1);
    saved.AddCoin(0);  // every write is told, even of the value held
    EXPECT_EQ(seen, (std::vector<std::string>{"coin stored 120", "coin second", "music false", "language 1",
                                              "coin stored 120", "coin second"}));
    // A stopped watch hears nothing more; one on another store never heard these.
    coin.Stop();
    std::unique_ptr<Prefs> other = Prefs::OpenInMemory();
    KeyWatch elsewhere;
    elsewhere.Watch(*other, PersistenData::kCoinKey, [&] { seen.push_back("elsewhere"); });
    saved.SetCoin(5);
    EXPECT_EQ(seen.back(), "coin second");
    PersistenData(*other).SetCoin(6);
    EXPECT_EQ(seen.back(), "elsewhere");
    EXPECT_EQ(saved.Coin(), 5);
}

TEST_F(PersistenDataTest, StartWeaponOnlyForOwnedWeapons) {
    saved.UseWeapon(5);  // not owned
    EXPECT_EQ(saved.UsingWeapon(), -1);
    saved.SetWeaponLevel(5, 0);
    saved.UseWeapon(5);
    EXPECT_EQ(saved.UsingWeapon(), 5);
    saved.UseWeapon(6);  // not owned: unchanged
    EXPECT_EQ(saved.UsingWeapon(), 5);
    saved.UseWeapon(-1);
    EXPECT_EQ(raw().GetInt("UsingWeapon", 9), -1);
    saved.UseWeapon(5);
    saved.StopUseWeapon();
    EXPECT_EQ(saved.UsingWeapon(), -1);
}

TEST_F(PersistenDataTest, DailyRewardRecordRoundTripsAndIsLogged) {
    std::vector<std::string> log;
    LogSink old = SetLogSink([&](std::string_view l) { log.emplace_back(l); });
    saved.SaveRewardProgress(2);
    SetLogSink(std::move(old));
    EXPECT_EQ(raw().GetString("DailyRewardDay", ""), "2026:3:5:2");
    EXPECT_EQ(log, std::vector<std::string>{"2026:3:5:2"});
    EXPECT_EQ(saved.DailyRewardDay(), (platform::LocalDate{2026, 3, 5}));
    EXPECT_EQ(saved.DailyRewardProgress(), 2);
}

TEST_F(PersistenDataTest, DamagedRewardRecordReadsAsNoRecord) {
    struct Case {
        const char* stored;
        platform::LocalDate day;
        int progress;
    };
    const platform::LocalDate none{1990, 1, 1};
    const Case cases[] = {
        {"2026:3:5", none, -1},              // fewer than four pieces
        {"2026:3:x:2", none, -1},            // a piece that is not a number
        {"2026:3:5:", none, -1},             // an empty piece
        {"", none, -1},
        {" 2026:3:5:2", none, -1},           // stray spaces are not a number
        {"2026:3:5:99999999999", none, -1},  // beyond the int range
        {"2026:13:5:2", none, -1},           // no such month
        {"2025:2:29:1", none, -1},           // no such day
        {"2024:2:29:1", {2024, 2, 29}, 1},   // a leap day is fine
        {"2026:3:5:2:7", {2026, 3, 5}, 2},   // extra pieces are ignored
        {"2026:03:05:-1", {2026, 3, 5}, -1},
        {"2026:3:5:-2", none, -1},           // no reward day below -1
        {"2026:3:5:2147483647", none, -1},   // an index with no next day
    };
    for (const Case& c : cases) {
        raw().SetString("DailyRewardDay", c.stored);
        EXPECT_EQ(saved.DailyRewardDay(), c.day) << c.stored;
        EXPECT_EQ(saved.DailyRewardProgress(), c.progress) << c.stored;
    }
    raw().SetInt("DailyRewardDay", 20260305);  // another type reads as absent
    EXPECT_EQ(saved.DailyRewardProgress(), -1);
}

// Every value read is held to its valid range: a stored value outside it (an edited or damaged
// store) reads as the key's default, and the first read of it logs one line.
TEST_F(PersistenDataTest, StoredValuesOutsideTheirRangeReadAsTheDefault) {
    constexpr int kTop = std::numeric_limits<int>::max();
    struct Case {
        const char* key;
        double stored;  // written as an int, or as a float for the mission's float keys
        double (*read)(Prefs&);
        double expected;
    };
    const Case cases[] = {
        {"UserCoin", -5, [](Prefs& s) { return double(PersistenData(s).Coin()); }, 0},
        {"UserCoin", kTop, [](Prefs& s) { return double(PersistenData(s).Coin()); }, kTop},
        {"Language", 7, [](Prefs& s) { return double(PersistenData(s).Language()); }, 0},
        {"Language", 1, [](Prefs& s) { return double(PersistenData(s).Language()); }, 1},
        {"Difficulty", 3, [](Prefs& s) { return double(PersistenData(s).Difficulty()); }, 1},
        {"Difficulty", -1, [](Prefs& s) { return double(PersistenData(s).Difficulty()); }, 1},
        {"Difficulty", 0, [](Prefs& s) { return double(PersistenData(s).Difficulty()); }, 0},
        {"HealPowerUps", -2, [](Prefs& s) { return double(PersistenData(s).HealPowerUps()); }, 3},
        {"FreezePowerUps", 0, [](Prefs& s) { return double(PersistenData(s).FreezePowerUps()); }, 0},
        {"Weapon3", -5, [](Prefs& s) { return double(PersistenData(s).GetWeaponLevel(3)); }, -1},
        {"Weapon3", 20, [](Prefs& s) { return double(PersistenData(s).GetWeaponLevel(3)); }, -1},
        {"Weapon3", 19, [](Prefs& s) { return double(PersistenData(s).GetWeaponLevel(3)); }, 19},
        {"Outfit2", -2, [](Prefs& s) { return double(PersistenData(s).GetOutfitLevel(2)); }, -1},
        {"PowerUpFreeze", -1, [](Prefs& s) { return double(OfKind(PowerUpType::Freeze).Amount(s)); }, 0},
        {"QuickPlayLevel", -4, [](Prefs& s) { return double(QuickplayMode::Level(s)); }, 0},
        {"QuickPlayLevel", kTop, [](Prefs& s) { return double(QuickplayMode::Level(s)); }, 0},
        {"LastPlayedGroup", -9, [](Prefs& s) { return double(QuickplayMode::LastPlayedGroup(s)); }, -1},
        {"DailyMissionType0", 9, [](Prefs& s) { return double(Mission(s, 0).IntType()); }, 0},
        {"DailyMissionAmount0", -3, [](Prefs& s) { return double(Mission(s, 0, MissionType::Kill).Amount()); }, 0},
        {"DailyMissionAmount0", 1e9, [](Prefs& s) { return double(Mission(s, 0, MissionType::Kill).Amount()); }, 0},
        {"DailyMissionProgress0", -1, [](Prefs& s) { return double(Mission(s, 0).CurrentProgress()); }, 0},
        {"DailyMissionProgress0", std::numeric_limits<double>::infinity(),
         [](Prefs& s) { return double(Mission(s, 0).CurrentProgress()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} = {}", c.key, c.stored));
        store_.Reopen();  // each case its own first read
        // A new mission stores its own values; the stored one is written after it.
        const std::string key = c.key;
        if (key.starts_with("DailyMissionAmount") || key.starts_with("DailyMissionProgress")) {
            Mission(raw(), 0, MissionType::Kill);
            raw().SetFloat(key, static_cast<float>(c.stored));
        } else {
            raw().SetInt(key, static_cast<int>(c.stored));
        }
        std::vector<std::string> log;
        LogSink old = SetLogSink([&](std::string_view l) { log.emplace_back(l); });
        const double first = key.starts_with("DailyMissionAmount") ? Mission(raw(), 0).Amount() : c.read(raw());
        const double second = key.starts_with("DailyMissionAmount") ? Mission(raw(), 0).Amount() : c.read(raw());
        SetLogSink(std::move(old));
        EXPECT_EQ(first, c.expected);
        EXPECT_EQ(second, c.expected);
        EXPECT_EQ(log.size(), c.expected == c.stored ? 0u : 1u) << (log.empty() ? "" : log[0]);
    }
}

// The start weapon and the outfit worn are catalogue entries the player owns; anything else in
// the store gives no start weapon and outfit 0.
TEST_F(PersistenDataTest, StartWeaponAndOutfitMustBeOwnedCatalogueEntries) {
    Scene scene;
    auto* catalogue = scene.CreateObject("Storage")->AddComponent<Storage>();
    catalogue->outfits = {{0, "Default", 0, 0, 0, ""}, {1, "Dino", 20, 0, 0, ""}};
    GameObject* holder = scene.CreateObject("weapon template");
    auto* pistol = holder->AddComponent<Weapon>();
    pistol->id = 2;
    catalogue->weapons = {pistol};

    saved.SetWeaponLevel(2, 0);
    saved.SetWeaponLevel(7, 0);  // owned, but no such weapon
    saved.SetOutfitLevel(1, 0);
    saved.SetOutfitLevel(5, 0);
    const struct {
        const char* key;
        int stored;
        int (PersistenData::*read)() const;
        int expected;
    } cases[] = {
        {"UsingWeapon", 2, &PersistenData::UsingWeapon, 2},
        {"UsingWeapon", 7, &PersistenData::UsingWeapon, -1},
        {"UsingOutfit", 1, &PersistenData::UsingOutfit, 1},
        {"UsingOutfit", 5, &PersistenData::UsingOutfit, 0},
        {"UsingOutfit", -3, &PersistenData::UsingOutfit, 0},
    };
    for (const auto& c : cases) {
        raw().SetInt(c.key, c.stored);
        EXPECT_EQ((saved.*c.read)(), c.expected) << c.key << " = " << c.stored;
    }
    saved.SetWeaponLevel(2, -5);  // a damaged level: not owned
    raw().SetInt("UsingWeapon", 2);
    EXPECT_EQ(saved.UsingWeapon(), -1);
    saved.SetOutfitLevel(1, -1);  // worn but not owned
    raw().SetInt("UsingOutfit", 1);
    EXPECT_EQ(saved.UsingOutfit(), 0);
}

// Every coin sum saturates: a balance never wraps, a spending never goes below 0.
TEST_F(PersistenDataTest, CoinSumsSaturate) {
    constexpr int kTop = std::numeric_limits<int>::max();
    saved.SetCoin(kTop - 10);
    EXPECT_EQ(saved.AddCoin(250), kTop);
    EXPECT_EQ(saved.Coin(), kTop);
    EXPECT_EQ(saved.AddCoin(-kTop), 0);
    EXPECT_EQ(saved.AddCoin(-5), 0);
    EXPECT_EQ(AddCoins(kTop, kTop), kTop);
    EXPECT_EQ(MultiplyCoins(kTop / 3, 10), kTop);
    EXPECT_EQ(MultiplyCoins(300, 7), 2100);
}

TEST_F(PersistenDataTest, AdventureStarsOnlyGrow) {
    saved.SetLevelStar(1, 0, 2);
    EXPECT_EQ(raw().GetString("Adventure1", ""), "2:-1:-1:-1:-1:-1:-1:-1");
    saved.SetLevelStar(1, 0, 1);
    saved.SetLevelStar(1, 7, 3);
    EXPECT_EQ(raw().GetString("Adventure1", ""), "2:-1:-1:-1:-1:-1:-1:3");
    EXPECT_EQ(saved.GetAdventureStarCount(1), 5);
    EXPECT_EQ(PersistenData::getKeyAdventure(12), "Adventure12");

    // A list of another length is used as stored.
    raw().SetString("Adventure2", "3:1");
    EXPECT_EQ(saved.GetAdventureStars(2), (std::vector<int>{3, 1}));
    EXPECT_EQ(saved.GetAdventureStarCount(2), 4);
}

TEST_F(PersistenDataTest, DamagedAdventureListAndOutOfRangeLevels) {
    for (const char* stored : {"1:x:3", "", "1::3", "1:2:3:"}) {
        raw().SetString("Adventure3", stored);
        EXPECT_EQ(saved.GetAdventureStars(3), std::vector<int>(8, -1)) << stored;
        EXPECT_EQ(saved.GetAdventureStarCount(3), 0) << stored;
    }
    // Out of the list: nothing happens, nothing is written.
    saved.SetLevelStar(4, 8, 3);
    saved.SetLevelStar(4, -1, 3);
    EXPECT_FALSE(raw().HasKey("Adventure4"));
    // A damaged list is replaced by the default one with the new star.
    raw().SetString("Adventure3", "junk");
    saved.SetLevelStar(3, 1, 2);
    EXPECT_EQ(raw().GetString("Adventure3", ""), "-1:2:-1:-1:-1:-1:-1:-1");
    // A sum beyond the int range saturates.
    raw().SetString("Adventure5", "2147483647:2147483647");
    EXPECT_EQ(saved.GetAdventureStarCount(5), 2147483647);
}

TEST_F(PersistenDataTest, PowerUpCountersUseTheKindsName) {
    const PowerUp freeze{PowerUpType::Freeze, "Freeze", 100, "", ""};
    EXPECT_EQ(freeze.PrefKey(), "PowerUpFreeze");
    EXPECT_EQ((OfKind(PowerUpType::Heal).PrefKey()), "PowerUpHeal");
    EXPECT_EQ((OfKind(PowerUpType::Immortal).PrefKey()), "PowerUpImmortal");
    EXPECT_EQ((OfKind(static_cast<PowerUpType>(9)).PrefKey()), "PowerUp9");
    freeze.SetAmount(raw(), 4);
    EXPECT_EQ(raw().GetInt("PowerUpFreeze", 0), 4);
    EXPECT_EQ(freeze.Amount(raw()), 4);
    EXPECT_EQ(saved.FreezePowerUps(), 3);  // the in-game stock is separate
}

}  // namespace
}  // namespace lf
