#pragma once
// The screen shown while a level is loaded: the pre-level panel (choice of the start weapon),
// the in-play panel (level caption, progress bar, the big centre caption, health bars and names,
// power-up buttons with counts) and the results panel (coins of the level, the video multiplier,
// replay and menu). Exactly one panel is up at a time. Logic and shown state only; the screens
// lay the widgets out and draw them.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lf {

class CharacterInformation;
class Game;
class RewardedVideo;
class Weapon;

class IngameUI : public Component {
public:
    enum class Panel { None, PreGame, InPlay, PostGame };

    Ref<Game> game;
    RewardedVideo* ads = nullptr;  // interstitial request, video readiness and the x-coins video

    // Screen base (shown as one screen by the director).
    void Show();
    void Hide();
    bool shown() const { return shown_; }
    Panel panel() const { return panel_; }

    void ShowPlayingInfo(int level);
    void ShowProgress(float amount, float total);
    void ShowPreGame();
    void ShowInplay();
    void ShowPostGame(int level, bool win);
    void ShowTime(const std::string& text, float duration);
    void ShowPowerUpCount();

    void StartPlayGame();
    void GetMoreCoinEndgame();
    void Replay();
    void ToMenu();
    // The back key: from the weapon choice or the results, back to the menu (true); in play it
    // is not the display's (false).
    bool Back();
    // The rate button (of the prompt and of the settings): opens the store page of the
    // share-and-rate service and remembers that the player rated ("PlayerRate" = 1).
    void RateNow();
    // The prompt's "Later" button.
    void CloseRateDialog();
    void ShareGame();

    // The rating prompt comes once ever ("RatePromptShown"), after a won level from kRateFromLevel
    // (0-based) on, kRatePromptDelay real seconds after the results opened (their rows have come
    // in by then), unless the player has already rated.
    static constexpr int kRateFromLevel = 2;
    static constexpr float kRatePromptDelay = 1.5f;
    bool RatePromptShownBefore() const;
    // Opens the store page through the scene's share-and-rate service and stores "PlayerRate".
    static void RateTheGame(Scene& scene);

    // The try-a-free-weapon offer of the pre-level screen: a weapon drawn from the pool, tried at
    // Game::kFreeWeaponLevel for the level about to start when the player watches a video. Offered
    // whenever a video is ready and the pool has a weapon the player does not own at that level
    // or better; shown beside the weapon choice, or alone (with "No, Thanks") when the player
    // owns no weapon. ShowTryFreeWeapon also clears the director's FreePlayingWeaponID.
    void ShowTryFreeWeapon();
    // The offer's button: a rewarded video that, once watched, sets the director's
    // FreePlayingWeaponID to the offered weapon and starts the level (StartPlayGame).
    void TryFreeWeaponAndStart();
    void ShowSelectWeapon();
    bool LoadOwnedWeaponList();
    void ClearList();
    void UseWeapon(int weaponID);
    void ShowGameStats(CharacterInformation* info, int level, bool win);
    // The in-play name of arena slot `slot` in the word table's language: "You", "Enemy 2"...
    static std::string SlotName(int slot);

    // Results of the last ShowGameStats.
    int currentCoinEarned = 0;
    int currentMultiplier = 4;

    // Shown state (the widgets' texts, fills, colours and visibility).
    // A versus match is in play: its own display (VersusHud) stands in for the level caption and
    // progress, the health rows and the power-up buttons, which stay hidden.
    bool versusMatch = false;
    std::string lbCLevel;
    float levelProgressFill = 0.0f;  // 0..1
    std::string lbTime;
    float lbTimeDuration = 0.0f;
    int lbTimeRestarts = 0;  // the caption's animations restarted
    std::array<std::string, 3> lbPowerUpCount;
    std::array<bool, 3> powerUpButtonShown{};
    std::array<Color, 4> healthBarColor{};
    std::array<Color, 4> nameColor{};
    std::array<std::string, 4> names;
    bool selectWeaponShown = false;
    int selectWeaponTweenRestarts = 0;
    std::vector<int> listing;  // weapon ids of the choice list, in cell order; -1 = "no weapon"
    // The free-weapon offer: the weapon (a pool definition), whether it is up, its name in the
    // word table's language, its icon, and whether its video is on the way.
    Weapon* showingFreeWeapon = nullptr;
    bool freeWeaponOfferShown = false;
    std::string freeWeaponName, freeWeaponSprite, freeWeaponLevel;
    bool freeWeaponVideoPending = false;
    int freeWeaponTweenRestarts = 0;
    // Results rows: texts, the level row's colour, the title and its colour.
    std::string lbMissionLevel, lbMissionKill, lbMissionDamage, lbMissionHeadshot;
    std::string lbLevelCoin, lbKillCoin, lbDamageCoin, lbHeadShotCoin;
    Color levelRowColor{1.0f};
    bool levelRowShown = true;  // hidden on a loss
    std::string lbWinOrLose;
    Color winOrLoseColor{1.0f};
    std::string lbTotalCoin, lbCoinVideo, lbGetMulti;
    bool x2CoinButtonShown = false;
    bool rateDialogShown = false;
    int tweenItemsRestarts = 0;

private:
    Routine coroRatePrompt();
    void StopRatePrompt();
    RoutineHandle ratePromptCoro_;
    int freeWeaponOffers_ = 0;  // offers made; a video's answer belongs to the offer it was asked for
    bool shown_ = false;
    Panel panel_ = Panel::None;
};

}  // namespace lf
