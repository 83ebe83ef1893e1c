// Headless quick-play levels for the command line: the real director flow, the autopilot on the
// player's controls, a stand-in that answers the revive offer alternately by watching and by
// declining, and one report line per level.
#include "app/Levels.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/character/DamageCause.h"
#include "game/flow/Game.h"
#include "game/flow/LevelStatistics.h"
#include "game/flow/QuickplayMode.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf::app {
namespace {

constexpr double kAnswerAfter = 1.0;  // game seconds the stand-in looks at the revive offer

nlohmann::ordered_json Report(const LevelRecord& r, uint64_t seed, double wallSeconds) {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["level"] = r.level;
    j["ended"] = r.ended;
    j["won"] = r.won;
    j["rounds"] = r.rounds;
    j["kills"] = r.kills;
    j["damage"] = std::round(r.damage * 10.0f) / 10.0f;
    j["headshots"] = r.headshots;
    nlohmann::ordered_json deaths = nlohmann::ordered_json::object();
    for (DamageCause c : {DamageCause::Bullet, DamageCause::Bounce, DamageCause::Explosion, DamageCause::Punch,
                          DamageCause::KillWall, DamageCause::Laser, DamageCause::Hazard, DamageCause::Other})
        deaths[DamageCauseName(c)] = r.deaths[static_cast<size_t>(c)];
    j["deaths"] = deaths;
    nlohmann::ordered_json shots = nlohmann::ordered_json::object(), kills = nlohmann::ordered_json::object();
    for (int k = 0; k < kFiringKindCount; ++k) {
        shots[FiringKindName(k)] = r.shots[static_cast<size_t>(k)];
        kills[FiringKindName(k)] = r.killsByKind[static_cast<size_t>(k)];
    }
    j["shots"] = shots;
    j["kills_by_kind"] = kills;
    j["enemy_shots"] = r.enemyShots;
    j["pickups"] = r.pickups;
    j["enemy_pickups"] = r.enemyPickups;
    j["box_rains"] = r.boxRains;
    j["crates_blown"] = r.cratesBlown;
    j["crate_chains"] = r.crateChains;
    j["revive_offers"] = r.reviveOffers;
    j["revives"] = r.revives;
    j["slowmo_rounds"] = r.slowmoRounds;
    j["pace_errors"] = r.paceErrors;
    j["level_after"] = QuickplayMode::Level();
    j["max_abs_x"] = std::round(r.maxAbsX * 1e5f) / 1e5f;
    j["finite"] = !r.nonFinite;
    j["game_seconds"] = std::round(r.gameSeconds * 100.0) / 100.0;
    j["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    return j;
}

// Answers an open revive offer once it has been up for a moment: watch, decline, watch, ...
class ReviveAnswerer {
public:
    void Step(WatchVideoContinue& offer) {
        if (!offer.counting) {
            seenFor_ = 0.0;
            return;
        }
        seenFor_ += offer.time().deltaTime;
        if (seenFor_ < kAnswerAfter) return;
        seenFor_ = 0.0;
        if (watchNext_)
            offer.WatchAdsToRevive();
        else
            offer.NoThanks();
        watchNext_ = !watchNext_;
    }

private:
    double seenFor_ = 0.0;
    bool watchNext_ = true;
};

std::unique_ptr<Prefs> OpenStore(const std::string& path) {
    return path.empty() ? Prefs::OpenInMemory() : Prefs::Open(path);
}

}  // namespace

int RunLevels(const LevelOptions& options) {
    auto previous = Prefs::SetCurrent(OpenStore(options.prefsPath));
    Rng().Seed(options.seed);
    int failures = 0;
    {
        content::GameSceneOptions so;
        so.autopilot = true;
        so.statistics = true;
        content::GameScene game(so);
        game.scene.StepFixed();  // scene start: the menu
        ReviveAnswerer answerer;
        for (int level = 0; level < options.levels; ++level) {
            const auto wallStart = std::chrono::steady_clock::now();
            if (level == 0)
                game.game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
            else
                game.ingame->Replay();
            const double start = game.scene.time().time;
            while (game.game->flowState() != Game::FlowState::Results &&
                   game.scene.time().time - start < options.maxGameSeconds) {
                game.scene.StepFixed();
                answerer.Step(*game.revive);
            }
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            LevelRecord* r = game.stats->current();
            if (!r) break;
            if (!r->ended) r->gameSeconds = game.scene.time().time - start;
            if (!r->ended || r->nonFinite || r->maxAbsX > 0.01f) ++failures;
            const auto j = Report(*r, options.seed, wall);
            if (options.json)
                std::printf("%s\n", j.dump().c_str());
            else
                std::printf("level %d: %s in %d rounds, %d kills, %.0f damage, %.1f s\n", r->level,
                            !r->ended ? "unfinished" : (r->won ? "won" : "lost"), r->rounds, r->kills, r->damage,
                            r->gameSeconds);
            std::fflush(stdout);
        }
    }
    Prefs::SetCurrent(std::move(previous));
    return failures == 0 ? 0 : 1;
}

int RunExhibition(const LevelOptions& options) {
    LevelOptions one = options;
    one.levels = 1;
    one.json = false;
    return RunLevels(one);
}

namespace {
LevelOptions FromApp(const AppOptions& o) {
    LevelOptions l;
    l.levels = o.levels > 0 ? o.levels : 1;
    l.seed = o.seed;
    l.prefsPath = o.prefsPath;
    l.json = o.json;
    return l;
}
const bool registeredLevels =
    RegisterRunner(RunMode::Levels, [](const AppOptions& o) { return RunLevels(FromApp(o)); });
const bool registeredExhibition =
    RegisterRunner(RunMode::Exhibition, [](const AppOptions& o) { return RunExhibition(FromApp(o)); });
}  // namespace

}  // namespace lf::app
