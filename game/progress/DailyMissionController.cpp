// Daily set-up, progress, badge and prizes.
#include "game/progress/DailyMissionController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/IntList.h"
#include "game/progress/PersistenData.h"

namespace lf {
namespace {
// Keeps the daily set in step with the calendar and pays for finished missions. Start compares
// today with the stored day, then either draws and stores a new set or rebuilds each slot from its
// saved values. Progress, badge and prize calls all work on todayMissions, so they do nothing
// until Start has filled it. Adding progress doesn't refresh the badge; that happens in
// CheckMissions, which CollectPrize calls itself after paying.
constexpr const char* kMissionDayKey = "MissionDay";
const platform::LocalDate kNoMissionDay{1970, 1, 1};
}  // namespace

// The text runs day, month, year, but LocalDate is built year first, hence the reversed indexes:
// "5:3:2026" becomes {2026, 3, 5}. Pieces after the third are ignored.
platform::LocalDate DailyMissionController::MissionDay(const Prefs& store) {
    const std::string text = store.GetString(kMissionDayKey, "1:1:1970");
    const std::optional<std::vector<int>> pieces = ParseIntList(text);
    if (pieces && pieces->size() >= 3) {
        const platform::LocalDate day{(*pieces)[2], (*pieces)[1], (*pieces)[0]};
        if (platform::IsValidDate(day)) return day;
    }
    store.ReportInvalid(kMissionDayKey, fmt::format("holds \"{}\", not a date; it reads as 1:1:1970", text));
    return kNoMissionDay;
}

void DailyMissionController::SetMissionDay(Prefs& store, const platform::LocalDate& day) {
    store.SetString(kMissionDayKey, JoinIntList({day.day, day.month, day.year}));
}

void DailyMissionController::Start() { SetUpToday(); }

void DailyMissionController::SetUpToday() {
    const int slots = std::clamp(missionCount, 0, kMaxSlots);
    todayMissions.clear();
    todayMissions.reserve(static_cast<size_t>(slots));
    const platform::LocalDate today = platform::Today();
    Prefs& store = scene().prefs();
    // Strictly later: with the clock set back, the stored set stays until the calendar passes the
    // stored day.
    if (today > MissionDay(store)) {
        Prefs::Batch together(store);  // the day and its missions, or none of them
        SetMissionDay(store, today);
        std::vector<MissionType> pool;
        for (int k = 0; k < kMissionTypeCount; ++k) pool.push_back(static_cast<MissionType>(k));
        for (int i = 0; i < slots; ++i) {
            // The upper end is exclusive, so the pick is a valid index. Erasing the picked kind
            // keeps the slots distinct, and the pool can't run dry because slots is at most the
            // number of kinds.
            const size_t pick = static_cast<size_t>(Rng().Range(0, static_cast<int>(pool.size())));
            const MissionType kind = pool[pick];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
            todayMissions.emplace_back(store, i, kind);
        }
    } else {
        for (int i = 0; i < slots; ++i) todayMissions.emplace_back(store, i);
    }
}

void DailyMissionController::AddMissionProgress(MissionType type, float amount) {
    if (!std::isfinite(amount)) return;  // a broken feed must not spoil the saved progress
    for (const Mission& m : todayMissions) {
        if (m.type != type || m.IsDone()) continue;
        // Fed many times a second (distance run, every frame): saved with the next commit.
        m.SetCurrentProgress(m.CurrentProgress() + amount, Prefs::Commit::Soon);
        return;
    }
}

void DailyMissionController::CheckMissions() {
    if (todayMissions.empty()) return;
    bool waiting = false;
    for (const Mission& m : todayMissions)
        if (m.IsDone() && !m.Collected()) waiting = true;
    badgeShown_ = waiting;
    badge.Invoke(waiting);
}

bool DailyMissionController::CollectPrize(int id) {
    if (id < 0 || static_cast<size_t>(id) >= todayMissions.size()) return false;
    const Mission& m = todayMissions[static_cast<size_t>(id)];
    if (m.Collected() || !m.IsDone()) return false;
    Prefs::Batch together(scene().prefs());  // the prize and its collection, or neither
    PersistenData::Of(*this).AddCoin(m.Reward());
    m.SetCollected(true);
    CheckMissions();
    return true;
}

}  // namespace lf
