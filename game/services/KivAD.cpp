// Ad service: SDK set-up, rewarded requests over the native channel, delayed delivery, remote config.
#include "game/services/KivAD.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Http.h"
#include "engine/prefs/Prefs.h"
#include "game/services/AdsManagerInfo.h"

namespace lf {

// Ad network events raise flags here, and Update turns those flags into callbacks on the frame
// loop. Success takes another path: ShowRewarded hands the native channel a completion, which
// starts RequestServer, and that runs the success list after its wait. Start sets up the network
// and the rewarded video through Init before it fetches the remote configuration. That text passes
// through ApplyAdsConfig into the preference store, where TimeShowAd reads it back.
float KivAD::TimeShowAd(const Prefs& store) {
    return store.GetFloat("TimeShowAd", 60.0f, 0.0f, std::numeric_limits<float>::max());
}
void KivAD::SetTimeShowAd(Prefs& store, float seconds) { store.SetFloat("TimeShowAd", seconds); }

void KivAD::Start() {
    AdNetwork().SetHasUserConsent(true);
    AdNetwork().InitializeMediation();
    Init();
    LoadAdsConfig(getURL, [&store = scene().prefs()](const std::string& text) {
        if (!text.empty()) ApplyAdsConfig(store, text);
    });
}

void KivAD::Init() {
    AdNetwork().Initialize(appId);
    // A repeated Init must drop the previous pair first: the ids are overwritten below, so
    // OnDestroy could no longer remove the old listeners, and they hold a raw this.
    if (rewardBasedVideo) {
        rewardBasedVideo->OnAdRewarded.Remove(rewardedListener_);
        rewardBasedVideo->OnAdClosed.Remove(closedListener_);
    }
    rewardBasedVideo = &AdNetwork().RewardedVideo();
    rewardedListener_ = rewardBasedVideo->OnAdRewarded.Add([this] { rewardDone = true; });
    closedListener_ = rewardBasedVideo->OnAdClosed.Add([this] { rewardClosed = true; });
    LoadRewarded();
}

void KivAD::OnDestroy() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->OnAdRewarded.Remove(rewardedListener_);
    rewardBasedVideo->OnAdClosed.Remove(closedListener_);
    rewardBasedVideo = nullptr;
}

void KivAD::LoadRewarded() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest{}, rewardedId);
}

bool KivAD::IsRewardedReady() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void KivAD::ShowRewarded(std::shared_ptr<CallbackList> onCompleted, std::shared_ptr<CallbackList> onFailed) {
    Log("看视频获得奖励-------------------");
    // A request without a failure callback must not inherit the previous request's one.
    onRewardFailed = std::move(onFailed);
    if (!AdsManagerInfo::Instance) return;
    // The channel may answer after this component is gone, so the lambda holds a Ref and looks the
    // component up again at that moment.
    Ref<Component> self(this);
    AdsManagerInfo::Instance->PlayAdsVideo([self, onCompleted] {
        if (auto* ad = dynamic_cast<KivAD*>(self.Get())) ad->StartCoroutine(ad->RequestServer(onCompleted));
    });
}

Routine KivAD::RequestServer(std::shared_ptr<CallbackList> onCompleted) {
    co_await WaitSeconds{2.0};
    onRewardCompleted = std::move(onCompleted);
    if (onRewardCompleted) onRewardCompleted->Invoke();
}

void KivAD::Update() {
    AdNetwork().Update(time().unscaledTime);
    // The outcome is decided at the close: a reward flag alone waits here until the video has also
    // closed.
    if (rewardClosed) {
        rewardClosed = false;
        if (rewardDone) {
            // Rewarded: the success callback comes from the channel's confirmation (RequestServer),
            // so it is not run here a second time; the request can no longer fail.
            rewardDone = false;
            onRewardFailed.reset();
        } else if (onRewardFailed) {
            // The list is moved out before it runs, so a callback that calls ShowRewarded can
            // store a new failure list without destroying the one being executed.
            const std::shared_ptr<CallbackList> failed = std::move(onRewardFailed);
            onRewardFailed.reset();
            failed->Invoke();
        }
    }
    if (interstialClosed) {
        interstialClosed = false;
        if (onIntersitialClosed) onIntersitialClosed->Invoke();
    }
}

void KivAD::LoadAdsConfig(const std::string& url, std::function<void(const std::string&)> callback) {
    StartCoroutine(loadFileFromURL(url, std::move(callback)));
}

// Both parameters are taken by value because the coroutine outlives the caller's arguments across
// its suspensions.
Routine KivAD::loadFileFromURL(std::string url, std::function<void(const std::string&)> callback) {
    if (url.empty()) co_return;
    platform::HttpOptions options;
    options.expectJson = true;  // the configuration is a JSON object; anything else is no configuration
    auto request = platform::Http::Instance().Get(url, options);
    while (!request->Finished()) {
        platform::Http::Instance().Poll();
        // Checking again right after Poll lets a download that completes in this poll continue
        // without waiting another frame.
        if (request->Finished()) break;
        co_await NextFrame{};
    }
    if (!request->Succeeded())
        Logf("ads config: download failed ({})", request->Error().empty() ? "HTTP " + std::to_string(request->Status()) : request->Error());
    if (callback) callback(request->Succeeded() ? request->Body() : std::string());
}

bool KivAD::ApplyAdsConfig(Prefs& store, const std::string& text) {
    if (text.empty()) return true;
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // takes the same exit as a valid array.
    const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        Log("ads config: not a JSON object; ignored");
        return false;
    }
    float seconds = 0.0f;
    const auto member = j.find("timeshow");
    if (member != j.end()) {
        // The range is tested as a double before narrowing: 1e39 is a valid double but exceeds the
        // largest float, about 3.4e38, so it is refused.
        const bool finite = member->is_number() && std::abs(member->get<double>()) <= std::numeric_limits<float>::max();
        if (!finite) {
            Log("ads config: \"timeshow\" is not a number; ignored");
            return false;
        }
        seconds = member->get<float>();
    }
    SetTimeShowAd(store, seconds);
    return true;
}

}  // namespace lf
