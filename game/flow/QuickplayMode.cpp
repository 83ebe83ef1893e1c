// Level scaling and arena rotation.
#include "game/flow/QuickplayMode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/Map.h"

namespace lf {
namespace {

// A level figure grown past the float range (level 1,725 and up for the target) is the largest
// float: still out of reach, but a number every sum, ratio and bar can take.
float Finite(float v) { return std::isfinite(v) ? v : std::numeric_limits<float>::max(); }

// Moves the front element of a ring to its back.
void RotateFrontToBack(std::vector<int>& ring) {
    // The size guard also protects an empty ring, where begin() + 1 would step past the end.
    if (ring.size() > 1) std::rotate(ring.begin(), ring.begin() + 1, ring.end());
}

}  // namespace

// Groups enter the ring once each, in order of first appearance, while levelByGroup gets an entry
// for each non-null arena. Each group in the ring therefore has at least one arena, which
// GetNextMap relies on when it draws.
QuickplayMode::QuickplayMode(Prefs& store, std::span<Map* const> pool) : store_(&store) {
    for (const Map* map : pool) {
        if (!map) continue;
        if (std::find(playingGroup.begin(), playingGroup.end(), map->backgroundID) == playingGroup.end())
            playingGroup.push_back(map->backgroundID);
        levelByGroup.emplace_back(map->backgroundID, map->id);
    }
}

int QuickplayMode::Level(const Prefs& store) { return store.GetInt("QuickPlayLevel", 0, 0, kMaxLevel); }
void QuickplayMode::SetLevel(Prefs& store, int level) { store.SetInt("QuickPlayLevel", std::clamp(level, 0, kMaxLevel)); }
int QuickplayMode::LastPlayedGroup(const Prefs& store) {
    return store.GetInt("LastPlayedGroup", -1, -1, std::numeric_limits<int>::max());
}
void QuickplayMode::SetLastPlayedGroup(Prefs& store, int group) {
    store.SetInt("LastPlayedGroup", group, Prefs::Commit::Soon);
}

// The field is stored before the event is raised, so a listener reading the session sees the new
// points.
void QuickplayMode::SetCurrentLevelPoint(float points) {
    currentLevelPoint = points;
    if (!OnLevelPointChange.Empty()) OnLevelPointChange.Invoke(points, GetLevelTarget());
}

// At level 2 with the default startPoint this is 100 x 1.1025 = 110.25, so one kill by the player
// (100) falls short and a further assist (150) completes the level.
float QuickplayMode::GetLevelTarget() const { return Finite(startPoint * FloatPow(1.05f, Level())); }
float QuickplayMode::GetLevelEnemyHealth() const { return Finite(enemyBaseHP * FloatPow(1.01f, Level())); }

void QuickplayMode::EnemyDie(bool kill) {
    SetCurrentLevelPoint(currentLevelPoint + (kill ? killReward : assistReward));
}

void QuickplayMode::ResetSessionData() {
    currentLevelPoint = 0;

    // A fresh random 128-bit key per group, sorted: a uniform random order.
    using Key = std::array<uint32_t, 4>;
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(playingGroup.size());
    for (int group : playingGroup) {
        Key key;
        for (uint32_t& word : key) word = Rng().NextU32();
        keyed.emplace_back(key, group);
    }
    // Only the keys are compared, so group numbers have no influence on the order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) playingGroup[i] = keyed[i].second;

    // The last group has to be read before GetNextMap runs below, because that call overwrites it.
    const int last = savesLastGroup ? LastPlayedGroup(*store_) : unsavedLastGroup_;
    // With 2 played last, a shuffled ring 2, 0, 1 becomes 0, 1, 2. A ring of one group stays as it
    // is and repeats.
    if (!playingGroup.empty() && playingGroup.front() == last) RotateFrontToBack(playingGroup);
    currentMapID = GetNextMap();
    mapCount = 0;
}

void QuickplayMode::NextMap() {
    ++mapCount;
    currentMapID = GetNextMap();
}

int QuickplayMode::GetNextMap() {
    if (playingGroup.empty()) return -1;
    const int group = playingGroup.front();
    if (savesLastGroup)
        SetLastPlayedGroup(*store_, group);
    else
        unsavedLastGroup_ = group;
    // The group just taken goes to the back, so it returns only after the other groups in the ring
    // have had their turn.
    RotateFrontToBack(playingGroup);

    std::vector<int> arenas;
    for (const LevelData& level : levelByGroup)
        if (level.groupID == group) arenas.push_back(level.levelID);
    // The size is at least 1 here for a group the constructor registered, so there is an arena to
    // index.
    return arenas[static_cast<size_t>(Rng().Range(0, static_cast<int>(arenas.size())))];
}

}  // namespace lf
