#pragma once
// The ad service of the scene: initialises the ad network, keeps its rewarded-video object, asks
// the native channel to play rewarded videos, fetches the remote ad configuration, and turns the
// network's events into callbacks on the frame loop. Callers find it by type in the scene.
//
// Rewarded requests: the success callback runs 2 s of game time after the channel confirms the
// reward (waiting while the time scale is 0); the failure callback runs on the frame after the
// video closed without a reward, and never while the video may still reward. Each request replaces
// both callbacks of the one before it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/AdNetworkSdk.h"
#include "game/services/RewardedVideo.h"

namespace lf {

class Prefs;

class KivAD : public Component, public RewardedVideo {
public:
    // The settings the scene gives: ad account ids and the configuration address (empty: none asked).
    static inline std::string defaultAppId;
    static inline std::string defaultRewardedId;
    static inline std::string defaultConfigUrl;

    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::shared_ptr<CallbackList> onRewardCompleted;
    std::shared_ptr<CallbackList> onRewardFailed;
    std::shared_ptr<CallbackList> onIntersitialClosed;
    bool rewardDone = false;
    bool rewardClosed = false;
    bool interstialClosed = false;
    std::string getURL = defaultConfigUrl;
    std::string appId = defaultAppId;
    std::string rewardedId = defaultRewardedId;

    // "TimeShowAd" in the preference store: seconds between interstitials (default 60).
    static float TimeShowAd(const Prefs& store);
    static void SetTimeShowAd(Prefs& store, float seconds);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void LoadRewarded();
    void LoadInterstial() {}
    // Interstitials are shown through the native channel by the screens; this keeps nothing.
    void ShowInterstial() override {}
    void Interstitial_OnAdClosed() { interstialClosed = true; }
    bool IsRewardedReady() override;
    // onFailed may be null: then a video closed without reward runs nothing.
    void ShowRewarded(std::shared_ptr<CallbackList> onCompleted, std::shared_ptr<CallbackList> onFailed) override;

    Routine RequestServer(std::shared_ptr<CallbackList> onCompleted);
    void LoadAdsConfig(const std::string& url, std::function<void(const std::string&)> callback);
    Routine loadFileFromURL(std::string url, std::function<void(const std::string&)> callback);
    // Stores the "timeshow" member of a configuration text in `store` (0 when the object lacks it). An empty
    // text, one that is not a JSON object, or a "timeshow" that is not a finite number changes
    // nothing; false then (except for the empty text, which is simply no configuration).
    static bool ApplyAdsConfig(Prefs& store, const std::string& text);

private:
    Event<>::Id rewardedListener_ = 0;
    Event<>::Id closedListener_ = 0;
};

}  // namespace lf
