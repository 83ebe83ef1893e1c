#pragma once
// The rewarded-video service as the director and the in-game screens use it: whether a video is
// loaded, and showing one with a success and an optional failure list. The ad service (KivAD)
// provides it in the full game; StandInRewardedVideo serves where there is none (headless
// levels, tests): a video is always ready and its answer comes like the real delivery, 2 s of
// game time after the request (frozen while time is stopped).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace lf {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual bool IsRewardedReady() = 0;
    // Exactly one of the lists runs later, on the frame loop; onFailed may be null.
    virtual void ShowRewarded(std::shared_ptr<CallbackList> onCompleted, std::shared_ptr<CallbackList> onFailed) = 0;
    // Asks for an interstitial; nothing comes back.
    virtual void ShowInterstial() {}
};

class StandInRewardedVideo : public Component, public RewardedVideo {
public:
    enum class Answer { Watch, Decline };
    Answer answer = Answer::Watch;   // how every shown video ends
    bool ready = true;               // what IsRewardedReady reports
    float deliveryDelay = 2.0f;      // game seconds from the request to the answer
    int shown = 0;                   // videos requested

    bool IsRewardedReady() override { return ready; }
    void ShowRewarded(std::shared_ptr<CallbackList> onCompleted, std::shared_ptr<CallbackList> onFailed) override;
    void ShowInterstial() override {}
};

}  // namespace lf
