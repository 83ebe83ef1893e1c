// The headless match loop.
#include "content/HeadlessMatches.h"

#include <algorithm>

#include "content/GameScene.h"
#include "engine/core/Random.h"
#include "game/flow/Game.h"

namespace lf::content {

// Out-of-range arguments are clamped, not refused: 1 seat becomes 2. With 3 seats, indices 0 to 2
// are computers and index 3 stays empty.
VersusSetup ComputerMatch(int seats, Difficulty difficulty, int roundsToWin) {
    VersusSetup setup;
    const int fighting = std::clamp(seats, 2, kVersusSeats);
    for (int i = 0; i < kVersusSeats; ++i)
        setup.seats[static_cast<size_t>(i)].kind = i < fighting ? VersusSeat::Kind::Computer : VersusSeat::Kind::None;
    setup.difficulty = difficulty;
    setup.roundsToWin = std::clamp(roundsToWin, VersusSetup::kMinRoundsToWin, VersusSetup::kMaxRoundsToWin);
    return setup;
}

HeadlessMatches::HeadlessMatches(uint64_t seed, double maxGameSeconds, Prefs* store) : maxGameSeconds_(maxGameSeconds) {
    // Must precede the scene's construction, which may already draw random numbers.
    Rng().Seed(seed);
    GameSceneOptions o;
    o.statistics = true;
    o.store = store;
    game_ = std::make_unique<GameScene>(o);
    game_->scene.StepFixed();  // scene start: the menu
}

HeadlessMatches::~HeadlessMatches() = default;

// Steps the scene until the results state or the time limit; wins are gathered through the
// director's event meanwhile.
MatchResult HeadlessMatches::PlayMatch(const VersusSetup& setup) {
    const auto wallStart = std::chrono::steady_clock::now();
    Game& director = *game_->game;
    MatchResult result;
    // Subscribed before the match starts so that no round is missed.
    const auto roundSub =
        director.OnVersusRoundWon.Add([&](int seat, const std::array<int, kVersusSeats>&) { result.roundWinners.push_back(seat); });
    director.StartVersus(setup);
    const double start = game_->scene.time().time;
    while (director.flowState() != Game::FlowState::Results && game_->scene.time().time - start < maxGameSeconds_) {
        game_->scene.StepFixed();
        game_->stats->SampleAfterFrame();
    }
    // The handler refers to the local `result`, so it must be gone before this function returns,
    // or the next match would write into a dead object.
    director.OnVersusRoundWon.Remove(roundSub);
    result.ended = director.flowState() == Game::FlowState::Results;
    // A match cut off by the limit may have no results; the default ones then stay, and `ended`
    // tells the two cases apart.
    if (const VersusResults* r = director.versusResults()) result.results = *r;
    if (LevelRecord* r = game_->stats->current()) result.record = *r;
    result.gameSeconds = game_->scene.time().time - start;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace lf::content
