// Headless quick-play levels for the command line: the real director flow, the autopilot on the
// player's controls, a stand-in that answers the revive offer alternately by watching and by
// declining, and one report line per level.
#include "app/Levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/ReportJson.h"
#include "app/ScratchPrefs.h"
#include "content/GameScene.h"
#include "content/HeadlessLevels.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterReseat.h"
#include "game/character/DirectorLink.h"
#include "game/character/DamageCause.h"
#include "game/flow/Game.h"
#include "game/flow/LevelStatistics.h"
#include "game/progress/PersistenData.h"

namespace lf::app {
namespace {

// Watches the ragdolls' joints after every frame of a level: how often a joint comes apart by
// more than kOpenGap (each time counts once, however long it stays open) and the widest gap.
class JointWatch {
public:
    static constexpr float kOpenGap = 0.25f;  // world units between a joint's two pivots

    // Both lists get their full room up front, and Look never lets one grow past it, so watching a
    // frame allocates nothing for them.
    JointWatch() {
        open_.reserve(kRoom);
        nowOpen_.reserve(kRoom);
    }
    // Resets the counts between levels. With open_ emptied, a joint still apart from the level
    // before counts as a new spell; figures_ stays, since Look refreshes a slot whose fighter has
    // changed.
    void Start() {
        spells = 0;
        widest = 0.0f;
        open_.clear();
    }
    // Compares this frame's open joints with those of the frame before: a joint found now but not
    // then starts a spell. It has to run every frame, or a joint that closed and reopened in
    // between would pass as one spell.
    void Look(const Game& director) {
        nowOpen_.clear();
        const std::span<const Ref<CharacterInformation>> fighters = director.Fighters();
        for (size_t f = 0; f < fighters.size() && f < figures_.size(); ++f) {
            const CharacterInformation* info = fighters[f].Get();
            if (!info) continue;
            Figure& figure = figures_[f];
            // Slots follow the order of Fighters(), so a different fighter in a slot means the
            // cached joints belong to someone else and are gathered again.
            if (figure.info.Get() != info) figure.Watch(*info);
            for (const Ref<RagdollJoint>& ref : figure.joints) {
                const RagdollJoint* j = ref.Get();
                // A disabled joint is left out of nowOpen_, so if it is enabled again while still
                // apart it counts as a new spell.
                if (!j || !j->enabled()) continue;
                const float gap = CharacterReseat::JointGap(*j);
                // Taken before the threshold test, so a gap of 0.1 shows up in the report even
                // though it starts no spell.
                widest = std::max(widest, gap);
                // A gap of exactly 0.25 still counts as closed. Once 64 joints are open in a
                // frame, further ones add no spell, though they still widen the maximum.
                if (gap <= kOpenGap || nowOpen_.size() == kRoom) continue;
                nowOpen_.push_back(j);
                // A joint open in frames 10 to 14, closed in 15 and open again in 16 adds two
                // spells: one at 10 and one at 16.
                if (std::find(open_.begin(), open_.end(), j) == open_.end()) ++spells;
            }
        }
        // This frame's list becomes the previous one; swapping keeps both reserved buffers, and
        // the stale list is cleared at the next call.
        open_.swap(nowOpen_);
    }
    int spells = 0;
    float widest = 0.0f;

private:
    static constexpr size_t kRoom = 64;  // joints of four figures, with room to spare
    // A figure's ragdoll joints, body by body, found once per figure rather than every frame.
    struct Figure {
        Ref<const CharacterInformation> info;
        std::vector<Ref<RagdollJoint>> joints;
        // Bodies without a RagdollJoint add nothing, so the list can be shorter than the list of
        // bodies.
        void Watch(const CharacterInformation& who) {
            info = MakeRef(&who);
            joints.clear();
            for (const Ref<Rigidbody>& body : who.rigidbodies)
                if (const Rigidbody* b = body.Get())
                    if (RagdollJoint* j = b->GetComponent<RagdollJoint>()) joints.push_back(MakeRef(j));
        }
    };
    std::array<Figure, DirectorLink::kMaxFighters> figures_{};
    std::vector<const Joint*> open_, nowOpen_;
};

// The ordered JSON type prints keys in the order they are assigned here, so moving a line changes
// the output.
nlohmann::ordered_json Report(const content::LevelResult& result, const JointWatch& joints, uint64_t seed) {
    const LevelRecord& r = result.record;
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["level"] = r.level;
    j["ended"] = r.ended;
    j["won"] = r.won;
    j["rounds"] = r.rounds;
    j["kills"] = r.kills;
    j["damage"] = std::round(r.damage * 10.0f) / 10.0f;
    j["headshots"] = r.headshots;
    j["deaths"] = DeathsJson(r);
    j["unforced_falls"] = r.unforcedFalls;
    j["enemy_unforced_falls"] = r.enemyUnforcedFalls;
    j["stuck_frees"] = r.stuckFrees;
    j["joint_mends"] = r.jointMends;
    j["joint_spells"] = joints.spells;
    // Widened to double before rounding, so a gap of 0.3712 prints as 0.37 and not as the longer
    // decimal expansion of a float.
    j["widest_joint_gap"] = std::round(static_cast<double>(joints.widest) * 100.0) / 100.0;
    j["shots"] = ByFiringKind(r.shots);
    j["kills_by_kind"] = ByFiringKind(r.killsByKind);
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
    j["level_after"] = result.levelAfter;
    j["max_abs_x"] = std::round(r.maxAbsX * 1e5f) / 1e5f;
    j["finite"] = !r.nonFinite;
    j["game_seconds"] = std::round(r.gameSeconds * 100.0) / 100.0;
    j["wall_seconds"] = std::round(result.wallSeconds * 1000.0) / 1000.0;
    return j;
}

// The run's own choice of difficulty goes into the store the run plays from.
void SaveDifficulty(const LevelOptions& options, Prefs& store) {
    // Zero is a real choice and is saved; only a negative value leaves the stored difficulty
    // alone.
    if (options.difficulty >= 0) PersistenData(store).SetDifficulty(options.difficulty);
}

}  // namespace

// Plays the levels one after another in a single game, so each starts from the progress the
// earlier ones left in the store. A lost level is no failure; with zero levels the result is 0.
int RunLevels(const LevelOptions& options) {
    const ScratchPrefs store(options.prefsPath);
    SaveDifficulty(options, store.store());
    int failures = 0;
    {
        // The game holds a pointer to the store, so it lives in an inner block and is destroyed
        // first.
        content::HeadlessLevels levels(options.seed, options.maxGameSeconds, &store.store());
        JointWatch joints;
        // Called during PlayLevel, so the counts in joints are complete only once that call
        // returns.
        levels.afterFrame = [&] { joints.Look(*levels.scene().game); };
        for (int level = 0; level < options.levels; ++level) {
            joints.Start();
            const content::LevelResult result = levels.PlayLevel();
            const LevelRecord& r = result.record;
            // Beyond an unfinished level, a non-finite value or a maxAbsX above 0.01 also fails
            // the run: a won level with 0.02 makes the exit code 1.
            if (!r.ended || r.nonFinite || r.maxAbsX > 0.01f) ++failures;
            if (options.json)
                std::printf("%s\n", Report(result, joints, options.seed).dump().c_str());
            else
                std::printf("level %d: %s in %d rounds, %d kills, %.0f damage, %.1f s\n", r.level,
                            !r.ended ? "unfinished" : (r.won ? "won" : "lost"), r.rounds, r.kills, r.damage,
                            r.gameSeconds);
            // Piped output is usually block buffered; flushing shows each level as soon as it
            // ends.
            std::fflush(stdout);
        }
    }
    return failures == 0 ? 0 : 1;
}

// Plays exactly one level whatever options.levels says, and ignores options.json.
int RunExhibition(const LevelOptions& options) {
    const ScratchPrefs store(options.prefsPath);
    SaveDifficulty(options, store.store());
    int code = 0;
    {
        content::HeadlessLevels levels(options.seed, options.maxGameSeconds, &store.store());
        Game& director = *levels.scene().game;
        int round = 1;
        // The handler fires inside PlayLevel and captures round and director by reference, so both
        // must outlive the level. The round number is its own count, starting at 1 and raised
        // after each print.
        director.OnRoundChange.Add([&] {
            std::printf("round %d over: every opponent down, %.0f of %.0f points\n", round++,
                        director.gameSession->currentLevelPoint, director.gameSession->GetLevelTarget());
            std::fflush(stdout);
        });
        const content::LevelResult result = levels.PlayLevel();
        const LevelRecord& r = result.record;
        std::printf("level %d %s after %d rounds: %d kills, %.0f damage, %d headshots, %.1f s of play\n", r.level + 1,
                    !r.ended ? "unfinished" : (r.won ? "won" : "lost"), r.rounds, r.kills, r.damage, r.headshots,
                    r.gameSeconds);
        // Only an unfinished level gives 1; a loss still returns 0.
        code = r.ended ? 0 : 1;
    }
    return code;
}
namespace {
// A level count of zero or less becomes 1. maxGameSeconds is not taken from the command line, so
// it keeps its default of 600.
LevelOptions FromApp(const AppOptions& o) {
    LevelOptions l;
    l.levels = o.levels > 0 ? o.levels : 1;
    l.seed = o.seed;
    l.prefsPath = o.prefsPath;
    l.json = o.json;
    l.difficulty = o.difficulty;
    return l;
}
// The constant exists for its initialiser, which registers the runner during static
// initialisation, before main looks up a mode.
const bool registeredLevels =
    RegisterRunner(RunMode::Levels, [](const AppOptions& o) { return RunLevels(FromApp(o)); });
const bool registeredExhibition =
    RegisterRunner(RunMode::Exhibition, [](const AppOptions& o) { return RunExhibition(FromApp(o)); });
}  // namespace

}  // namespace lf::app
