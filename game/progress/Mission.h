#pragma once
// One daily mission slot. Only the slot number and kind are held here; target, progress and
// collection state are read from and written to the saved state under the slot's keys
// ("DailyMissionType" + n, "DailyMissionAmount" + n, "DailyMissionProgress" + n,
// "DailyMissionCollect" + n), so they survive restarts within the day.

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/progress/MissionType.h"

namespace lf {

class Mission {
public:
    // A new mission in slot `missionOrder` of `store`: progress 0, the kind, a target drawn by the
    // kind's rule from lf::Rng(), not collected; all stored at once. The store must outlive it.
    Mission(Prefs& store, int missionOrder, MissionType type);
    // The stored mission of slot `missionOrder`; its kind is read from the slot's type key.
    Mission(Prefs& store, int missionOrder);

    int missionOrder;  // the slot n, from 0; fixed at construction (the keys are made from it)
    MissionType type;

    const std::string& PrefKeyType() const { return keyType_; }
    const std::string& PrefKeyAmount() const { return keyAmount_; }
    const std::string& PrefKeyProgress() const { return keyProgress_; }
    const std::string& PrefKeyCollect() const { return keyCollect_; }

    // The slot's stored kind (int, default 0; a value outside the enum reads as 0).
    int IntType() const;
    void SetIntType(int type) const;
    // Target (float, default 0): a stored target the kind's rule cannot draw reads as 0.
    float Amount() const;
    void SetAmount(float amount) const;
    // Progress so far (float, default 0; a negative or non-finite value reads as 0); may pass
    // the target. Play feeds it with Commit::Soon: it reaches the file with the next commit.
    float CurrentProgress() const;
    void SetCurrentProgress(float progress, Prefs::Commit when = Prefs::Commit::Now) const;
    // True once the prize was collected (stored 1). Setting true takes effect only when IsDone.
    bool Collected() const;
    void SetCollected(bool collected) const;

    bool IsDone() const;
    // Prize in coins: Amount x the kind's factor, to the nearest integer (halves to even);
    // 0 for a kind outside the enum.
    int Reward() const;
    // The kind's text through the word table with {0} replaced by the target ("" for a kind
    // outside the enum).
    std::string Description() const;

    // The target rule of a kind: an integer draw from lf::Rng(). 0 for a kind outside the enum.
    static float DrawAmount(MissionType type);

private:
    // The slot's keys, made once: progress is fed from the frame loop and physics steps.
    std::string keyType_, keyAmount_, keyProgress_, keyCollect_;
    Prefs* store_;
    void MakeKeys();
};

}  // namespace lf
