// The headless level loop.
#include "content/HeadlessLevels.h"

#include <chrono>

#include "content/GameScene.h"
#include "engine/core/Random.h"
#include "game/flow/Game.h"
#include "game/flow/QuickplayMode.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::content {
namespace {
constexpr double kAnswerAfter = 1.0;  // game seconds the stand-in looks at the revive offer
}

HeadlessLevels::HeadlessLevels(uint64_t seed, double maxGameSeconds) : maxGameSeconds_(maxGameSeconds) {
    Rng().Seed(seed);
    GameSceneOptions o;
    o.autopilot = true;
    o.statistics = true;
    game_ = std::make_unique<GameScene>(o);
    game_->scene.StepFixed();  // scene start: the menu
}

HeadlessLevels::~HeadlessLevels() = default;

void HeadlessLevels::AnswerRevive() {
    WatchVideoContinue& offer = *game_->revive;
    if (!offer.counting) {
        offerSeenFor_ = 0.0;
        return;
    }
    offerSeenFor_ += offer.time().deltaTime;
    if (offerSeenFor_ < kAnswerAfter) return;
    offerSeenFor_ = 0.0;
    if (watchNext_)
        offer.WatchAdsToRevive();
    else
        offer.NoThanks();
    watchNext_ = !watchNext_;
}

LevelResult HeadlessLevels::PlayLevel() {
    const auto wallStart = std::chrono::steady_clock::now();
    Game& director = *game_->game;
    if (played_++ == 0)
        director.LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
    else
        game_->ingame->Replay();
    const double start = game_->scene.time().time;
    while (director.flowState() != Game::FlowState::Results && game_->scene.time().time - start < maxGameSeconds_) {
        game_->scene.StepFixed();
        game_->stats->SampleAfterFrame();
        AnswerRevive();
        if (afterFrame) afterFrame();
    }
    LevelResult result;
    if (LevelRecord* r = game_->stats->current()) result.record = *r;
    if (!result.record.ended) result.record.gameSeconds = game_->scene.time().time - start;
    result.levelAfter = QuickplayMode::Level();
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace lf::content
