#pragma once
// The daily reward: once per calendar day the menu offers the coins of the next day of a fixed
// cycle (the day after the last one collected, however long ago; after the last day the cycle
// starts again). The player takes the amount once, or twice the amount after watching a rewarded
// video. Closing without collecting saves nothing, so the same day is offered again.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "game/ui/GameUI.h"

namespace lf {

class DailyMisssionText;
class RewardedVideo;

class DailyRewardCell {
public:
    WidgetRef<Label> lbDay, lbAmount;
    WidgetRef<Sprite> spriteBG;

    // `day` and `today` count from 1.
    void SetItem(int amount, int day, int today);
};

class DailyRewardUI : public GameUI {
public:
    static constexpr float kDayRise = 600.0f;      // layout units the day cells rise
    static constexpr float kDayRiseSeconds = 0.5f;
    static constexpr float kButtonRise = 200.0f;
    static constexpr float kButtonRiseSeconds = 0.4f;
    static constexpr float kStagger = 0.1f;        // real seconds between two animations
    static constexpr float kButtonsWait = 0.25f;

    std::vector<int> rewards;                  // coins of each day of the cycle
    std::vector<DailyRewardCell> rewardItems;  // one per day, in day order
    int rewardDay = 0;                         // 0-based day being offered
    std::vector<WidgetRef<Widget>> DayTweener;          // hosts of the day cells' position animations
    std::vector<WidgetRef<Widget>> ClaimButtonTweener;  // hosts of the collect buttons' animations
    WidgetRef<Widget> btnCollectX2;  // shown only while a rewarded video is ready
    WidgetRef<Grid> gridClaim;       // row of the collect buttons; re-laid out when that one shows or hides
    Ref<DailyMisssionText> todayMarker;  // keeps a marker on the offered day's label; optional
    // The rewarded-video service for the double collection; unset: the director's, else the
    // scene's ad service.
    RewardedVideo* ads = nullptr;

    // Days in the cycle: cells that have an amount.
    int dayCount() const;
    // True while a day is offered and not yet collected.
    bool offered() const { return offered_; }
    // True while the double collection waits for its video.
    bool videoPending() const { return videoPending_; }

    // Offers the next day when the last collection was before today; returns whether it did.
    bool CheckToShowDailyReward();
    void Show(int day);
    using GameUI::Show;
    Routine TweenShow();
    void Collect();
    void CollectX2();
    // Closes the panel without collecting.
    void Close();
    // Back closes the card without collecting (as its close button does).
    bool Back() override;

    void OnDestroy() override;

private:
    RewardedVideo* Ads() const;
    void Pay(int multiplier);
    RoutineHandle tweenCoro_;
    bool offered_ = false;
    bool videoPending_ = false;
    std::vector<glm::vec2> dayHomes_, buttonHomes_;  // resting positions, taken once
};

}  // namespace lf
