// The headless level loop.
#include "content/HeadlessLevels.h"

#include <chrono>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Weapon.h"
#include "game/control/AIController.h"
#include "game/control/Autopilot.h"
#include "game/control/Controller.h"
#include "engine/core/Random.h"
#include "game/flow/Game.h"
#include "game/flow/QuickplayMode.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::content {
namespace {
// Counted on the scene's clock, so the wait takes the same number of frames however fast the run
// goes.
constexpr double kAnswerAfter = 1.0;  // game seconds the stand-in looks at the revive offer
}

HeadlessLevels::HeadlessLevels(uint64_t seed, double maxGameSeconds, Prefs* store) : maxGameSeconds_(maxGameSeconds) {
    // Seeding comes before the scene is built, so random draws made during its construction
    // already belong to the seeded sequence.
    Rng().Seed(seed);
    GameSceneOptions o;
    o.autopilot = true;
    o.statistics = true;
    o.store = store;
    game_ = std::make_unique<GameScene>(o);
    game_->scene.StepFixed();  // scene start: the menu
}

// Defined here because the header only forward-declares GameScene, and the unique_ptr needs the
// complete type to delete it.
HeadlessLevels::~HeadlessLevels() = default;

// Runs once per frame from PlayLevel and adds up frame time while the offer counts. With frames of
// 0.25 s the fourth one reaches 1.0 and gives the answer. The first offer is watched, the second
// declined, and the alternation carries on across levels.
void HeadlessLevels::AnswerRevive() {
    WatchVideoContinue& offer = *game_->revive;
    if (!offer.counting) {
        // An offer that closed before the answer must not shorten the wait for the next one.
        offerSeenFor_ = 0.0;
        return;
    }
    offerSeenFor_ += offer.time().deltaTime;
    if (offerSeenFor_ < kAnswerAfter) return;
    // If the offer is still counting next frame, a full new wait begins instead of an answer on
    // every frame.
    offerSeenFor_ = 0.0;
    if (watchNext_)
        offer.WatchAdsToRevive();
    else
        offer.NoThanks();
    watchNext_ = !watchNext_;
}

void HeadlessLevels::LogStuck() const {
    const Game& director = *game_->game;
    Logf("level did not end within {:.0f} s: state {}, arena {}", maxGameSeconds_, static_cast<int>(director.flowState()),
         director.gameSession->currentMapID);
    const Controller& c = *game_->controller;
    Logf("  controls: active {} canControl {} steer asked {:.2f} given {:.2f} hold {}", c.gameObject()->activeInHierarchy(),
         c.canControl, game_->autopilot ? game_->autopilot->steer : 0.0f, c.lastSteer, c.holdAttack);
    // Loose weapons are listed too, with "-" as the owner.
    for (Weapon* w : game_->scene.FindObjectsOfType<Weapon>()) {
        const glm::vec3 wp = w->transform().position();
        Logf("  weapon {} at ({:.2f}, {:.2f}, {:.2f}) layer {} owner {}", w->id, wp.x, wp.y, wp.z, w->gameObject()->layer(),
             w->owner ? w->owner->gameObject()->name : std::string("-"));
    }
    for (const auto& p : director.players()) {
        const CharacterInformation* info = p.Get();
        // The player list can hold references whose stickman is gone.
        if (!info) continue;
        const glm::vec3 hip = info->HipPosition();
        const auto* ai = info->GetComponent<AIController>();
        const auto* f = info->GetComponent<CharacterFighting>();
        // Only living stickmen with an AIController get this extra line; the one below is written
        // for every stickman still present.
        if (ai && info->isAlive)
            Logf("  {} brain: enabled {} move {:.0f} start delay {:.1f} weapon target {}", info->gameObject()->name,
                 ai->enabled(), ai->lastMove, ai->startDelay, ai->targetWeapon.Get() ? "yes" : "no");
        Logf("  {}: alive {} hip ({:.2f}, {:.2f}, {:.2f}) grounded {} fallen {:.1f} freeze {} armed {} target {}",
             info->gameObject()->name, info->isAlive, hip.x, hip.y, hip.z, info->isGrounded, info->isFallen, info->freeze,
             f && f->hasWeapon(), ai && ai->targetEnemy ? ai->targetEnemy->gameObject()->name : std::string("-"));
    }
}

// Only the first call loads quick play; later ones press Replay on the same scene, so statistics,
// saved level and the revive alternation carry over.
LevelResult HeadlessLevels::PlayLevel() {
    const auto wallStart = std::chrono::steady_clock::now();
    Game& director = *game_->game;
    if (played_++ == 0)
        director.LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    else
        game_->ingame->Replay();
    // The scene clock is not reset between levels, so the limit is measured from here: with a
    // limit of 600 and a start at 950, the loop gives up at 1550.
    const double start = game_->scene.time().time;
    while (director.flowState() != Game::FlowState::Results && game_->scene.time().time - start < maxGameSeconds_) {
        // The pre-level screen (weapon choice, free-weapon offer) waits for a press: start as is.
        if (director.flowState() == Game::FlowState::PreGame) game_->ingame->StartPlayGame();
        if (beforeFrame) beforeFrame();
        game_->scene.StepFixed();
        // Sampled before the revive offer is answered, so the answer cannot change what is counted
        // for this frame.
        game_->stats->SampleAfterFrame();
        AnswerRevive();
        if (afterFrame) afterFrame();
    }
    if (director.flowState() != Game::FlowState::Results) LogStuck();
    LevelResult result;
    // Copied, so later levels do not alter a returned record; without a current record the default
    // one stays.
    if (LevelRecord* r = game_->stats->current()) result.record = *r;
    // A record that was never closed gets its length from the scene clock instead.
    if (!result.record.ended) result.record.gameSeconds = game_->scene.time().time - start;
    result.levelAfter = QuickplayMode::Level(game_->scene.prefs());
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace lf::content
