#pragma once
// The revive offer: a panel with a ten-second countdown opened by the director when the
// player's stickman dies and a rewarded video is ready. "No, Thanks" appears from 5 s on; at 0 s
// the offer declines itself. The video button stops the countdown (the panel stays up) and asks
// the ad service to play a video with the director's two lists; exactly one of them runs.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace lf {

class RewardedVideo;

class WatchVideoContinue : public Component {
public:
    std::shared_ptr<CallbackList> onWatchDoneEvent;
    std::shared_ptr<CallbackList> onWatchFailEvent;
    // Shown state of the panel's widgets (the screens lay them out and draw them).
    bool panelShown = false;
    int panelScaleAnimationRestarts = 0;  // the panel's scale animation restarted from its start
    bool nothanksbuttonShown = false;
    float timeToCount = 10.0f;  // seconds left
    int sprBarWidth = 360;      // pixels: timeToCount x 36, rounded half to even
    std::string lbTimeCount;
    bool counting = false;
    // Where WatchAdsToRevive sends the request.
    RewardedVideo* ads = nullptr;

    static constexpr float kCountdownSeconds = 10.0f;
    static constexpr float kNoThanksFrom = 5.0f;
    static constexpr float kBarPixelsPerSecond = 36.0f;

    void ShowPanel(std::shared_ptr<CallbackList> onDone, std::shared_ptr<CallbackList> onFail);
    void WatchAdsToRevive();
    void NoThanks();
    void HidePanel();

    void Update() override;
};

}  // namespace lf
