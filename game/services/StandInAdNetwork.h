#pragma once
// Our own ad network for platforms without one. Its rewarded videos are the ones the native
// channel shows: a video counts as loaded a moment (loadSeconds of real time) after a load
// request, and only while the channel is open; a show request through the channel uses it up and
// it reloads by itself once the channel answers. The channel's answers raise the events: cmd 8 with
// flag "1" gives "rewarded" then "closed", with flag "0" only "closed".

#include "game/services/AdNetworkSdk.h"

namespace lf {

class StandInAdNetwork final : public AdNetworkSdk {
public:
    explicit StandInAdNetwork(double loadSeconds = 1.0);
    ~StandInAdNetwork() override;
    StandInAdNetwork(const StandInAdNetwork&) = delete;
    StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void InitializeMediation() override { mediationReady_ = true; }
    void Initialize(const std::string& appId) override;
    RewardBasedVideoAd& RewardedVideo() override { return video_; }
    void Update(double realNow) override;

    bool consent() const { return consent_; }
    bool mediationReady() const { return mediationReady_; }
    const std::string& appId() const { return appId_; }
    const std::string& adUnitId() const { return video_.unitId; }

private:
    struct Video final : RewardBasedVideoAd {
        bool IsLoaded() const override;
        void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
        std::string unitId;
        bool loaded = false;
        bool loadPending = false;  // asked to load; readyAt set at the next Update
        double readyAt = -1;
        double loadSeconds = 1.0;
    };
    void OnCommand(int cmd);
    void OnAnswer(int cmd, bool flag);

    Video video_;
    bool consent_ = false;
    bool mediationReady_ = false;
    std::string appId_;
    Event<int>::Id commandListener_ = 0;
    Event<int, bool>::Id answerListener_ = 0;
};

}  // namespace lf
