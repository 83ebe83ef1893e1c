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

// AddServices builds the bridge, the ads and the share component in one call, and this test plays
// a rewarded request through them in both automatic modes. Each mode gets a new scene, while the
// saved settings are shared.
TEST(ServicesSetup, AutomaticAnswersDriveTheRewardedPaths) {
    testing::LogCapture log;
    const std::unique_ptr<Prefs> store = Prefs::OpenInMemory();
    for (auto mode : {platform::AutoAds::Watch, platform::AutoAds::Decline}) {
        Scene scene;
        scene.SetPrefs(*store);
        const Services s = AddServices(scene, {mode, "", ""});
        ASSERT_TRUE(s.bridge && s.ads && s.share);
        EXPECT_EQ(AdsManagerInfo::Instance, s.bridge);
        EXPECT_EQ(scene.FindObjectOfType<KivAD>(), s.ads);
        EXPECT_TRUE(Const::SERVER_URL.empty());
        // 70 frames are a little under 1.2 s, time for Start to run and the first video to load.
        for (int i = 0; i < 70; ++i) scene.StepFixed();
        ASSERT_TRUE(s.ads->IsRewardedReady());
        int done = 0, failed = 0;
        auto onDone = std::make_shared<CallbackList>();
        auto onFailed = std::make_shared<CallbackList>();
        onDone->AddListener([&] { ++done; });
        onFailed->AddListener([&] { ++failed; });
        s.ads->ShowRewarded(onDone, onFailed);
        // Long enough for the 2 s delay before a watched video pays. A declined one reports its
        // failure within the same time, so each mode raises exactly one of the counters.
        scene.RunFor(2.2);
        EXPECT_EQ(done, mode == platform::AutoAds::Watch ? 1 : 0);
        EXPECT_EQ(failed, mode == platform::AutoAds::Decline ? 1 : 0);
        // The callbacks refer to the counters of this round, so the components go while those
        // still exist. The bridge must also clear its static pointer.
        scene.Clear();
        EXPECT_EQ(AdsManagerInfo::Instance, nullptr);
    }
    EXPECT_EQ(Const::SwitchServiceUrl("switch.example.org"), "https://switch.example.org/s/SwitchingState.aspx");
    // This publisher layer is shared and would otherwise stay in Decline, the last mode of the
    // loop, for later tests.
    DesktopPublisherLayer().SetAutoAds(platform::AutoAds::Off);
}

// The switch host setting is a host name and nothing more, so no path or query rides along into
// the service's address; the saved addresses are read back, and a bad saved one is not used.
TEST(ServicesSetup, AddressesComeFromTheSavedSettingsAndAreChecked) {
    testing::LogCapture log;
    const std::unique_ptr<Prefs> store = Prefs::OpenInMemory();
    EXPECT_EQ(Const::SwitchServiceUrl("switch.example.org:8443"), "https://switch.example.org:8443/s/SwitchingState.aspx");
    // A path with a query, another path ending in a fragment, a user part before the host, and a
    // bare query: each would change where the request goes or what it asks for. A port, as in the
    // line above, is allowed.
    for (const char* smuggled : {"evil.example/x?y=", "switch.example.org/s/Other.aspx#", "a@evil.example",
                                 "switch.example.org?gameid=1"}) {
        EXPECT_EQ(Const::SwitchServiceUrl(smuggled), "") << smuggled;
        EXPECT_FALSE(SwitchHostProblem(smuggled).empty()) << smuggled;
    }
    EXPECT_TRUE(AdsConfigUrlProblem("https://cdn.example.org/ads.json").empty());
    EXPECT_FALSE(AdsConfigUrlProblem("file:///etc/passwd").empty());

    EXPECT_EQ(WithSavedAddresses(*store, {}).switchHost, "");
    store->SetString(kSwitchHostKey, "switch.example.org");
    store->SetString(kAdsConfigUrlKey, "https://cdn.example.org/ads.json");
    ServicesOptions saved = WithSavedAddresses(*store, {});
    EXPECT_EQ(saved.switchHost, "switch.example.org");
    EXPECT_EQ(saved.adsConfigUrl, "https://cdn.example.org/ads.json");
    // Good saved values load without a word, so the two lines counted at the end come from the bad
    // ones.
    EXPECT_TRUE(log.lines.empty());

    // Each bad value is dropped on its own and logged once, leaving the option empty.
    store->SetString(kSwitchHostKey, "evil.example/x?y=");
    store->SetString(kAdsConfigUrlKey, "hxt");
    saved = WithSavedAddresses(*store, {});
    EXPECT_EQ(saved.switchHost, "");
    EXPECT_EQ(saved.adsConfigUrl, "");
    EXPECT_EQ(log.Count("services: the saved"), 2);
}

}  // namespace
}  // namespace lf
