// The services put into a scene work end to end in the automatic modes of headless runs.
#include "game/services/ServicesSetup.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/Const.h"
#include "game/services/KivAD.h"
#include "game/services/KivSO.h"
#include "tests/game/services/ServicesFixture.h"

namespace lf {
namespace {

TEST(ServicesSetup, AutomaticAnswersDriveTheRewardedPaths) {
    testing::LogCapture log;
    auto previous = Prefs::SetCurrent(Prefs::OpenInMemory());
    for (auto mode : {platform::AutoAds::Watch, platform::AutoAds::Decline}) {
        Scene scene;
        const Services s = AddServices(scene, {mode, "", ""});
        ASSERT_TRUE(s.bridge && s.ads && s.share);
        EXPECT_EQ(AdsManagerInfo::Instance, s.bridge);
        EXPECT_EQ(scene.FindObjectOfType<KivAD>(), s.ads);
        EXPECT_TRUE(Const::SERVER_URL.empty());
        for (int i = 0; i < 70; ++i) scene.StepFixed();
        ASSERT_TRUE(s.ads->IsRewardedReady());
        int done = 0, failed = 0;
        auto onDone = std::make_shared<CallbackList>();
        auto onFailed = std::make_shared<CallbackList>();
        onDone->AddListener([&] { ++done; });
        onFailed->AddListener([&] { ++failed; });
        s.ads->ShowRewarded(onDone, onFailed);
        scene.RunFor(2.2);
        EXPECT_EQ(done, mode == platform::AutoAds::Watch ? 1 : 0);
        EXPECT_EQ(failed, mode == platform::AutoAds::Decline ? 1 : 0);
        scene.Clear();
        EXPECT_EQ(AdsManagerInfo::Instance, nullptr);
    }
    EXPECT_EQ(Const::SwitchServiceUrl("switch.example.org"), "https://switch.example.org/s/SwitchingState.aspx");
    DesktopPublisherLayer().SetAutoAds(platform::AutoAds::Off);
    Prefs::SetCurrent(std::move(previous));
}

}  // namespace
}  // namespace lf
