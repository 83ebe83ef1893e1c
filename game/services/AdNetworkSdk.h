#pragma once
// The ad network SDK as the game uses it: consent and initialisation of the mediation adapter,
// initialisation with the application id, and the process-wide rewarded-video object with its
// "rewarded" and "closed" events. The events may come at any time; listeners only set flags.

#include <string>

#include "engine/core/Event.h"

namespace lf {

// An ad request without targeting options.
struct AdRequest {};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual bool IsLoaded() const = 0;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    CallbackList OnAdRewarded;
    CallbackList OnAdClosed;
};

class AdNetworkSdk {
public:
    virtual ~AdNetworkSdk() = default;
    // Mediation adapter.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void InitializeMediation() = 0;
    // The SDK itself.
    virtual void Initialize(const std::string& appId) = 0;
    virtual RewardBasedVideoAd& RewardedVideo() = 0;
    // Once per frame with the real time since the scene started, in seconds.
    virtual void Update(double realNow) { (void)realNow; }
};

// The SDK of the process (the stand-in network unless replaced).
AdNetworkSdk& AdNetwork();
// Replaces the SDK of the process (not owned; null restores the stand-in).
void SetAdNetwork(AdNetworkSdk* sdk);

}  // namespace lf
