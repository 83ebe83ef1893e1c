// The ad service: readiness, delivery 2 s after the confirmation (also across a pause), failure
// only after the video closed, no leftovers between requests, and the remote configuration.
#include "game/services/KivAD.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/DesktopPublisher.h"
#include "engine/prefs/Prefs.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/StandInAdNetwork.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/game/services/ServicesFixture.h"

namespace lf {
namespace {

using lf::testing::CannedResponse;
using lf::testing::LoopbackServer;
using lf::testing::ReceivedRequest;

struct AdFixture : ::testing::Test {
    testing::LogCapture log;
    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // before the scene: it outlives the scene's objects
    // Load time in seconds: the video is not ready 0.9 s after Start and is ready by 1.1 s.
    StandInAdNetwork network{1.0};
    platform::DesktopPublisher publisher;
    Scene scene;
    AdsManagerInfo* bridge = nullptr;
    KivAD* ad = nullptr;
    int completed = 0, failed = 0;
    std::shared_ptr<CallbackList> onCompleted = std::make_shared<CallbackList>();
    std::shared_ptr<CallbackList> onFailed = std::make_shared<CallbackList>();

    AdFixture() {
        scene.SetPrefs(*store);
        SetAdNetwork(&network);
        onCompleted->AddListener([this] { ++completed; });
        onFailed->AddListener([this] { ++failed; });
    }
    // The order matters: the scene's components go first, while the network they use is still
    // installed, and only then is the global pointer cleared.
    ~AdFixture() override {
        scene.Clear();
        SetAdNetwork(nullptr);
    }
    void Build(const std::string& configUrl = "") {
        bridge = scene.CreateObject("AdsManager")->AddComponent<AdsManagerInfo>(&publisher);
        auto* obj = scene.CreateObject("Ads");
        ad = obj->AddComponent<KivAD>();
        // Set after the component exists but before the first frame, so that Start already finds
        // the address.
        ad->getURL = configUrl;
        scene.StepFixed();  // Start
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it a product such as 107.999 for 1.8 s
        // would be cut to 107 frames instead of 108.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) scene.StepFixed();
    }
    void WaitReady() {
        // Gives up after 200 frames, about 3.3 s, which leaves ample room for the 1.0 s load.
        for (int i = 0; i < 200 && !ad->IsRewardedReady(); ++i) scene.StepFixed();
        ASSERT_TRUE(ad->IsRewardedReady());
    }
};

TEST_F(AdFixture, StartSetsUpTheNetworkAndTheVideoLoadsAMomentLater) {
    // These defaults are static and are read during Start, so they must be set before Build. They
    // are cleared right after it to keep them out of other tests, and the network has its own
    // copies by then.
    KivAD::defaultAppId = "app-id-setting";
    KivAD::defaultRewardedId = "unit-id-setting";
    Build();
    KivAD::defaultAppId.clear();
    KivAD::defaultRewardedId.clear();
    EXPECT_TRUE(network.consent());
    EXPECT_TRUE(network.mediationReady());
    EXPECT_EQ(network.appId(), "app-id-setting");
    EXPECT_EQ(network.adUnitId(), "unit-id-setting");
    EXPECT_EQ(ad->rewardBasedVideo, &network.RewardedVideo());
    Run(0.9);
    EXPECT_FALSE(ad->IsRewardedReady());
    Run(0.2);
    EXPECT_TRUE(ad->IsRewardedReady());
}

TEST_F(AdFixture, WatchedVideoPaysTwoSecondsAfterTheConfirmationOnce) {
    Build();
    WaitReady();
    ad->ShowRewarded(onCompleted, onFailed);
    EXPECT_EQ(log.Count("看视频获得奖励-------------------"), 1);
    EXPECT_FALSE(ad->IsRewardedReady());  // in use
    // The times below add up from the request: the answer comes at about 5 s and payment is due at
    // about 7 s. The checks fall at 6.8 s, still unpaid, and at 7.2 s, paid.
    Run(5.0);  // the card counts down and answers watched
    EXPECT_EQ(publisher.View().card, platform::PublisherCard::None);
    // The answer came at about 5 s; delivery follows 2 s of game time later.
    EXPECT_EQ(completed, 0);
    Run(1.8);
    EXPECT_EQ(completed, 0);
    Run(0.4);
    EXPECT_EQ(completed, 1);
    // Runs on to about 10.2 s, long enough for a second payment to show up.
    Run(3.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(ad->IsRewardedReady());  // reloaded after the show
}

TEST_F(AdFixture, DeliveryWaitsWhileTimeIsStopped) {
    Build();
    WaitReady();
    ad->ShowRewarded(onCompleted, onFailed);
    Run(5.1);
    // About 0.1 s of the 2 s delay has passed here. Frames go on but game time stands still, so a
    // delay counted in frames or real time would pay during the next 10 s.
    scene.time().timeScale = 0;
    Run(10.0);
    EXPECT_EQ(completed, 0);
    scene.time().timeScale = 1;
    // Brings the delay to about 1.6 s, still too early. The 0.6 s that follow take it to about 2.2
    // s.
    Run(1.5);
    EXPECT_EQ(completed, 0);
    Run(0.6);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdFixture, FailureRunsOnlyOnceTheVideoClosedWithoutReward) {
    Build();
    WaitReady();
    ad->ShowRewarded(onCompleted, onFailed);
    Run(3.0);  // still playing: may still reward
    EXPECT_EQ(failed, 0);
    // Closes the card after 3 s of its 5 s countdown, so no reward was earned.
    publisher.Close();
    Run(2.0 / 60);  // answer on the next frame, callback on the frame after at the latest
    EXPECT_EQ(failed, 1);
    Run(3.0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(AdFixture, EachRequestReplacesTheCallbacksOfTheOneBefore) {
    Build();
    WaitReady();
    ad->ShowRewarded(onCompleted, onFailed);  // watched
    // Covers the 5 s video and the 2 s delay, so the first request is fully paid before the second
    // begins.
    Run(7.5);
    ASSERT_EQ(completed, 1);
    int secondCompleted = 0;
    auto second = std::make_shared<CallbackList>();
    second->AddListener([&] { ++secondCompleted; });
    WaitReady();
    // The null replaces the earlier failure list as well. If it were taken as "keep the old one",
    // the decline below would raise failed to 1.
    ad->ShowRewarded(second, nullptr);  // no failure callback, declined
    Run(1.0);
    publisher.Close();
    Run(4.0);
    EXPECT_EQ(failed, 0);         // the first request's failure is not reused
    EXPECT_EQ(completed, 1);      // nor is its success paid again
    EXPECT_EQ(secondCompleted, 0);
}

TEST_F(AdFixture, AutomaticWatchAnswersAtOnceAndNoChannelMeansNotReady) {
    platform::DesktopPublisher autoWatch({5.0f, 1.5f, platform::AutoAds::Watch});
    // Built by hand, because Build would connect the bridge to the fixture's own publisher, which
    // waits for the countdown.
    bridge = scene.CreateObject("AdsManager")->AddComponent<AdsManagerInfo>(&autoWatch);
    ad = scene.CreateObject("Ads")->AddComponent<KivAD>();
    scene.StepFixed();
    WaitReady();
    ad->ShowRewarded(onCompleted, onFailed);
    // There is no countdown in this mode, so only the 2 s delay has to pass.
    Run(2.1);
    EXPECT_EQ(completed, 1);
    bridge->isOpen = false;
    // Longer than the 1.0 s load, so the video is not ready because the channel is closed and not
    // because it is still loading.
    Run(1.5);
    EXPECT_FALSE(ad->IsRewardedReady());
    scene.Clear();  // before the local publisher goes
}

TEST_F(AdFixture, RemoteConfigurationIsFetchedAndStored) {
    std::string answer = R"({"timeshow":45})";
    LoopbackServer server([&](const ReceivedRequest&) { return CannedResponse{200, answer}; });
    // An empty store reads as 60, which the loop below uses to notice that a new value has
    // arrived.
    EXPECT_FLOAT_EQ(KivAD::TimeShowAd(*store), 60.0f);
    Build(server.Url("/ads.json"));
    for (int i = 0; i < 2500 && KivAD::TimeShowAd(*store) == 60.0f; ++i) {
        scene.StepFixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FLOAT_EQ(KivAD::TimeShowAd(*store), 45.0f);
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "GET");
    EXPECT_EQ(server.Received()[0].path, "/ads.json");
}

TEST_F(AdFixture, NoConfigurationAddressMeansNoRequest) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, R"({"timeshow":5})"}; });
    Build("");
    Run(0.5);
    EXPECT_TRUE(server.Received().empty());
    EXPECT_FLOAT_EQ(KivAD::TimeShowAd(*store), 60.0f);
}

TEST_F(AdFixture, FailedDownloadLeavesTheIntervalUnchanged) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{500, R"({"timeshow":5})"}; });
    // 30 differs from both the default of 60 and the 5 in the answer, so either a reset or an
    // applied error page would show.
    KivAD::SetTimeShowAd(*store, 30);
    Build(server.Url("/ads.json"));
    for (int i = 0; i < 2500 && log.Count("ads config: download failed") == 0; ++i) {
        scene.StepFixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Some extra frames, so that a late write or a second attempt would still be caught.
    Run(0.3);
    EXPECT_FLOAT_EQ(KivAD::TimeShowAd(*store), 30.0f);
    EXPECT_EQ(log.Count("ads config: download failed"), 1);
    EXPECT_EQ(server.Received().size(), 1u);
}

// An answer that is not JSON, or a redirect to another host, is no configuration: the interval
// stays and the other host is never asked.
TEST_F(AdFixture, ConfigurationNotSentAsJsonOrFromElsewhereIsIgnored) {
    LoopbackServer elsewhere([](const ReceivedRequest&) { return CannedResponse{200, R"({"timeshow":5})"}; });
    const std::string away = "http://localhost:" + std::to_string(elsewhere.port()) + "/ads.json";
    // The first answer has a usable body but the wrong type, and the second sends the request to
    // the other server.
    const CannedResponse answers[] = {CannedResponse{200, R"({"timeshow":5})", "text/html"},
                                      CannedResponse{307, "", "text/html", 0, away}};
    for (const CannedResponse& answer : answers) {
        LoopbackServer server([&](const ReceivedRequest&) { return answer; });
        KivAD::SetTimeShowAd(*store, 30);
        Build(server.Url("/ads.json"));
        for (int i = 0; i < 2500 && log.Count("ads config: download failed") == 0; ++i) {
            scene.StepFixed();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(log.Count("ads config: download failed"), 1) << answer.status;
        EXPECT_FLOAT_EQ(KivAD::TimeShowAd(*store), 30.0f) << answer.status;
        scene.Clear();
        // Both rounds wait for the same log line, so the first round's line would end the second
        // wait at once.
        log.lines.clear();
    }
    EXPECT_TRUE(elsewhere.Received().empty());
}

// A valid object without timeshow stores 0, while anything unreadable leaves the old value alone.
// That includes a string, a null, a nested object and 1e300, which does not fit in a float.
TEST(AdsConfig, StoresTimeshowAndIgnoresBadConfigurations) {
    const std::unique_ptr<Prefs> store = Prefs::OpenInMemory();
    struct Case {
        const char* text;
        float stored;  // what "TimeShowAd" reads afterwards, starting from 33
    };
    const Case cases[] = {
        {R"({"timeshow":45})", 45.0f},
        {R"({"timeshow":12.5,"other":[1]})", 12.5f},
        {R"({})", 0.0f},
        {"", 33.0f},
        {"not json", 33.0f},
        {"[45]", 33.0f},
        {"45", 33.0f},
        {R"({"timeshow":"45"})", 33.0f},
        {R"({"timeshow":null})", 33.0f},
        {R"({"timeshow":1e300})", 33.0f},
        {R"({"timeshow":{"v":1}})", 33.0f},
    };
    for (const Case& c : cases) {
        // Starts each case from 33 again, so a value stored by the case before cannot pass for
        // this one's result.
        KivAD::SetTimeShowAd(*store, 33);
        KivAD::ApplyAdsConfig(*store, c.text);
        EXPECT_FLOAT_EQ(KivAD::TimeShowAd(*store), c.stored) << c.text;
    }
}

}  // namespace
}  // namespace lf
