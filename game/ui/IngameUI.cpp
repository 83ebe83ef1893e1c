// The in-game display and the results.
#include "game/ui/IngameUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/OpenLink.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterInformation.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/RewardedVideo.h"
#include "game/flow/SpawnHelpers.h"
#include "game/progress/PersistenData.h"
#include "game/ui/LangMgr.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf {
namespace {
std::string Word(const std::string& key) { return LangMgr::Instance().getWord(key); }

// The word table's templates use "{0}" for their one argument; a template without it shows as is.
std::string Format0(const std::string& tmpl, const std::string& value) {
    std::string out = tmpl;
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}
}  // namespace

void IngameUI::Show() { shown_ = true; }
void IngameUI::Hide() { shown_ = false; }

void IngameUI::ShowPlayingInfo(int level) { lbCLevel = fmt::format("{}{}", Word("Level "), level + 1); }

void IngameUI::ShowProgress(float amount, float total) {
    levelProgressFill = total != 0.0f ? std::clamp(amount / total, 0.0f, 1.0f) : 0.0f;
}

void IngameUI::ShowPreGame() {
    panel_ = Panel::PreGame;
    ShowSelectWeapon();
}

void IngameUI::ShowInplay() {
    panel_ = Panel::InPlay;
    if (Game* g = game.Get()) g->ShowBlur(false);
}

void IngameUI::ShowPostGame(int level, bool win) {
    if (ads) ads->ShowInterstial();
    if (Game* g = game.Get()) g->ShowBlur(true);
    panel_ = Panel::PostGame;
    CharacterInformation* info = nullptr;
    if (Game* g = game.Get())
        if (Controller* c = g->playerController.Get()) info = c->info.Get();
    ShowGameStats(info, level, win);
}

void IngameUI::ShowTime(const std::string& text, float duration) {
    lbTime = text;
    lbTimeDuration = duration;
    ++lbTimeRestarts;
}

void IngameUI::ShowPowerUpCount() {
    const int counts[3] = {PersistenData::HealPowerUps(), PersistenData::ImmoPowerUps(), PersistenData::FreezePowerUps()};
    for (size_t i = 0; i < 3; ++i) {
        powerUpButtonShown[i] = counts[i] != 0;
        if (counts[i] != 0) lbPowerUpCount[i] = fmt::format("x{}", counts[i]);
    }
}

void IngameUI::StartPlayGame() {
    if (Game* g = game.Get()) g->TouchToStartGame();
    ClearList();
}

void IngameUI::ShowSelectWeapon() {
    const bool listed = LoadOwnedWeaponList();
    selectWeaponShown = listed;
    if (listed)
        ++selectWeaponTweenRestarts;
    else
        StartPlayGame();
}

bool IngameUI::LoadOwnedWeaponList() {
    Game* g = game.Get();
    if (!g) return false;
    std::vector<int> owned;
    for (const Template<Weapon>& t : g->weaponPool)
        if (t.definition && PersistenData::GetWeaponLevel(spawn::WeaponId(*t.definition)) >= 0)
            owned.push_back(spawn::WeaponId(*t.definition));
    if (owned.empty()) return false;
    listing.clear();  // a list left from a pre-level screen that was never started
    listing.push_back(-1);
    listing.insert(listing.end(), owned.begin(), owned.end());
    return true;
}

void IngameUI::ClearList() { listing.clear(); }

void IngameUI::UseWeapon(int weaponID) { PersistenData::UseWeapon(weaponID); }

void IngameUI::ShowGameStats(CharacterInformation* info, int level, bool win) {
    Game* g = game.Get();
    if (!g || g->playingMode == Game::GameplayMode::QUICK_PLAY) {
        const int kills = info ? info->kills : 0;
        const int headShots = info ? info->headShots : 0;
        const float damage = info ? info->damage : 0.0f;
        const float m = win ? 1.0f : 0.5f;
        const float growth = static_cast<float>(std::pow(1.01, static_cast<double>(level)));
        const int levelCoins = win ? (level + 1) * 25 : 0;
        const int killCoins = RoundHalfEven(m * ((static_cast<float>(kills) * 100.0f) * growth));
        const int damageCoins = RoundHalfEven(m * ((damage * 0.5f) * growth));
        const int headshotCoins = RoundHalfEven(m * (growth * (static_cast<float>(headShots) * 20.0f)));

        lbMissionLevel = Format0(Word("Level {0} completed"), fmt::format("{}", level + 1));
        levelRowColor = win ? Color(1.0f) : Color(1.0f, 1.0f, 1.0f, 0.5f);
        lbLevelCoin = fmt::format("{}", levelCoins);
        lbMissionKill = Format0(Word("Last hit {0} enemies"), fmt::format("{}", kills));
        lbKillCoin = fmt::format("{}", killCoins);
        lbMissionDamage = Format0(Word("Deal {0} damage"), fmt::format("{}", RoundHalfEven(damage)));
        lbDamageCoin = fmt::format("{}", damageCoins);
        lbMissionHeadshot = Format0(Word("Perform {0} headshots"), fmt::format("{}", headShots));
        lbHeadShotCoin = fmt::format("{}", headshotCoins);

        currentCoinEarned = levelCoins + killCoins + damageCoins + headshotCoins;
        lbTotalCoin = fmt::format("+{}", currentCoinEarned);
        lbWinOrLose = Word(win ? "You Win" : "You Lose");
        winOrLoseColor = win ? Rgba8(255, 234, 0, 255) : Rgba8(200, 200, 200, 255);
        PersistenData::SetCoin(PersistenData::Coin() + currentCoinEarned);
        currentMultiplier = Rng().Range(4, 11);
        lbCoinVideo = fmt::format("+{}", currentCoinEarned * currentMultiplier);
        lbGetMulti = Format0(Word("Get x{0} coins"), fmt::format("{}", currentMultiplier));
    }
    x2CoinButtonShown = ads && ads->IsRewardedReady();
    rateDialogShown = false;
    ++tweenItemsRestarts;
}

void IngameUI::GetMoreCoinEndgame() {
    if (!ads) return;
    const int reward = currentCoinEarned * currentMultiplier;
    auto onCompleted = std::make_shared<CallbackList>();
    onCompleted->Add([this, reward] {
        PersistenData::SetCoin(PersistenData::Coin() + reward);
        Log("Hide!");
        x2CoinButtonShown = false;
    });
    ads->ShowRewarded(onCompleted, nullptr);
}

void IngameUI::Replay() {
    if (Game* g = game.Get()) {
        g->ResumeGame();
        g->StartNewGame();
    }
}

bool IngameUI::Back() {
    if (!shown_ || (panel_ != Panel::PreGame && panel_ != Panel::PostGame)) return false;
    ToMenu();
    return true;
}

void IngameUI::ToMenu() {
    Game* g = game.Get();
    if (!g) return;
    if (WatchVideoContinue* w = g->watchToContinue.Get()) w->HidePanel();
    g->ResumeGame();
    g->LoadMenu(false);
}

void IngameUI::RateNow() {
    if (!rateUrl.empty()) platform::OpenLink(rateUrl);
    Prefs::Current().SetInt("PlayerRate", 1);
}

void IngameUI::ShareGame() { Log("Game share"); }

}  // namespace lf
