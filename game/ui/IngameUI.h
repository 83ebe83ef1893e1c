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

namespace lf {

class CharacterInformation;
class Game;
class RewardedVideo;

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
    void RateNow();
    void ShareGame();

    void ShowSelectWeapon();
    bool LoadOwnedWeaponList();
    void ClearList();
    void UseWeapon(int weaponID);
    void ShowGameStats(CharacterInformation* info, int level, bool win);

    // Results of the last ShowGameStats.
    int currentCoinEarned = 0;
    int currentMultiplier = 4;

    // Shown state (the widgets' texts, fills, colours and visibility).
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
    // Results rows: texts, the level row's colour, the title and its colour.
    std::string lbMissionLevel, lbMissionKill, lbMissionDamage, lbMissionHeadshot;
    std::string lbLevelCoin, lbKillCoin, lbDamageCoin, lbHeadShotCoin;
    Color levelRowColor{1.0f};
    std::string lbWinOrLose;
    Color winOrLoseColor{1.0f};
    std::string lbTotalCoin, lbCoinVideo, lbGetMulti;
    bool x2CoinButtonShown = false;
    bool rateDialogShown = false;
    int tweenItemsRestarts = 0;
    // The store page the rate button opens (the share-and-rate service's address).
    std::string rateUrl;

private:
    bool shown_ = false;
    Panel panel_ = Panel::None;
};

}  // namespace lf
