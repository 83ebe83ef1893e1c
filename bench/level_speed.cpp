// Speed of headless quick play: a level's game seconds per wall second on one core (the real
// flow, the autopilot, all four stickmen and their weapons), and the heap allocations of one
// physics step in a running fight (this program replaces operator new to count them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/CountAllocations.h"
#include "content/GameScene.h"
#include "content/HeadlessLevels.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/Weapon.h"
#include "game/flow/Game.h"
#include "game/ui/IngameUI.h"
#include "tests/engine/prefs/TempStore.h"

namespace {

using lf::Game;

// A game scene in the fight of its first level, saving to a store file in a temporary folder as
// the game saves to its own (a store in memory keeps its journal in allocated blocks, which a
// store file does not).
struct Fight {
    explicit Fight(uint64_t seed) {
        lf::Rng().Seed(seed);
        lf::content::GameSceneOptions o;
        o.autopilot = true;
        o.statistics = true;
        o.store = &store.store();
        game = std::make_unique<lf::content::GameScene>(o);
        game->scene.StepFixed();
        game->game->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
        while (game->game->flowState() != Game::FlowState::Fight && game->scene.time().time < 10.0) {
            // The pre-level screen waits for a press: start as it stands.
            if (game->game->flowState() == Game::FlowState::PreGame) game->ingame->StartPlayGame();
            game->scene.StepFixed();
        }
    }
    lf::test::TempStore store;
    std::unique_ptr<lf::content::GameScene> game;
};

// Whole levels, each to its results (or 600 s of game time), replayed back to back.
void BM_LevelRealTimeMultiple(benchmark::State& state) {
    lf::content::HeadlessLevels levels(11);  // on a store in memory of its own
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        const lf::content::LevelResult r = levels.PlayLevel();
        gameSeconds += r.record.gameSeconds;
        wallSeconds += r.wallSeconds;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s_per_level"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelRealTimeMultiple)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame with one physics step in a running fight; allocations counted per fight step. A
// level ends in a few thousand steps: when it leaves the fight, the next seed's fight is set up
// (untimed) so that nearly every timed step is a fight step.
void BM_FightStep(benchmark::State& state) {
    uint64_t seed = 5;
    const auto settled = [](uint64_t s) {
        auto f = std::make_unique<Fight>(s);
        for (int i = 0; i < 600; ++i) f->game->scene.StepFixed();  // settle: weapons dropped, fights under way
        return f;
    };
    std::unique_ptr<Fight> f = settled(seed);
    const auto inFight = [&f] { return f->game->game->flowState() == Game::FlowState::Fight; };
    const bool sites = std::getenv("LIMBFALL_ALLOCATION_SITES") != nullptr;
    lf::bench::gRecordSites = sites;
    long allocations = 0;
    int64_t fightSteps = 0, fights = 1;
    for (auto _ : state) {
        if (!inFight()) {
            state.PauseTiming();
            lf::bench::gRecordSites = false;
            f.reset();
            f = settled(++seed);
            ++fights;
            lf::bench::gRecordSites = sites;
            state.ResumeTiming();
        }
        // Only steps that begin and end in the fight count (the end sequence is not fight).
        const lf::bench::AllocationCounts start;
        f->game->scene.StepFixed();
        const lf::bench::AllocationCounts end;
        const bool counted = inFight();
        lf::bench::KeepSites(counted);
        if (counted) {
            allocations += end.all - start.all;
            ++fightSteps;
        }
    }
    lf::bench::gRecordSites = false;
    if (sites) lf::bench::PrintAllocationSites(20);
    state.counters["allocs_per_fight_step"] =
        fightSteps > 0 ? static_cast<double>(allocations) / static_cast<double>(fightSteps) : 0.0;
    state.counters["fight_steps"] = static_cast<double>(fightSteps);
    state.counters["fights"] = static_cast<double>(fights);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FightStep)->Unit(benchmark::kMicrosecond);

// The allocations of the steps of a seeded fight while shots are fired (the fight steps among
// steps 600 to 1500 of its first level), with the trigger pulls counted: allocations per step and
// per shot.
void BM_FightShots(benchmark::State& state) {
    constexpr int kSettle = 600, kEnd = 1500;
    long shots = 0, allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fight f(5);
        for (int i = 0; i < kSettle; ++i) f.game->scene.StepFixed();
        long fired = 0;
        const auto sub = lf::Weapon::OnAnyShot().Add([&fired](lf::Weapon*) { ++fired; });
        state.ResumeTiming();
        lf::bench::gRecordSites = std::getenv("LIMBFALL_ALLOCATION_SITES") != nullptr;
        // Only steps that begin and end in the fight count (the level may end meanwhile).
        for (int i = kSettle; i < kEnd; ++i) {
            const bool before = f.game->game->flowState() == Game::FlowState::Fight;
            const lf::bench::AllocationCounts start;
            f.game->scene.StepFixed();
            const lf::bench::AllocationCounts end;
            const bool counted = before && f.game->game->flowState() == Game::FlowState::Fight;
            lf::bench::KeepSites(counted);
            if (counted) {
                allocations += end.all - start.all;
                ++steps;
            }
        }
        lf::bench::gRecordSites = false;
        state.PauseTiming();
        lf::Weapon::OnAnyShot().Remove(sub);
        shots += fired;
        state.ResumeTiming();
    }
    if (std::getenv("LIMBFALL_ALLOCATION_SITES")) lf::bench::PrintAllocationSites(20);
    state.counters["allocs_per_step"] = steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    state.counters["fight_steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["shots"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
    state.counters["allocs_per_shot"] = shots > 0 ? static_cast<double>(allocations) / static_cast<double>(shots) : 0.0;
}
BENCHMARK(BM_FightShots)->Unit(benchmark::kMillisecond)->Iterations(2);

// Whole levels through the real flow, counting allocations only in the frames that begin and end
// in a fight (countdowns, round changes, revive offers and results are set-up, not fight). Reports
// allocations per fight step over all levels and after the first (whose steps also make the
// process's first instances of everything), the fight steps that allocated, and the most any
// one step made.
void BM_LevelFightAllocations(benchmark::State& state) {
    // LIMBFALL_ALLOCATION_SITES=1 also prints where the fight steps' allocations come from;
    // LIMBFALL_ALLOCATION_LEVELS=N plays N levels instead of 6 (a longer hunt for rare ones).
    const bool sites = std::getenv("LIMBFALL_ALLOCATION_SITES") != nullptr;
    const char* levelsWanted = std::getenv("LIMBFALL_ALLOCATION_LEVELS");
    const int kLevels = levelsWanted ? std::max(1, std::atoi(levelsWanted)) : 6;
    lf::test::TempStore store;
    long allocations = 0, laterAllocations = 0, worst = 0;
    int64_t steps = 0, laterSteps = 0, allocatingSteps = 0;
    for (auto _ : state) {
        lf::content::HeadlessLevels levels(11, 600.0, &store.store());
        int level = 0;
        bool fightBefore = false;
        lf::bench::AllocationCounts before;
        levels.afterFrame = [&] {
            const lf::bench::AllocationCounts now;
            const bool fight = levels.scene().game->flowState() == Game::FlowState::Fight;
            lf::bench::KeepSites(fight && fightBefore);
            if (fight && fightBefore) {
                const long made = now.all - before.all;
                allocations += made;
                ++steps;
                if (made > 0) ++allocatingSteps;
                worst = std::max(worst, made);
                if (level > 0) {
                    laterAllocations += made;
                    ++laterSteps;
                }
            }
            fightBefore = fight;
            before = lf::bench::AllocationCounts{};
        };
        lf::bench::gRecordSites = sites;
        for (level = 0; level < kLevels; ++level) levels.PlayLevel();
        lf::bench::gRecordSites = false;
    }
    if (sites) lf::bench::PrintAllocationSites(40);
    const auto per = [](long a, int64_t n) { return n > 0 ? static_cast<double>(a) / static_cast<double>(n) : 0.0; };
    state.counters["allocs_per_fight_step"] = per(allocations, steps);
    state.counters["allocs_per_step_after_level_1"] = per(laterAllocations, laterSteps);
    state.counters["fight_steps"] = static_cast<double>(steps);
    state.counters["steps_allocating"] = static_cast<double>(allocatingSteps);
    state.counters["most_in_one_step"] = static_cast<double>(worst);
}
BENCHMARK(BM_LevelFightAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
