// The stand-in rewarded video: answers after the delivery delay in game time.
#include "game/services/RewardedVideo.h"

#include <utility>

namespace lf {
namespace {
Routine Deliver(float delay, std::shared_ptr<CallbackList> list) {
    co_await WaitSeconds(delay);
    if (list) list->Invoke();
}
}  // namespace

void StandInRewardedVideo::ShowRewarded(std::shared_ptr<CallbackList> onCompleted,
                                        std::shared_ptr<CallbackList> onFailed) {
    ++shown;
    StartCoroutine(Deliver(deliveryDelay, answer == Answer::Watch ? std::move(onCompleted) : std::move(onFailed)));
}

}  // namespace lf
