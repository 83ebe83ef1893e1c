#pragma once
// The daily missions: a fresh set of distinct kinds each calendar day, fed by play through
// AddMissionProgress, paid on the daily missions screen through CollectPrize, and announced in
// the menu by a badge while a prize waits.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Clock.h"
#include "game/progress/Mission.h"

namespace lf {

class DailyMissionController : public Component {
public:
    // At most one mission of each kind per day, so at most this many slots.
    static constexpr int kMaxSlots = kMissionTypeCount;

    // Number of daily slots (scene setting, 0..kMaxSlots; more are treated as kMaxSlots).
    int missionCount = 3;
    // The day's missions in slot order; filled when the component starts.
    std::vector<Mission> todayMissions;
    // The menu badge: invoked with true to show the badge object and play its scale
    // animation forward, with false to hide it.
    Event<bool> badge;

    // The day the current set was drawn: "MissionDay" = "day:month:year" (default "1:1:1970";
    // a value that is not three numbers forming a real date reads as the default).
    static platform::LocalDate MissionDay(const Prefs& store);
    static void SetMissionDay(Prefs& store, const platform::LocalDate& day);

    // Draws a new set when today is later than MissionDay, else restores the stored one.
    void Start() override;

    // Adds `amount` to the first mission of `type`, in slot order, that is not done yet.
    // Nothing happens when there is none or the amount is not a finite number.
    void AddMissionProgress(MissionType type, float amount);
    // Shows the badge when some mission is done and not collected, else hides it; does
    // nothing without missions.
    void CheckMissions();
    // Pays slot `id`'s prize into the coins once: only for a mission that is done and not yet
    // collected (false otherwise, paying nothing); then marks it and re-checks the badge.
    bool CollectPrize(int id);

    // Whether the badge was last shown (for screens that draw it on demand).
    bool badgeShown() const { return badgeShown_; }

private:
    void SetUpToday();
    bool badgeShown_ = false;
};

}  // namespace lf
