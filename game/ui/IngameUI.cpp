// The in-game display and the results.
#include "game/ui/IngameUI.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/Weapon.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/flow/SpawnHelpers.h"
#include "game/progress/Coins.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/services/KivSO.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/DirectorView.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf {
namespace {
std::string Word(const std::string& key) { return LangMgr::Instance().getWord(key); }

// The word table's templates use "{0}" for their one argument; a template without it shows as is.
std::string Format0(const std::string& tmpl, const std::string& value) {
    std::string out = tmpl;
    // The search goes on after the inserted text, so a value that itself holds "{0}" is not
    // expanded again and the loop comes to an end.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}
}  // namespace

std::string IngameUI::SlotName(int slot) {
    return slot == 0 ? Word("You") : Format0(Word("Enemy {0}"), fmt::format("{}", slot + 1));
}

void IngameUI::Show() { shown_ = true; }
void IngameUI::Hide() {
    shown_ = false;
    // Also ends a countdown still running, so the rating prompt cannot open on a hidden display.
    StopRatePrompt();
}

void IngameUI::ShowPlayingInfo(int level) { lbCLevel = fmt::format("{}{}", Word("Level "), level + 1); }

void IngameUI::ShowProgress(float amount, float total) {
    // A total of zero gives an empty bar instead of a division by zero; 3 of 4 gives 0.75, and 5
    // of 4 stays at 1.
    levelProgressFill = total != 0.0f ? std::clamp(amount / total, 0.0f, 1.0f) : 0.0f;
}

void IngameUI::ShowPreGame() {
    StopRatePrompt();
    // Set before ShowSelectWeapon, which may start the level at once: set afterwards, it would
    // overwrite a panel chosen during that call.
    panel_ = Panel::PreGame;
    ShowSelectWeapon();
}

void IngameUI::ShowInplay() {
    panel_ = Panel::InPlay;
    freeWeaponOfferShown = false;  // whoever started the fight, the offer is over
    if (Game* g = game.Get()) g->ShowBlur(false);
}

void IngameUI::ShowPostGame(int level, bool win) {
    if (ads) ads->ShowInterstial();
    if (Game* g = game.Get()) g->ShowBlur(true);
    panel_ = Panel::PostGame;
    CharacterInformation* info = nullptr;
    if (Game* g = game.Get())
        if (Controller* c = g->playerController()) info = c->info.Get();
    ShowGameStats(info, level, win);
    // Ends a countdown left from earlier results before a new one may start, so two never run side
    // by side.
    StopRatePrompt();
    if (win && level >= kRateFromLevel && !RatePromptShownBefore() && scene().prefs().GetInt("PlayerRate", 0) == 0)
        ratePromptCoro_ = StartCoroutine(coroRatePrompt());
}

void IngameUI::ShowTime(const std::string& text, float duration) {
    lbTime = text;
    lbTimeDuration = duration;
    // The view compares this number, not the text, so the same caption shown twice in a row still
    // plays its animation again.
    ++lbTimeRestarts;
}

void IngameUI::ShowPowerUpCount() {
    const int counts[3] = {PersistenData::Of(*this).HealPowerUps(), PersistenData::Of(*this).ImmoPowerUps(), PersistenData::Of(*this).FreezePowerUps()};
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
    // The list and the offer are both settled before the choice: with neither there is nothing to
    // pick and the level starts at once, while an offer alone keeps the screen waiting.
    const bool listed = LoadOwnedWeaponList();
    ShowTryFreeWeapon();
    selectWeaponShown = listed;
    if (listed)
        ++selectWeaponTweenRestarts;
    else if (!freeWeaponOfferShown)
        StartPlayGame();
}

void IngameUI::ShowTryFreeWeapon() {
    // Raised before the early returns below, so a late answer to an earlier offer's video no
    // longer matches, even when no new offer follows.
    ++freeWeaponOffers_;
    freeWeaponOfferShown = false;
    freeWeaponVideoPending = false;
    showingFreeWeapon = nullptr;
    Game* g = game.Get();
    if (!g) return;
    // Cleared before the checks so that a weapon tried in the last level is not carried into this
    // one when no offer is made.
    g->FreePlayingWeaponID = -1;
    if (!ads || !ads->IsRewardedReady()) return;
    // Only a weapon the trial improves on: one not owned, or owned below the trial's level.
    std::vector<Weapon*> offers;
    // A weapon not owned has a level below 0 (see LoadOwnedWeaponList), so this one comparison
    // covers both cases.
    for (const Template<Weapon>& t : g->weaponPool())
        if (t.definition && PersistenData::Of(*this).GetWeaponLevel(spawn::WeaponId(*t.definition)) < Game::kFreeWeaponLevel)
            offers.push_back(t.definition);
    if (offers.empty()) return;
    showingFreeWeapon = offers[static_cast<size_t>(Rng().Range(0, static_cast<int>(offers.size())))];
    freeWeaponName = LangMgr::Instance().getWordOrKey(showingFreeWeapon->itemName);
    freeWeaponSprite = showingFreeWeapon->sprName;
    freeWeaponLevel = fmt::format("{}{}", Word("Level "), Game::kFreeWeaponLevel);
    freeWeaponOfferShown = true;
    ++freeWeaponTweenRestarts;
}

void IngameUI::TryFreeWeaponAndStart() {
    if (!freeWeaponOfferShown || freeWeaponVideoPending || !showingFreeWeapon || !ads) return;
    // Blocks a second press while the video is pending. It must be set before ShowRewarded,
    // because the completion callback drops an answer that finds it false, even one given within
    // that call.
    freeWeaponVideoPending = true;
    const int id = spawn::WeaponId(*showingFreeWeapon);
    const int offer = freeWeaponOffers_;
    const Ref<IngameUI> self = MakeRef(this);
    auto onCompleted = std::make_shared<CallbackList>();
    onCompleted->Add([self, id, offer] {
        IngameUI* ui = self.Get();
        // The answer counts only for the offer it was asked for, still on the pre-level screen.
        if (!ui || ui->freeWeaponOffers_ != offer || !ui->freeWeaponVideoPending || ui->panel_ != Panel::PreGame)
            return;
        ui->freeWeaponVideoPending = false;
        // The id goes to the director before the level starts; ShowTryFreeWeapon had set it to -1.
        if (Game* g = ui->game.Get()) g->FreePlayingWeaponID = id;
        ui->StartPlayGame();
    });
    auto onFailed = std::make_shared<CallbackList>();
    onFailed->Add([self, offer] {
        // A failed video leaves the offer up and lets the button be pressed again.
        if (IngameUI* ui = self.Get(); ui && ui->freeWeaponOffers_ == offer) ui->freeWeaponVideoPending = false;
    });
    ads->ShowRewarded(onCompleted, onFailed);
}

bool IngameUI::LoadOwnedWeaponList() {
    Game* g = game.Get();
    if (!g) return false;
    std::vector<int> owned;
    // Level 0 already counts as owned; a negative level does not.
    for (const Template<Weapon>& t : g->weaponPool())
        if (t.definition && PersistenData::Of(*this).GetWeaponLevel(spawn::WeaponId(*t.definition)) >= 0)
            owned.push_back(spawn::WeaponId(*t.definition));
    if (owned.empty()) return false;
    listing.clear();  // a list left from a pre-level screen that was never started
    listing.push_back(-1);
    listing.insert(listing.end(), owned.begin(), owned.end());
    return true;
}

void IngameUI::ClearList() { listing.clear(); }

void IngameUI::UseWeapon(int weaponID) { PersistenData::Of(*this).UseWeapon(weaponID); }

void IngameUI::ShowGameStats(CharacterInformation* info, int level, bool win) {
    Game* g = game.Get();
    // Without a director the results count as quick play. Other modes skip the whole block: no
    // rows are written and no coins are paid.
    if (!g || g->playingMode() == Game::GameplayMode::QUICK_PLAY) {
        const int kills = info ? info->kills : 0;
        const int headShots = info ? info->headShots : 0;
        const float damage = info ? info->damage : 0.0f;
        const float m = win ? 1.0f : 0.5f;
        // Past the float range (level 8,900 and up) the growth is the largest float, and each row
        // rounds to at most the largest int: high levels pay the most a row can hold, never less.
        const float growth = FloatPow(1.01f, level);
        // Example for level 0, where growth is 1, with 3 kills, 200 damage and 4 headshots: a win
        // gives 25 + 300 + 100 + 80 = 505 coins, a loss 0 + 150 + 50 + 40 = 240. The 1LL widens
        // the sum before the multiplication, so a high level cannot overflow int ahead of
        // ClampCoins.
        const int levelCoins = win ? ClampCoins((level + 1LL) * 25) : 0;
        const int killCoins = RoundHalfEven(m * ((static_cast<float>(kills) * 100.0f) * growth));
        const int damageCoins = RoundHalfEven(m * ((damage * 0.5f) * growth));
        const int headshotCoins = RoundHalfEven(m * (growth * (static_cast<float>(headShots) * 20.0f)));

        lbMissionLevel = Format0(Word("Level {0} completed"), fmt::format("{}", level + 1));
        levelRowColor = win ? Color(1.0f) : Color(1.0f, 1.0f, 1.0f, 0.5f);
        levelRowShown = win;  // a lost level was not completed: the row would only say so for 0
        lbLevelCoin = fmt::format("{}", levelCoins);
        lbMissionKill = Format0(Word("Last hit {0} enemies"), fmt::format("{}", kills));
        lbKillCoin = fmt::format("{}", killCoins);
        lbMissionDamage = Format0(Word("Deal {0} damage"), fmt::format("{}", RoundHalfEven(damage)));
        lbDamageCoin = fmt::format("{}", damageCoins);
        lbMissionHeadshot = Format0(Word("Perform {0} headshots"), fmt::format("{}", headShots));
        lbHeadShotCoin = fmt::format("{}", headshotCoins);

        currentCoinEarned = AddCoins(AddCoins(levelCoins, killCoins), AddCoins(damageCoins, headshotCoins));
        lbTotalCoin = fmt::format("+{}", currentCoinEarned);
        lbWinOrLose = Word(win ? "You Win" : "You Lose");
        winOrLoseColor = win ? Rgba8(255, 234, 0, 255) : Rgba8(200, 200, 200, 255);
        // Paid here, before any video is watched, so each call pays: call it once for each
        // finished level.
        PersistenData::Of(*this).AddCoin(currentCoinEarned);
        currentMultiplier = Rng().Range(4, 11);
        lbCoinVideo = fmt::format("+{}", MultiplyCoins(currentCoinEarned, currentMultiplier));
        lbGetMulti = Format0(Word("Get x{0} coins"), fmt::format("{}", currentMultiplier));
    }
    // Multiplying nothing is no offer.
    x2CoinButtonShown = currentCoinEarned > 0 && ads && ads->IsRewardedReady();
    rateDialogShown = false;
    ++tweenItemsRestarts;
}

void IngameUI::GetMoreCoinEndgame() {
    if (!ads) return;
    // Comes on top of the coins ShowGameStats has already paid: 505 earned with a multiplier of 4
    // adds 2020 more, 2525 in all. Worked out before the video so that later results cannot change
    // it.
    const int reward = MultiplyCoins(currentCoinEarned, currentMultiplier);
    auto onCompleted = std::make_shared<CallbackList>();
    onCompleted->Add([this, reward] {
        PersistenData::Of(*this).AddCoin(reward);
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
    // The revive panel belongs to the director's view, not to this display, so it has to be closed
    // separately or it could stay up over the menu.
    if (DirectorView* view = DirectorView::Of(*g))
        if (WatchVideoContinue* w = view->revive.Get()) w->HidePanel();
    g->ResumeGame();
    g->LoadMenu(false);
}

void IngameUI::RateTheGame(Scene& scene) {
    if (KivSO* so = scene.FindObjectOfType<KivSO>()) so->Rate();
    scene.prefs().SetInt("PlayerRate", 1);
}

void IngameUI::RateNow() {
    RateTheGame(scene());
    CloseRateDialog();
}

void IngameUI::CloseRateDialog() { rateDialogShown = false; }

bool IngameUI::RatePromptShownBefore() const { return scene().prefs().GetInt("RatePromptShown", 0) != 0; }

void IngameUI::StopRatePrompt() {
    // Covers both stages, the wait and the open dialog; a new panel or a hidden display needs
    // neither.
    StopCoroutine(ratePromptCoro_);
    rateDialogShown = false;
}

Routine IngameUI::coroRatePrompt() {
    co_await WaitRealSeconds{kRatePromptDelay};
    // Only over the results it was meant for, and still only once.
    if (panel_ != Panel::PostGame || !shown_ || RatePromptShownBefore()) co_return;
    // Stored when the dialog opens, not when the wait begins, so a player who leaves the results
    // within the delay has not used up the one prompt.
    scene().prefs().SetInt("RatePromptShown", 1);
    rateDialogShown = true;
}

void IngameUI::ShareGame() { Log("Game share"); }

}  // namespace lf
