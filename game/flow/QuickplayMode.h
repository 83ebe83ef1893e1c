#pragma once
// The quick-play session: the saved level number, the points earned in the level being
// played, the target that completes it, base health, and the order in which arenas are played.
// Arenas are grouped by background; the groups come round in a ring so that consecutive rounds,
// and the first rounds of consecutive levels, come from different groups.

#include <limits>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "game/flow/LevelData.h"

namespace lf {

class Map;
class Prefs;

class QuickplayMode {
public:
    // Groups and arenas from the templates in array order; null entries are skipped. The level
    // number and the last group are kept in `store` (the scene's), which must outlive the session.
    QuickplayMode(Prefs& store, std::span<Map* const> pool);

    // Raised with (points, target) when the points change through SetCurrentLevelPoint.
    Event<float, float> OnLevelPointChange;

    float startPoint = 100;    // points needed at level 0
    float killReward = 100;    // an enemy killed by the player's stickman
    float assistReward = 50;   // any other enemy death
    float enemyBaseHP = 100;   // enemy health at level 0
    float playerBaseHP = 150;  // player health before the outfit bonus
    float currentLevelPoint = 0;
    int currentMapID = -1;  // arena of the current round; -1 = none could be chosen
    int mapCount = 0;       // arenas played since the level started, the first excluded
    std::vector<int> playingGroup;        // arena groups in play order (a ring)
    std::vector<LevelData> levelByGroup;  // one entry per arena
    // The group last played is kept in the saved state ("LastPlayedGroup"), so the next level
    // opens elsewhere. Off, it is kept in the session only: a versus match draws its arenas the
    // same way and leaves quick play's order alone.
    bool savesLastGroup = true;

    // The highest level number: one below the largest int, so Level() + 1 is always an int.
    static constexpr int kMaxLevel = std::numeric_limits<int>::max() - 1;
    // "QuickPlayLevel" (int, default 0): the level number, 0-based, in the saved state. A stored
    // value outside 0..kMaxLevel reads as 0; SetLevel holds the value to that range.
    static int Level(const Prefs& store);
    static void SetLevel(Prefs& store, int level);
    int Level() const { return Level(*store_); }
    // "LastPlayedGroup" (int, default -1): group of the arena last chosen. Written each round,
    // it reaches the file with the next commit (the level's end).
    static int LastPlayedGroup(const Prefs& store);
    static void SetLastPlayedGroup(Prefs& store, int group);

    float CurrentLevelPoint() const { return currentLevelPoint; }
    void SetCurrentLevelPoint(float points);

    // startPoint x 1.05^Level, the power taken in single precision.
    float GetLevelTarget() const;
    float GetPlayerBaseHealth() const { return playerBaseHP; }
    // enemyBaseHP x 1.01^Level, the power taken in single precision.
    float GetLevelEnemyHealth() const;
    // Adds killReward (kill) or assistReward to the points, raising OnLevelPointChange.
    void EnemyDie(bool kill);
    bool IsCompleted() const { return currentLevelPoint >= GetLevelTarget(); }

    // Starts a level: points to 0 (no event), groups shuffled, never opening with the group
    // played last when another exists, first arena chosen, mapCount 0.
    void ResetSessionData();
    // The next round's arena.
    void NextMap();
    // Rotates the ring and draws an arena of the group now played; -1 when there are no arenas.
    int GetNextMap();

private:
    Prefs* store_;
    int unsavedLastGroup_ = -1;  // the group last played while savesLastGroup is off
};

}  // namespace lf
