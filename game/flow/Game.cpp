// The director: menu, level set-up, countdown, deaths, rounds, revive offer, end of level.
#include "game/flow/Game.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PositionTween.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/BackgroundPicture.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterReseat.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStep.h"
#include "game/character/Footing.h"
#include "game/character/ShowDamage.h"
#include "game/control/AIController.h"
#include "game/control/Controller.h"
#include "game/control/SeatControls.h"
#include "game/flow/Map.h"
#include "game/flow/SpawnHelpers.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/PersistenData.h"
#include "game/progress/Storage.h"
#include "game/services/RewardedVideo.h"

namespace lf {

const std::array<const char*, 8> Game::kTaunts{"Good!",    "You got'em",   "Get rekt",    "Next! Please",
                                               "Too Easy", "I want more!", "Look at me!", "Master of stickman"};

namespace {
constexpr int kMenuBackground = 5;
constexpr float kCountdownStep = 0.75f;
constexpr float kEndWait = 2.5f;
constexpr float kRespawnOfferDelay = 0.5f;
constexpr double kSlowMotionSeconds = 1.0;  // real time
constexpr float kSlideInWait = 0.8f;
constexpr float kSlideInSeconds = 0.7f;
constexpr float kBoxRainChance = 15.0f;  // percent
constexpr float kBoxRainFirstDelay = 5.0f;
constexpr float kBoxRainInterval = 1.5f;
// Ready-made instances per round: two of every weapon (both drop points may draw the same one),
// and the boxes of a rain that lasts as long as the longest rounds run (one per interval for
// 144 s; 48 s ran out in long rounds, and each box made in the fight is built in a fight step).
constexpr size_t kWeaponsReady = 4;
constexpr size_t kBoxesReady = 96;
const glm::vec3 kArenaSlideStart{0.0f, 0.0f, -100.0f};
}  // namespace

Game::Game() : quickplay_(std::make_unique<QuickplayRules>(*this)), rules_(quickplay_.get()) {
    // Lists that grow during a fight get their room now.
    weaponCreated_.reserve(64);
    previousSpawn.reserve(8);
    createdBox_.reserve(2 * kBoxesReady);
}
Game::~Game() = default;

Controller* Game::playerController() const { return playerController_.Get(); }
void Game::SetPlayerController(Controller* c) { playerController_ = MakeRef(c); }
void Game::SetMapBackground(BackgroundPicture* picture) { mapBackground_ = MakeRef(picture); }
DailyMissionController* Game::dailyMission() const { return dailyMission_.Get(); }
Map* Game::playingMap() const { return playingMap_.Get(); }
void Game::SetDailyMission(DailyMissionController* missions) { dailyMission_ = MakeRef(missions); }
ShowDamage* Game::damageDisplay() const { return damageDisplay_.Get(); }
void Game::SetDamageDisplay(ShowDamage* display) { damageDisplay_ = MakeRef(display); }

CharacterInformation* Game::player() const { return players_[0].Get(); }

bool Game::IsPlayer(const CharacterInformation* info) const { return info && info == player(); }

int Game::SeatOf(const CharacterInformation* info) const {
    if (!info) return -1;
    for (size_t i = 0; i < players_.size(); ++i)
        if (players_[i].Get() == info) return static_cast<int>(i);
    return -1;
}

int Game::AlivePlayers() const {
    int alive = 0;
    for (const auto& p : players_)
        if (CharacterInformation* info = p.Get(); info && info->isAlive) ++alive;
    return alive;
}

std::vector<Controller*> Game::Controls() const {
    std::vector<Controller*> all;
    if (versus_) {
        for (const Ref<SeatControls>& s : seatControls_)
            if (SeatControls* seat = s.Get())
                if (Controller* c = seat->controller.Get()) all.push_back(c);
    } else if (Controller* c = playerController_.Get()) {
        all.push_back(c);
    }
    return all;
}

void Game::Enter(FlowState next) { state_ = next; }

void Game::EnterRoundStep(FlowState next) {
    if (state_ == FlowState::ReviveOffer)
        offerReturn_ = next;
    else if (inGameplay() && state_ != FlowState::End)
        state_ = next;
}

void Game::Awake() {
    instance = this;
    std::vector<Map*> pool;
    for (const Template<Map>& t : mapTemplates_) pool.push_back(t.definition);
    gameSession = std::make_unique<QuickplayMode>(scene().prefs(), pool);
    progressSubscription_ =
        gameSession->OnLevelPointChange.Add([this](float current, float target) { ShowLevelProgress(current, target); });
    for (auto& p : players_) p.Reset();
    weaponCreated_.clear();
    previousSpawn.clear();
    createdBox_.clear();
}

void Game::Start() {
    // The frame rate target (60) belongs to the window's loop; headless runs step at will.
    scene().prefs().SetInt("Outfit0", 0);
    LoadMenu(true);
}

void Game::Update() {
    if (devKeyH) {
        devKeyH = false;
        for (size_t i = 1; i < players_.size(); ++i)
            if (CharacterInformation* enemy = players_[i].Get())
                if (CharacterHealth* h = enemy->health()) h->TakeDamage(1000.0f, player(), false);
    }
    if (devKeyO) {
        devKeyO = false;
        if (CharacterInformation* p = player(); p && !weaponPool_.empty())
            SpawnWeapon(Rng().Range(0, static_cast<int>(weaponPool_.size())), p, p->HoldPoint(), true,
                        kFreeWeaponLevel);
    }
}

void Game::OnDestroy() {
    if (gameSession) gameSession->OnLevelPointChange.Remove(progressSubscription_);
    for (size_t i = 0; i < players_.size(); ++i)
        if (CharacterInformation* info = players_[i].Get()) {
            if (CharacterHealth* h = info->health()) h->OnStickmanHit.Remove(hitSubscriptions_[i]);
            if (info->director == this) info->director = nullptr;
        }
    hitSubscriptions_ = {};
    if (instance == this) instance = nullptr;
}

// ---- menu and level set-up ----

void Game::StopDirectorRoutines() {
    StopAllCoroutines();
    countCoro = endgameCoro = nextGameCoro = spawnWeaponCoro = SpawnExplodingBoxCoro = RoutineHandle();
    // Leaving a level (to the menu or a fresh level) may happen while paused, or cut the slow
    // motion between rounds short: the menu and every later level run at the normal pace.
    paused_ = false;
    if (paceScale_ != 1.0f)
        SetPace(1.0f, kNormalFixedStep);
    else
        time().timeScale = 1.0f;
}

void Game::SetPace(float scale, float fixedStep) {
    paceScale_ = scale;
    time().fixedDeltaTime = fixedStep;
    time().timeScale = paused_ ? 0.0f : paceScale_;
}

void Game::LoadMenu(bool start) {
    if (BackgroundPicture* bg = mapBackground_.Get()) bg->id = kMenuBackground;
    Enter(FlowState::Menu);
    StopDirectorRoutines();
    ClearOlds();
    EndVersus();
    // A level left half way keeps what it fed the missions; the log is folded into the file.
    scene().prefs().Checkpoint();
    OnMenuShown.Invoke(start);
    Invoke(
        [this] {
            if (DailyMissionController* m = dailyMission_.Get()) m->CheckMissions();
        },
        0.1f);
    ShowMenuButtons(start);
}

void Game::ShowMenuButtons(bool start) { OnMenuButtons.Invoke(start); }

void Game::ShowBlur(bool show) { OnBlur.Invoke(show); }

void Game::LoadGameplay(GameplayMode mode, int levelID) {
    if (mode == GameplayMode::VERSUS) {
        StartVersus(lastVersus_);
        return;
    }
    if (versus_) {
        ClearOlds();
        EndVersus();
    }
    levelID_ = levelID;
    playingMode_ = mode;
    OnGameplayLoaded.Invoke(mode);
    StartNewGame();
}

void Game::RebuildBackpack() {
    if (OnBackpack.Empty()) return;
    std::vector<int> owned;
    for (const Template<Weapon>& t : weaponPool_)
        if (t.definition && PersistenData::Of(*this).GetWeaponLevel(spawn::WeaponId(*t.definition)) >= 0)
            owned.push_back(spawn::WeaponId(*t.definition));
    OnBackpack.Invoke(owned);
}

void Game::StartNewGame() {
    // A versus match started again (the pause card's restart) is a rematch: same setup, score 0.
    if (versus_)
        Rematch();
    else
        SetUpLevel();
}

void Game::SetUpLevel() {
    const bool extras = rules_->PaysOut();
    isWinQuickPlay_ = false;
    Enter(FlowState::PreGame);
    if (extras) RebuildBackpack();
    // The single player's controls are on in quick play only; a versus match's seats have their own.
    if (Controller* c = playerController_.Get()) c->gameObject()->SetActive(!versus_);
    ClearOlds();
    StopDirectorRoutines();
    StockUp();
    OnLevelStarted.Invoke();
    if (extras) OnPreGame.Invoke();
    SpawnPlayers();
    gameSession->ResetSessionData();
    CreateSession();
    if (Map* map = playingMap_.Get())
        for (size_t i = 0; i < players_.size(); ++i)
            if (CharacterInformation* info = players_[i].Get())
                spawn::TweenTransform(*info).SetPosition(map->spawnPosition[rules_->SpawnPointOf(i)]);
    if (extras) OnPowerUpsChanged.Invoke();
    spawnWeaponCoro = StartCoroutine(coroSpawnWeapon(reDropTime));
    OnReviveClosed.Invoke();
    if (!extras) return;
    ShowLevelProgress(0.0f, 100.0f);
    OnPlayingLevel.Invoke(QuickplayMode::Level(scene().prefs()));
}

void Game::StartVersus(const VersusSetup& setup) {
    if (!setup.Playable()) {
        Log("versus: a match needs at least two fighting seats");
        return;
    }
    lastVersus_ = setup;
    // A match left half way (a rematch from the pause card) is cleared before the new rules come.
    StopDirectorRoutines();
    ClearOlds();
    versus_ = std::make_unique<VersusRules>(*this, setup);
    rules_ = versus_.get();
    gameSession->savesLastGroup = false;
    levelID_ = -1;
    playingMode_ = GameplayMode::VERSUS;
    OnGameplayLoaded.Invoke(playingMode_);
    SetUpLevel();
    OnVersusStarted.Invoke(versus_->setup());
    TouchToStartGame();
}

void Game::Rematch() {
    if (!versus_) return;
    const VersusSetup again = versus_->setup();  // the match's rules, and their copy, go now
    StartVersus(again);
}

void Game::BackToLobby() {
    LoadMenu(false);
    OnVersusLobby.Invoke();
}

const VersusSetup* Game::versusSetup() const { return versus_ ? &versus_->setup() : nullptr; }
const VersusResults* Game::versusResults() const { return versus_ ? &versus_->results() : nullptr; }

void Game::EndVersus() {
    DestroySeatControls();
    if (!versus_) return;
    rules_ = quickplay_.get();
    versus_.reset();
    if (gameSession) gameSession->savesLastGroup = true;
    playingMode_ = GameplayMode::QUICK_PLAY;
}

void Game::MakeSeatControls() {
    DestroySeatControls();
    if (!versus_) return;
    const VersusSetup& setup = versus_->setup();
    for (size_t i = 0; i < setup.seats.size(); ++i) {
        const VersusSeat& seat = setup.seats[i];
        CharacterInformation* info = players_[i].Get();
        if (seat.kind != VersusSeat::Kind::Human || !info) continue;
        SeatControls* controls = AddSeatControls(scene(), static_cast<int>(i), seat.source);
        if (!controls) continue;
        if (Controller* c = controls->controller.Get()) c->SetControl(info);
        controls->onPadTaken = [this](const SeatControls& s) {
            if (versus_) versus_->SetSeatSource(s.seat, s.source());
        };
        seatControls_.push_back(MakeRef(controls));
    }
}

void Game::DestroySeatControls() {
    for (Ref<SeatControls>& s : seatControls_)
        if (SeatControls* seat = s.Get()) scene().Destroy(seat->gameObject());
    seatControls_.clear();
}

void Game::TouchToStartGame() {
    OnStartTouched.Invoke();
    EnterRoundStep(FlowState::Countdown);
    countCoro.Stop();
    countCoro = StartCoroutine(coroCount(kCountdownStep));
}

void Game::ShowCaption(std::string_view key, float duration, bool translate) {
    OnCaption.Invoke(key, duration, translate);
}

Routine Game::coroCount(float waitTime) {
    // The digits are shown as they are; every other caption is a key of the word table.
    ShowCaption("3", 0.5f, false);
    co_await WaitSeconds(waitTime);
    ShowCaption("2", 0.5f, false);
    co_await WaitSeconds(waitTime);
    ShowCaption("1", 0.5f, false);
    co_await WaitSeconds(waitTime);
    ShowCaption("Fight!", 0.5f);
    co_await WaitSeconds(0.5);
    AfterCount();
    ShowCaption("", 0.5f, false);
}

void Game::AfterCount() {
    DeFreezeAll();
    CharacterInformation* me = rules_->PaysOut() ? player() : nullptr;
    if (me && me->waves == 0) {
        if (FreePlayingWeaponID != -1) {
            SpawnWeapon(FreePlayingWeaponID, me, me->HoldPoint(), true, kFreeWeaponLevel);
            FreePlayingWeaponID = -1;
        } else if (const int using_ = PersistenData::Of(*this).UsingWeapon(); using_ != -1) {
            SpawnWeapon(using_, me, me->HoldPoint(), true, PersistenData::Of(*this).GetWeaponLevel(using_));
        }
    }
    for (Controller* c : Controls()) c->ShowController();
    SetOpponentBrains(true);
    EnterRoundStep(FlowState::Fight);
    rules_->RoundStarted();
    sinceSpawnWeapon = 0.0f;
    if (static_cast<float>(Rng().Range(0, 100)) < kBoxRainChance) {
        sinceSpawnBox = kBoxRainFirstDelay;
        SpawnExplodingBoxCoro.Stop();
        SpawnExplodingBoxCoro = StartCoroutine(coroSpawnExplodingBox(kBoxRainInterval));
        OnBoxRainStarted.Invoke();
    }
    OnCountdownFinished.Invoke();
}

// ---- deaths, rounds, revive, end ----

void Game::AddMissionProgress(const CharacterInformation& who, MissionType type, float amount) {
    if (!rules_->PaysOut() || !IsPlayer(&who)) return;
    if (DailyMissionController* m = dailyMission_.Get()) m->AddMissionProgress(type, amount);
}

void Game::OnStickmanHit(const HitReport& report) {
    if (CharacterInformation* attacker = report.hit.attacker.Get(); attacker && report.landed) {
        AddMissionProgress(*attacker, MissionType::DealDamage, report.hit.totalDamage);
        if (report.hit.isHeadShot) AddMissionProgress(*attacker, MissionType::Headshot, 1.0f);
    }
    if (report.died) OnStickmanDie(report.victim, report.killer);
}

void Game::OnStickmanDie(CharacterInformation* caller, CharacterInformation* attacker) {
    // Deaths during the end sequence, and after it while the results are up (the stickmen go on
    // fighting behind the screen), decide nothing.
    if (callingEndGame() || !inGameplay()) return;
    if (rules_->PaysOut() && attacker && attacker != caller && IsPlayer(attacker))
        if (DailyMissionController* m = dailyMission_.Get()) m->AddMissionProgress(MissionType::Kill, 1.0f);
    switch (rules_->JudgeDeath(SeatOf(caller), SeatOf(attacker))) {
        case MatchRules::AfterDeath::Nothing:
            return;
        case MatchRules::AfterDeath::OfferRevive:
            Invoke([this] { ShowCallRespawn(); }, kRespawnOfferDelay);
            return;
        case MatchRules::AfterDeath::RoundOver:
            if (versus_) OnVersusRoundWon.Invoke(versus_->roundWinner(), versus_->RoundWins());
            CloseRound();
            return;
    }
}

void Game::CloseRound() {
    if (rules_->MatchOver()) {
        isWinQuickPlay_ = true;
        EndGame();
    } else {
        nextGameCoro.Stop();
        nextGameCoro = StartCoroutine(coroNextWave());
    }
}

Routine Game::coroNextWave() {
    SpawnExplodingBoxCoro.Stop();
    DestroyBoxes();
    // A versus round's outcome is the score's to show (OnVersusRoundWon), not a taunt's.
    if (!versus_) ShowCaption(kTaunts[static_cast<size_t>(Rng().Range(0, static_cast<int>(kTaunts.size())))], 0.5f);
    Enter(FlowState::RoundChange);
    SetPace(kSlowTimeScale, kSlowFixedStep);
    if (CharacterInformation* me = player()) ++me->waves;
    OnRoundChange.Invoke();

    // 1 s of real time; a pause holds the slow motion (and the old arena) until the player resumes.
    for (double left = kSlowMotionSeconds; left > 1e-6;) {
        co_await NextFrame{};
        if (!paused_) left -= time().unscaledDeltaTime;
    }

    SetPace(1.0f, kNormalFixedStep);
    DestroyProjectiles();
    for (auto& p : players_)
        if (CharacterInformation* info = p.Get()) {
            spawn::DropWeapon(*info);
            info->Freeze(false);
            // Whole and at rest, however the round left it (a limb caught in the arena, a corpse
            // in a heap), so it slides in and stands at its spawn point in one piece.
            if (CharacterReseat* reseat = info->GetComponent<CharacterReseat>()) {
                const CharacterRotation* turn = info->GetComponent<CharacterRotation>();
                const glm::vec3 hip = info->HipPosition();
                reseat->StandAt(glm::vec3(0.0f, hip.y, hip.z), turn && turn->lookingRight ? -1.0f : 1.0f);
            }
        }
    for (auto& w : weaponCreated_) spawn::DestroyWeapon(scene(), spawn::Resolve(w));
    weaponCreated_.clear();
    previousSpawn.clear();
    StockUp();
    ShowCaption("", 0.5f, false);

    gameSession->NextMap();
    CreateSession();

    if (Map* map = playingMap_.Get()) {
        map->PrepareToTween();
        if (PositionTween* slide = map->tweener.Get()) {
            slide->from = kArenaSlideStart;
            slide->to = glm::vec3(0.0f);
            slide->duration = kSlideInSeconds;
            slide->ResetToBeginning();
            slide->PlayForward();
        }
        for (size_t i = 0; i < players_.size(); ++i)
            if (CharacterInformation* info = players_[i].Get())
                spawn::SlideTo(*info, map->spawnPosition[rules_->SpawnPointOf(i)], kSlideInSeconds);
    }

    co_await WaitSeconds(kSlideInWait);

    if (Map* map = playingMap_.Get()) map->DoneTween();
    RebuildBackpack();
    EnterRoundStep(FlowState::Countdown);
    countCoro.Stop();
    countCoro = StartCoroutine(coroCount(kCountdownStep));
}

void Game::ShowCallRespawn() {
    CharacterInformation* me = player();
    // A round change that began before the offer came due respawns the player with the new
    // round; the offer (and a later decline ending the level) would then be about a death the
    // new round has already undone.
    if (callingEndGame() || !inGameplay() || state_ == FlowState::RoundChange || (me && me->isAlive)) return;
    if (!rules_->OffersRevive() || !rewardedVideo_ || !rewardedVideo_->IsRewardedReady() || alreadyShowRespawn_) {
        EndGame();
        return;
    }
    alreadyShowRespawn_ = true;
    offerReturn_ = state_;
    Enter(FlowState::ReviveOffer);
    FreezeAll(true);
    if (Controller* c = playerController_.Get()) {
        c->canControl = false;
        c->holdAttack = false;
    }
    auto onDone = std::make_shared<CallbackList>();
    onDone->Add([this] {
        if (state_ == FlowState::ReviveOffer) Enter(offerReturn_);  // back to the round
        if (Controller* c = playerController_.Get()) c->Revive();
        StandUpIfNoFooting(0);
        OnReviveClosed.Invoke();
        DeFreezeAll();
        OnRevived.Invoke();
        // The last opponents may have died while the player was down (those deaths decide
        // nothing then): with nobody left to fight, the round is over now, or it never would be.
        if (AlivePlayers() <= 1 && inGameplay() && !callingEndGame()) CloseRound();
    });
    auto onFail = std::make_shared<CallbackList>();
    onFail->Add([this] {
        EndGame();
        OnReviveClosed.Invoke();
    });
    if (!OnReviveOffer.Empty()) {
        OnReviveOffer.Invoke(onDone, onFail);
        OnReviveOffered.Invoke();
    } else {
        onFail->Invoke();
    }
}

void Game::EndGame() {
    DeFreezeAll();
    if (versus_) {
        // The winner and the score are the results card's to show.
    } else if (isWinQuickPlay_) {
        if (DailyMissionController* m = dailyMission_.Get()) m->AddMissionProgress(MissionType::Win, 1.0f);
        ShowCaption("Level Competed!", 2.0f);
    } else {
        ShowCaption("Level Failed!", 1.5f);
    }
    for (size_t i = 0; i < players_.size(); ++i)
        if (CharacterInformation* info = players_[i].Get(); info && !rules_->ComputerSeat(static_cast<int>(i)))
            if (CharacterStep* s = info->GetComponentInChildren<CharacterStep>()) s->StopRunAnimation();
    endgameCoro.Stop();
    endgameCoro = StartCoroutine(coroEndgame());
    OnLevelEnded.Invoke(isWinQuickPlay_);
}

Routine Game::coroEndgame() {
    // Outside a level (a late decline) the end sequence still hands over to the results.
    if (inGameplay()) Enter(FlowState::End);
    SpawnExplodingBoxCoro.Stop();
    spawnWeaponCoro.Stop();
    DestroyProjectiles();
    for (Controller* c : Controls()) c->gameObject()->SetActive(false);

    co_await WaitSeconds(kEndWait);

    ShowCaption("", 0.5f, false);
    if (versus_) {
        // The seats' controls go with the match: what finds seats in the scene finds none now.
        DestroySeatControls();
        Enter(FlowState::Results);
        OnVersusResults.Invoke(versus_->results());
        co_return;
    }
    const int level = QuickplayMode::Level(scene().prefs());
    {
        // The level's coins, its number and what play fed the missions are saved as one.
        Prefs::Batch together(scene().prefs());
        OnResultsDue.Invoke(level, isWinQuickPlay_);
        if (isWinQuickPlay_) QuickplayMode::SetLevel(scene().prefs(), level + 1);
    }
    Enter(FlowState::Results);
    OnResultsShown.Invoke(level, isWinQuickPlay_);
}

void Game::PauseGame() {
    paused_ = true;
    time().timeScale = 0.0f;
    for (Controller* c : Controls()) c->HideController(true);
}

void Game::ResumeGame() {
    paused_ = false;
    time().timeScale = paceScale_;  // inside the slow motion between rounds: back to it
    for (Controller* c : Controls()) c->ShowController();
}

void Game::ShowLevelProgress(float current, float target) { OnLevelProgress.Invoke(current, target); }

void Game::PowerUpUsed(const CharacterInformation& who, int kind) { OnPowerUpUsed.Invoke(&who, kind); }

void Game::FreezeAll(bool enableCollider) {
    for (auto& p : players_)
        if (CharacterInformation* info = p.Get()) info->Freeze(enableCollider);
}

void Game::DeFreezeAll() {
    for (auto& p : players_)
        if (CharacterInformation* info = p.Get()) info->DeFreeze();
}

void Game::DestroyProjectiles() { spawn::DestroyProjectiles(scene()); }

void Game::DestroyBoxes() {
    for (auto& box : createdBox_)
        if (GameObject* o = box.Get()) scene().Destroy(o);
    createdBox_.clear();
}

void Game::ClearOlds() {
    DestroySeatControls();
    for (auto& p : players_) {
        if (CharacterInformation* info = p.Get()) scene().Destroy(info->gameObject());
        p.Reset();
    }
    hitSubscriptions_ = {};
    for (auto& w : weaponCreated_) spawn::DestroyWeapon(scene(), spawn::Resolve(w));
    weaponCreated_.clear();
    previousSpawn.clear();
    DestroyBoxes();
    if (Map* map = playingMap_.Get()) scene().Destroy(map->gameObject());
    playingMap_.Reset();
}

// ---- spawning ----

void Game::StockUp() {
    spawn::FillWeaponStock(scene(), weaponPool_, weaponStock, kWeaponsReady);
    boxStock.Fill(scene(), explodingBox_, kBoxesReady);
    // The power-up stocks are saved when one is used in the fight: store their values now, so a
    // first use only changes a stored value (an unchanged write costs nothing).
    if (!rules_->PaysOut()) return;
    PersistenData::Of(*this).SetHealPowerUps(PersistenData::Of(*this).HealPowerUps());
    PersistenData::Of(*this).SetImmoPowerUps(PersistenData::Of(*this).ImmoPowerUps());
    PersistenData::Of(*this).SetFreezePowerUps(PersistenData::Of(*this).FreezePowerUps());
}

void Game::SpawnPlayers() {
    std::vector<CharacterInformation*> all;
    for (size_t i = 0; i < players_.size(); ++i) {
        const int seat = static_cast<int>(i);
        if (!rules_->SeatFights(seat)) {
            players_[i].Reset();
            continue;
        }
        CharacterInformation* info = playerTemplate_.Instantiate(scene());
        players_[i] = MakeRef(info);
        if (versus_ && !info) continue;
        all.push_back(info);
        if (!info) continue;
        LinkStickman(i, *info);
        info->gameObject()->name = versus_ ? fmt::format("P{}", i + 1)
                                           : (i == 0 ? std::string("You") : fmt::format("Enemy {}", i + 1));
        info->SetColor(playerColors_[i]);
        OnSeatFilled.Invoke(seat, playerColors_[i]);
        SetCharacterLayer(info->gameObject(), kSlotLayers[i]);
    }
    if (versus_)
        MakeSeatControls();
    else if (Controller* c = playerController_.Get())
        c->SetControl(player());
    const Difficulty difficulty =
        versus_ ? versus_->setup().difficulty : DifficultyFromIndex(PersistenData::Of(*this).Difficulty());
    for (size_t i = 0; i < players_.size(); ++i) {
        CharacterInformation* info = players_[i].Get();
        if (!info) continue;
        CharacterHealth* h = info->health();
        if (h) {
            if (versus_)
                h->SetHealthBar(0.75f, playerColors_[i]);  // every seat alike, in its colour
            else if (i == 0)
                h->SetHealthBar(1.0f, Rgba8(34, 214, 31, 255));
            else
                h->SetHealthBar(0.75f, Rgba8(218, 55, 53, 255));
        }
        if (AIController* ai = info->GetComponent<AIController>()) {
            ai->SetEnabled(false);  // the opponents' brains come on when the fight starts
            ai->RegisterEnemies(all);
            ai->SetDifficulty(difficulty);
        }
        // The single player takes three quarters of the damage; versus seats take it whole.
        if (i == 0 && h && !versus_) h->damageReduceMultiplier = 0.75f;
        if (Storage* store = Storage::instance(); store && !store->outfits.empty()) {
            const int n = static_cast<int>(store->outfits.size());
            int outfit = versus_ ? versus_->setup().seats[i].outfit
                                 : (i == 0 ? PersistenData::Of(*this).UsingOutfit() : Rng().Range(0, n));
            if (outfit < 0 || outfit >= n) outfit = 0;  // a stored id the catalogue lacks wears the default
            info->SetOutFit(store->outfits[static_cast<size_t>(outfit)]);
        }
    }
    OnPlayersSpawned.Invoke();
}

void Game::LinkStickman(size_t slot, CharacterInformation& info) {
    players_[slot] = MakeRef(&info);
    info.director = this;
    CharacterHealth* h = info.health();
    if (!h) return;
    // The numbers draw from the game's random source: they come before a death's judging, which
    // may start a round change that draws too.
    if (ShowDamage* display = damageDisplay_.Get())
        h->OnStickmanHit.Add([display = MakeRef(display)](const HitReport& r) {
            if (ShowDamage* d = display.Get()) d->OnStickmanHit(r);
        });
    hitSubscriptions_[slot] = h->OnStickmanHit.Add([this](const HitReport& r) { OnStickmanHit(r); });
}

void Game::CreateSession() {
    SetPlayersHealth();
    for (size_t i = 0; i < players_.size(); ++i)
        if (CharacterInformation* info = rules_->ComputerSeat(static_cast<int>(i)) ? players_[i].Get() : nullptr)
            if (AIController* ai = info->GetComponent<AIController>()) {
                ai->ResetDelay();
                ai->ResetTarget();
            }
    // Nothing of the fight runs before it starts: the brains rest through the weapon choice and
    // the countdown, so their start delay counts from the end of the countdown.
    SetOpponentBrains(false);
    for (Controller* c : Controls()) {
        c->canControl = false;
        c->holdAttack = false;
    }
    SpawnMap();
    alreadyShowRespawn_ = false;
}

void Game::StandUpIfNoFooting(size_t slot) {
    CharacterInformation* info = players_[slot].Get();
    const Map* map = playingMap_.Get();
    CharacterReseat* reseat = info ? info->GetComponent<CharacterReseat>() : nullptr;
    if (!reseat || !map || footing::FootingBeside(*info, 0.0f)) return;
    // Revived where it lies, over a drop, a kill wall or a hazard, it would only die again.
    const glm::vec3 spawnAt = map->spawnPosition[rules_->SpawnPointOf(slot)];
    reseat->StandAt(reseat->ClearStandNear(spawnAt, 1.0f, false).value_or(spawnAt), spawnAt.z <= 0.0f ? 1.0f : -1.0f);
}

void Game::SetOpponentBrains(bool on) {
    for (size_t i = 0; i < players_.size(); ++i)
        if (CharacterInformation* info = rules_->ComputerSeat(static_cast<int>(i)) ? players_[i].Get() : nullptr)
            if (AIController* ai = info->GetComponent<AIController>()) ai->SetEnabled(on && AllowComputer_);
}

void Game::SetPlayersHealth() {
    for (size_t i = 0; i < players_.size(); ++i) {
        CharacterInformation* info = players_[i].Get();
        CharacterHealth* h = info ? info->health() : nullptr;
        if (!h) continue;
        // Versus seats all start from the player's base health, each with its outfit's bonus.
        if (i == 0 || versus_)
            h->Respawn(gameSession->GetPlayerBaseHealth() *
                       (1.0f + static_cast<float>(info->activeOutfit.hpModifier) / 100.0f));
        else
            h->Respawn(gameSession->GetLevelEnemyHealth());
    }
}

void Game::SpawnMap() {
    if (Map* old = playingMap_.Get()) scene().Destroy(old->gameObject());
    playingMap_.Reset();
    for (const Template<Map>& t : mapTemplates_) {
        if (!t.definition || t.definition->id != gameSession->currentMapID) continue;
        Map* map = t.Instantiate(scene());
        playingMap_ = MakeRef(map);
        if (map)
            if (BackgroundPicture* bg = mapBackground_.Get()) bg->id = map->backgroundID;
        return;
    }
}

Weapon* Game::SpawnWeapon(int weaponID, CharacterInformation* holder, const glm::vec3& position, bool forcePick,
                          int level) {
    Weapon* weapon = spawn::MakeWeapon(scene(), weaponPool_, weaponID, position, level, &weaponStock);
    if (!weapon) return nullptr;
    if (holder)
        spawn::PickUp(*holder, *weapon, forcePick);
    else
        spawn::Tumble(*weapon);
    weaponCreated_.push_back(spawn::RefTo(weapon));
    OnWeaponSpawned.Invoke(weapon, holder);
    return weapon;
}

void Game::SetCharacterLayer(GameObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (Transform* child : object->transform().children()) SetCharacterLayer(child->gameObject(), layer);
}

Routine Game::coroSpawnWeapon(float delayTime) {
    while (true) {
        if (sinceSpawnWeapon <= 0.0f && allowSpawn()) {
            sinceSpawnWeapon = delayTime;
            for (auto& w : previousSpawn) {
                Weapon* weapon = spawn::Resolve(w);
                if (!weapon || spawn::HasOwner(*weapon)) continue;
                std::erase_if(weaponCreated_, [weapon](const Ref<Weapon>& r) { return spawn::Resolve(r) == weapon; });
                spawn::DestroyWeapon(scene(), weapon);
            }
            previousSpawn.clear();
            for (const glm::vec3& point : weaponSpawns_) {
                const int id = Rng().Range(0, static_cast<int>(weaponPool_.size()));
                if (Weapon* w = SpawnWeapon(id, nullptr, point, false, 0)) previousSpawn.push_back(spawn::RefTo(w));
            }
        }
        sinceSpawnWeapon -= time().fixedDeltaTime;
        co_await WaitFixedStep{};
    }
}

Routine Game::coroSpawnExplodingBox(float delayTime) {
    while (true) {
        if (sinceSpawnBox <= 0.0f) {
            sinceSpawnBox = delayTime;
            const float z = static_cast<float>(Rng().Range(-10, 10));
            if (GameObject* box = boxStock.Take(scene(), explodingBox_)) {
                box->transform().SetPositionAndRotation(glm::vec3(0.0f, 6.0f, z), glm::quat(1, 0, 0, 0));
                createdBox_.push_back(box->ref());
            }
        }
        sinceSpawnBox -= time().fixedDeltaTime;
        co_await WaitFixedStep{};
    }
}

}  // namespace lf
