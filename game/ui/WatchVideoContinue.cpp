// The revive offer's countdown and buttons.
#include "game/ui/WatchVideoContinue.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/services/RewardedVideo.h"

namespace lf {

// Opening again starts over with the new lists and a full countdown; the label and bar follow at
// the next Update.
void WatchVideoContinue::ShowPanel(std::shared_ptr<CallbackList> onDone, std::shared_ptr<CallbackList> onFail) {
    onWatchDoneEvent = std::move(onDone);
    onWatchFailEvent = std::move(onFail);
    panelShown = true;
    ++panelScaleAnimationRestarts;
    nothanksbuttonShown = false;
    counting = true;
    timeToCount = kCountdownSeconds;
}

void WatchVideoContinue::Update() {
    if (!counting) return;
    timeToCount -= time().deltaTime;
    // Cuts the fraction off: 9.98 s left shows 9, and the last second shows 0.
    lbTimeCount = fmt::format("{}", static_cast<int>(std::trunc(timeToCount)));
    sprBarWidth = RoundHalfEven(static_cast<double>(timeToCount * kBarPixelsPerSecond));
    // Once shown, the button stays until the next ShowPanel.
    if (timeToCount <= kNoThanksFrom && !nothanksbuttonShown) nothanksbuttonShown = true;
    if (timeToCount <= 0.0f) {
        NoThanks();
        counting = false;
    }
}

void WatchVideoContinue::WatchAdsToRevive() {
    Log("Watch video to revive");
    // Stopped before the request, so Update cannot run out and call the fail list while the video
    // plays.
    counting = false;
    if (ads) ads->ShowRewarded(onWatchDoneEvent, onWatchFailEvent);
}

void WatchVideoContinue::NoThanks() {
    // Keep the list alive while it runs: its listeners may hide this panel and drop the pointer.
    if (std::shared_ptr<CallbackList> fail = onWatchFailEvent) fail->Invoke();
    // Hidden after the list has run, and also when there is no list.
    HidePanel();
}

void WatchVideoContinue::HidePanel() {
    counting = false;
    panelShown = false;
}

}  // namespace lf
