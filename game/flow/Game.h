#pragma once
// The director of the game scene: switches between the main menu and a level, builds a level
// (four stickmen, the session, the arena), runs the countdown, judges deaths into level points,
// changes rounds with a taunt, slow motion and a fresh arena sliding in, offers the revive by
// rewarded video, ends the level and hands over to the results screen. It owns the session, the
// stickmen, the arena of the round, every spawned weapon and every dropped box.
//
// Flow states, one field set by the transitions only: Menu -> PreGame (StartNewGame) -> Countdown
// (TouchToStartGame) -> Fight (AfterCount) -> RoundChange (last enemy down, level not complete)
// -> Countdown ...; Fight -> ReviveOffer (player down, video ready, first time this round) ->
// Fight or End; Fight -> End (EndGame) -> Results (end routine done) -> PreGame (replay) or Menu.
//
// A versus match (StartVersus) runs the same road from a VersusSetup: no pre-level screen (the
// countdown starts at once), every seat its own side, a round to the last one standing, the match
// to the first with the set number of round wins; no revive offer, no coins, ads, missions or
// level points. The match's figures come with OnVersusResults as the results take over.
//
// The director knows no screen: it publishes what happened (the events below), and the screens
// subscribe. A director nobody watches runs the same fight; a revive offer nobody takes up is
// declined at once.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/ReadyStock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/character/DirectorLink.h"
#include "game/flow/MatchRules.h"
#include "game/flow/QuickplayMode.h"
#include "game/flow/VersusRules.h"
#include "game/flow/VersusSetup.h"

namespace lf {

class CharacterInformation;
class Controller;
class SeatControls;
class DailyMissionController;
class Map;
class RewardedVideo;
class ShowDamage;
class Transform;
class Weapon;
class BackgroundPicture;
struct HitReport;

class Game : public Component, public DirectorLink {
public:
    enum class GameplayMode : int { QUICK_PLAY = 0, VERSUS = 1 };

    // Where the director is in a level's road.
    enum class FlowState { Menu, PreGame, Countdown, Fight, RoundChange, ReviveOffer, End, Results };

    Game();
    ~Game() override;

    // The director of the scene; set at creation, cleared when that director is destroyed.
    static inline Game* instance = nullptr;

    // --- scene set-up: content/ sets these before the scene starts (the templates and the arenas
    // before the director's creation, which hands the arenas to the session) ---
    const Template<CharacterInformation>& playerTemplate() const { return playerTemplate_; }
    void SetPlayerTemplate(Template<CharacterInformation> t) { playerTemplate_ = std::move(t); }
    const std::vector<Template<Map>>& mapTemplates() const { return mapTemplates_; }
    void SetMapTemplates(std::vector<Template<Map>> arenas) { mapTemplates_ = std::move(arenas); }
    const std::vector<Template<Weapon>>& weaponPool() const { return weaponPool_; }
    void SetWeaponPool(std::vector<Template<Weapon>> pool) { weaponPool_ = std::move(pool); }
    Controller* playerController() const;
    void SetPlayerController(Controller* c);
    bool AllowComputer() const { return AllowComputer_; }
    void SetAllowComputer(bool on) { AllowComputer_ = on; }
    const std::vector<glm::vec3>& weaponSpawns() const { return weaponSpawns_; }
    void SetWeaponSpawns(std::vector<glm::vec3> points) { weaponSpawns_ = std::move(points); }
    const std::array<Color, 4>& playerColors() const { return playerColors_; }
    void SetPlayerColors(const std::array<Color, 4>& colors) { playerColors_ = colors; }
    void SetMapBackground(BackgroundPicture* picture);
    DailyMissionController* dailyMission() const;
    void SetDailyMission(DailyMissionController* missions);
    void SetExplodingBox(Template<GameObject> box) { explodingBox_ = std::move(box); }
    ShowDamage* damageDisplay() const;
    void SetDamageDisplay(ShowDamage* display);
    // The rewarded-video service asked whether a video is ready (the ad service, or a stand-in).
    RewardedVideo* rewardedVideo() const { return rewardedVideo_; }
    void SetRewardedVideo(RewardedVideo* videos) { rewardedVideo_ = videos; }

    // --- the level in play: what the director made (the session, the stickmen by seat, the
    // arena, the weapons and boxes it spawned); read by the screens, the runner and tests, made
    // only by the transitions ---
    std::unique_ptr<QuickplayMode> gameSession;
    // The stickmen by seat: in quick play seat 0 the player's; in versus the stickman of each
    // VersusSetup seat, empty for a seat set to none. A seat is filled by LinkStickman.
    const std::array<Ref<CharacterInformation>, 4>& players() const { return players_; }
    Map* playingMap() const;
    const std::vector<Ref<Weapon>>& weaponCreated() const { return weaponCreated_; }
    const std::vector<Ref<GameObject>>& createdBox() const { return createdBox_; }
    // The weapon granted once at the start of the next level (-1: none); the pre-level screen's
    // try-a-free-weapon offer sets it.
    int FreePlayingWeaponID = -1;
    float sinceSpawnBox = 5.0f;  // countdown to the next box of the box rain

    // --- what happened, for statistics and presentation (raised after the fact) ---
    Event<> OnLevelStarted;           // StartNewGame cleared the old level (nothing spawned yet)
    Event<> OnPlayersSpawned;         // SpawnPlayers made the four stickmen
    Event<> OnRoundChange;            // coroNextWave started its slow motion
    Event<> OnBoxRainStarted;         // AfterCount started a box rain
    Event<> OnCountdownFinished;      // AfterCount ran: the fight is on
    Event<bool> OnLevelEnded;         // EndGame with the outcome
    Event<int, bool> OnResultsShown;  // the end routine handed over: (level before the raise, won)
    Event<> OnReviveOffered;          // the revive panel opened
    Event<> OnRevived;                // the revive's success list ran
    Event<Weapon*, CharacterInformation*> OnWeaponSpawned;  // SpawnWeapon made a weapon (holder may be null)

    // --- what the screens learn, raised at the point of the flow where it happens ---
    Event<bool> OnMenuShown;               // LoadMenu cleared the level and the menu is up (start: scene start)
    Event<bool> OnMenuButtons;             // ShowMenuButtons: the menu buttons' entrance (start: after a wait)
    Event<bool> OnBlur;                    // ShowBlur: the blur behind screens on or off
    Event<GameplayMode> OnGameplayLoaded;  // LoadGameplay left the menu for a level
    Event<const std::vector<int>&> OnBackpack;  // ids of the weapons the player owns, pool order
    Event<> OnPreGame;                     // StartNewGame: the level waits for the player to start it
    Event<int, Color> OnSeatFilled;        // SpawnPlayers made the stickman of a seat, in the seat's colour
    Event<> OnPowerUpsChanged;             // the power-up stock a level starts with
    Event<const CharacterInformation*, int> OnPowerUpUsed;  // a stickman used a power-up (0 heal, 1 immortal, 2 freeze)
    Event<float, float> OnLevelProgress;   // level points and their target
    Event<int> OnPlayingLevel;             // the (0-based) level now played
    Event<> OnStartTouched;                // TouchToStartGame: the player began the countdown
    // The big centre caption: an English key of the word table (translate) or digits shown as
    // they are, for `duration` seconds; an empty text clears it.
    Event<std::string_view, float, bool> OnCaption;
    // The revive offer: exactly one of the two lists (success, failure) is to run.
    Event<std::shared_ptr<CallbackList>, std::shared_ptr<CallbackList>> OnReviveOffer;
    Event<> OnReviveClosed;                // the revive offer is over (or, at a level's start, cleared)
    Event<int, bool> OnResultsDue;         // the end routine hands over: (level before the raise, won),
                                           // saved with the level's raise as one
    // Versus: a match began from this setup (the score is 0 for every seat).
    Event<const VersusSetup&> OnVersusStarted;
    // A round of the match was decided: the seat that took it (-1: a draw, nobody scores) and the
    // round wins per seat after it. Raised before the round change or the match's end begins.
    Event<int, const std::array<int, kVersusSeats>&> OnVersusRoundWon;
    // The match is over and its results card is due (raised as the results take over).
    Event<const VersusResults&> OnVersusResults;
    // The lobby is due: the match was left for it (BackToLobby).
    Event<> OnVersusLobby;

    // Slow motion between rounds and the normal pace after it.
    static constexpr float kSlowTimeScale = 0.5f;
    static constexpr float kSlowFixedStep = 0.008333334f;
    static constexpr float kNormalFixedStep = 0.016666668f;

    int AlivePlayers() const;
    FlowState flowState() const { return state_; }
    // From the start of a level until its end sequence finishes or the menu is loaded.
    bool inGameplay() const { return state_ != FlowState::Menu && state_ != FlowState::Results; }
    // The end sequence is running; deaths are ignored.
    bool callingEndGame() const { return state_ == FlowState::End; }
    // Weapon drops are allowed: a round is being fought (also while its revive offer is up).
    bool allowSpawn() const {
        return state_ == FlowState::Fight || (state_ == FlowState::ReviveOffer && offerReturn_ == FlowState::Fight);
    }
    // The revive offer was made in this round.
    bool alreadyShowRespawn() const { return alreadyShowRespawn_; }
    // The level being ended is won.
    bool isWinQuickPlay() const { return isWinQuickPlay_; }
    GameplayMode playingMode() const { return playingMode_; }
    // The player's stickman (slot 0), or null.
    CharacterInformation* player() const;
    // The seat of a stickman of the fight, or -1 (null, or not one of the fight's).
    int SeatOf(const CharacterInformation* info) const;
    // The rules of the fight in play (quick play's outside a fight).
    const MatchRules& rules() const { return *rules_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadMenu(bool start);
    // Quick play starts a level; VERSUS plays the last versus setup again (four computer seats
    // when there was none).
    void LoadGameplay(GameplayMode mode, int levelID);
    // Versus: leaves the menu (or a match) and starts a match from `setup`; a setup with fewer
    // than two fighting seats starts nothing.
    void StartVersus(const VersusSetup& setup);
    // Versus: the same setup again, score back to 0 (nothing outside a versus match).
    void Rematch();
    // Versus: ends the match, the menu comes up and OnVersusLobby asks for the lobby.
    void BackToLobby();
    // The setup of the versus match in play (or whose results are up); null otherwise.
    const VersusSetup* versusSetup() const;
    // The versus match's figures so far (rounds won, kills, damage, headshots); null outside one.
    const VersusResults* versusResults() const;
    void StartNewGame();
    void TouchToStartGame();
    // Stops game time until ResumeGame; the flow's own changes of pace (the slow motion between
    // rounds) never undo a pause. ResumeGame returns to the pace the flow is at.
    void PauseGame();
    void ResumeGame();
    bool paused() const { return paused_; }
    void ShowBlur(bool show);
    void ShowLevelProgress(float current, float target);
    void ShowMenuButtons(bool start);
    void OnStickmanDie(CharacterInformation* caller, CharacterInformation* attacker);
    // Makes `info` the stickman of `slot` (players()[slot]): it asks this director what it needs,
    // and its health reports go to the damage numbers and then to OnStickmanHit. SpawnPlayers
    // calls it.
    void LinkStickman(size_t slot, CharacterInformation& info);
    // One health report of a stickman of the level: the player's hits feed the missions, a death
    // is judged (OnStickmanDie).
    void OnStickmanHit(const HitReport& report);

    // What the stickmen ask of the director: the player's play feeds the daily missions.
    void AddMissionProgress(const CharacterInformation& who, MissionType type, float amount) override;
    std::span<const Ref<CharacterInformation>> Fighters() const override { return players_; }
    std::span<const Ref<Weapon>> FightWeapons() const override { return weaponCreated_; }
    void EndGame();
    void ShowCallRespawn();
    // A power-up of `kind` was used for `who` (by its controls): published as OnPowerUpUsed.
    void PowerUpUsed(const CharacterInformation& who, int kind) override;

    // Spawning (arena, stickmen, weapons, boxes).
    void SpawnPlayers();
    void CreateSession();
    void SetPlayersHealth();
    // The arena of the session's currentMapID replaces the one in play (none is left when no
    // template has that id); the background follows the new arena's backgroundID.
    void SpawnMap();
    Weapon* SpawnWeapon(int weaponID, CharacterInformation* holder, const glm::vec3& position, bool forcePick,
                        int level);
    static void SetCharacterLayer(GameObject* object, int layer);
    void ClearOlds();

    // Developer keys (H: the three computer stickmen take 1000 from the player; O: a random
    // weapon at level 10 for the player). The runner's input sets these for one frame.
    bool devKeyH = false;
    bool devKeyO = false;

    // The upgrade level of a weapon handed out through FreePlayingWeaponID (and of the O key's).
    static constexpr int kFreeWeaponLevel = 10;
    // Layer of each slot's stickman.
    static constexpr std::array<int, 4> kSlotLayers{9, 10, 11, 12};
    // The eight taunts shown between rounds (English keys of the word table).
    static const std::array<const char*, 8> kTaunts;

    // The drop routines, once per physics step while they run (started by the flow).
    Routine coroSpawnWeapon(float delayTime);
    Routine coroSpawnExplodingBox(float delayTime);

private:
    // Clears the old level and builds a fresh one (the stickmen, the session, the arena), ready
    // for its countdown: StartNewGame's work, and a versus match's start.
    void SetUpLevel();
    Routine coroCount(float waitTime);
    Routine coroNextWave();
    Routine coroEndgame();
    void AfterCount();
    // The round is over: the level is won when its points reach the target, else the next round.
    void CloseRound();
    void StopDirectorRoutines();
    // The slot's stickman, standing over no footing, stood up whole on its spawn point.
    void StandUpIfNoFooting(size_t slot);
    // The computer opponents' brains on (when AllowComputer) or off.
    void SetOpponentBrains(bool on);
    // The flow's time scale and physics step; game time stays stopped while paused.
    void SetPace(float scale, float fixedStep);
    void FreezeAll(bool enableCollider);
    void DeFreezeAll();
    void DestroyProjectiles();
    void DestroyBoxes();
    // Tops up weaponStock and boxStock (between rounds, never in the fight).
    void StockUp();
    void RebuildBackpack();
    void ShowCaption(std::string_view key, float duration, bool translate = true);
    bool IsPlayer(const CharacterInformation* info) const;
    // The controls the flow drives: the player's in quick play, every human seat's in versus.
    std::vector<Controller*> Controls() const;
    // Versus: each human seat gets controls of its own on the seat's stickman.
    void MakeSeatControls();
    void DestroySeatControls();
    // Back to quick play's rules (leaving a versus match).
    void EndVersus();
    // The one writer of the flow state, called by the transitions.
    void Enter(FlowState next);
    // A step of the round itself (a countdown starting or running out). While the revive offer
    // is up it changes the state the offer returns to; once the level is over (end sequence,
    // results, menu) it changes nothing.
    void EnterRoundStep(FlowState next);

    std::array<uint64_t, 4> hitSubscriptions_{};  // OnStickmanHit ids, slot order
    Event<float, float>::Id progressSubscription_ = 0;
    int levelID_ = -1;
    // Asked at each decision of the fight: quick play's, or the versus match's while one is in
    // play (or its results are up).
    std::unique_ptr<QuickplayRules> quickplay_;
    std::unique_ptr<VersusRules> versus_;
    MatchRules* rules_ = nullptr;
    VersusSetup lastVersus_;              // what LoadGameplay(VERSUS) plays
    std::vector<Ref<SeatControls>> seatControls_;  // a versus match's human seats
    // The scene set-up (see the setters above).
    Template<CharacterInformation> playerTemplate_;  // the one template all four stickmen come from
    std::vector<Template<Map>> mapTemplates_;         // every arena
    std::vector<Template<Weapon>> weaponPool_;        // every spawnable weapon; ids equal indices
    Ref<Controller> playerController_;
    bool AllowComputer_ = true;
    std::vector<glm::vec3> weaponSpawns_;  // drop points, world positions
    std::array<Color, 4> playerColors_{};
    Ref<BackgroundPicture> mapBackground_;  // its id follows the arena's backgroundID; 5 = the menu's
    Ref<DailyMissionController> dailyMission_;
    Template<GameObject> explodingBox_;  // what the box rain drops
    Ref<ShowDamage> damageDisplay_;
    RewardedVideo* rewardedVideo_ = nullptr;
    // The flow's own timed routines and drop bookkeeping, written only by the flow.
    RoutineHandle countCoro, endgameCoro, nextGameCoro, spawnWeaponCoro, SpawnExplodingBoxCoro;
    std::vector<Ref<Weapon>> previousSpawn;  // the weapons of the latest drop
    float reDropTime = 18.0f;                // seconds between weapon drops
    float sinceSpawnWeapon = 0.0f;           // countdown to the next weapon drop
    // Weapons (one stock per weaponPool entry) and rain boxes made while a level or round is set
    // up, so the fight's drops build nothing.
    std::vector<ReadyStock<Weapon>> weaponStock;
    ReadyStock<GameObject> boxStock;
    FlowState state_ = FlowState::Menu;
    // The level in play (see players() and the rest): written by the transitions only.
    std::array<Ref<CharacterInformation>, 4> players_{};
    static_assert(std::tuple_size_v<decltype(players_)> <= kMaxFighters);
    Ref<Map> playingMap_;
    std::vector<Ref<Weapon>> weaponCreated_;
    std::vector<Ref<GameObject>> createdBox_;
    FlowState offerReturn_ = FlowState::Fight;  // where an accepted revive offer goes back to
    GameplayMode playingMode_ = GameplayMode::QUICK_PLAY;
    bool isWinQuickPlay_ = false;
    bool alreadyShowRespawn_ = false;
    bool paused_ = false;
    float paceScale_ = 1.0f;  // the time scale of the flow (0.5 in the slow motion), paused or not
};

}  // namespace lf
