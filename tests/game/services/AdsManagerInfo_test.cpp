// The native channel bridge: init, commands, the one pending action, bad answers, back key, switch request.
#include "game/services/AdsManagerInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/gui/UICanvas.h"
#include "engine/platform/DesktopPublisher.h"
#include "engine/platform/Quit.h"
#include "game/services/Const.h"
#include "tests/engine/platform/LoopbackServer.h"
#include "tests/game/services/ServicesFixture.h"

namespace lf {
namespace {

using testing::LogCapture;
using testing::RecordingTransport;

// The tests put a recording transport where the native layer would be, so the bridge's commands
// can be read as JSON text and answers are handed back by the test itself. The bridge, its
// switches in Const and its key hooks are reached through statics. That is why TearDown resets
// them: a value left by one test would otherwise still be there in the next.
struct BridgeFixture : ::testing::Test {
    LogCapture log;
    RecordingTransport native;  // outlives the scene: the bridge lets go of it when destroyed
    Scene scene;
    AdsManagerInfo* bridge = nullptr;
    // Two counters let a test tell which of two requests had its action run.
    int runs[2] = {0, 0};

    void Make(bool open = true) { bridge = scene.CreateObject("AdsManager")->AddComponent<AdsManagerInfo>(&native, open); }
    // The index is captured by value, so the returned action can run long after this call. It
    // still needs the fixture itself, whose counters it changes.
    std::function<void()> Counter(int i) {
        return [this, i] { ++runs[i]; };
    }
    // Runs after the test body has returned but before the members are destroyed. The key hooks
    // set by tests capture locals of that body by reference, so they must be gone before anything
    // polls them again.
    void TearDown() override {
        Const::forceToExit = Const::adShow = Const::permanent_banner = Const::autoVedio = false;
        Const::SERVER_URL.clear();
        AdsManagerInfo::BackKeyDown = nullptr;
        AdsManagerInfo::ScreenBackKeyDown = nullptr;
        platform::ResetQuitRequest();
    }
};

TEST_F(BridgeFixture, CreationRegistersTheListenerAndSendsInitOnce) {
    // Has to be set before Make, because creation already sends the init command and its exit
    // field is taken from this switch: true gives "1".
    Const::forceToExit = true;
    Make();
    EXPECT_EQ(AdsManagerInfo::Instance, bridge);
    EXPECT_EQ(native.setListenerCalls, 1);
    EXPECT_NE(native.listener, nullptr);
    // Creation has already done one check. This second one finds the bridge set up and only logs,
    // so the list still holds one command and each of the two log lines appears once.
    bridge->checkInit();
    EXPECT_EQ(native.commands, std::vector<std::string>{R"({"cmd":"2","exit":"1"})"});
    EXPECT_EQ(log.Count("==================================checkInit False"), 1);
    EXPECT_EQ(log.Count("==================================checkInit True"), 1);
}

TEST_F(BridgeFixture, ShowRequestsSendTheirCommandNumbers) {
    Make();
    // Drops the init command sent by Make, so the list compared below holds just the four
    // requests.
    native.commands.clear();
    // A null action is allowed: the command goes out all the same.
    bridge->PlayAdsVideo(nullptr);
    bridge->AddInsertScreenAds(nullptr);
    bridge->ShowBanner(nullptr);
    bridge->HideBanner(nullptr);
    EXPECT_EQ(native.commands,
              (std::vector<std::string>{R"({"cmd":"6"})", R"({"cmd":"7"})", R"({"cmd":"10"})", R"({"cmd":"11"})"}));
}

TEST_F(BridgeFixture, OnlyTheLatestRequestsActionRunsAndOnlyOnce) {
    Make();
    bridge->PlayAdsVideo(Counter(0));
    // There is one slot for the pending action, so this request replaces the first one's action
    // before any answer has come.
    bridge->PlayAdsVideo(Counter(1));
    native.Answer(R"({"cmd":"8","flag":"1"})");
    // The first answer emptied the slot, so the repeated one finds nothing to run. It is still
    // logged, which makes the count below 2.
    native.Answer(R"({"cmd":"8","flag":"1"})");
    EXPECT_EQ(runs[0], 0);
    EXPECT_EQ(runs[1], 1);
    EXPECT_EQ(log.Count(R"(=============={"cmd":"8","flag":"1"})"), 2);
}

TEST_F(BridgeFixture, DeclinedVideoKeepsTheActionForALaterInterstitialClose) {
    Make();
    bridge->PlayAdsVideo(Counter(0));
    // Flag "0" means no success, and the action is neither run nor dropped.
    native.Answer(R"({"cmd":"8","flag":"0"})");
    EXPECT_EQ(runs[0], 0);
    EXPECT_TRUE(static_cast<bool>(bridge->onRewardedSuccessful));
    // Command 9 uses the same slot as command 8, so the action left over from the declined video
    // runs here and the slot is emptied.
    native.Answer(R"({"cmd":"9","flag":"1"})");
    EXPECT_EQ(runs[0], 1);
    EXPECT_FALSE(static_cast<bool>(bridge->onRewardedSuccessful));
}

// One action stays pending through the whole table, so each bad answer gets a chance to run it by
// mistake. The table separates text that cannot be read as a message, which logs an error, from
// well-formed messages that do not fit and are passed over silently.
TEST_F(BridgeFixture, BadAnswersChangeNothing) {
    Make();
    bridge->PlayAdsVideo(Counter(0));
    struct Case {
        std::string answer;
        bool logsError;
    };
    const Case cases[] = {
        {"", true},
        {"not json", true},
        {R"({"cmd":"8","flag":"1")", true},          // cut short
        {R"(["cmd","8"])", true},                    // not an object
        {R"({"cmd":8,"flag":"1"})", true},           // a number where a string belongs
        {R"({"cmd":"8","flag":1})", true},
        {R"({"cmd":"8","flag":"1","pad":")" + std::string(5000, 'x') + "\"}", true},  // over the size cap
        {R"({"flag":"1"})", false},                  // no command
        {R"({"cmd":"eight","flag":"1"})", false},
        {R"({"cmd":"6","flag":"1"})", false},        // not an answer command
        {R"({"cmd":"42","flag":"1"})", false},
        {R"({"cmd":"8","flag":"true"})", false},
        {R"({"cmd":"8"})", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the error count and the length check cover this answer
        // alone.
        log.lines.clear();
        native.Answer(c.answer);
        EXPECT_EQ(runs[0], 0) << c.answer;
        EXPECT_EQ(log.Count("======================ReceiveJavaMessage erro "), c.logsError ? 1 : 0) << c.answer;
        // Matters most for the oversized case: its answer is over 5000 characters long, yet no
        // line may reach 400, so the text cannot be logged whole.
        for (const auto& line : log.lines) EXPECT_LT(line.size(), 400u) << "log lines stay short";
    }
    // A good answer at the end shows that the action survived all the bad ones, and that an
    // unknown key does no harm.
    native.Answer(R"({"cmd":"9","flag":"1","extra":"ignored"})");
    EXPECT_EQ(runs[0], 1);
}

TEST_F(BridgeFixture, ClosedBridgeDoesNothingAtAll) {
    Make(/*open=*/false);
    EXPECT_EQ(native.setListenerCalls, 0);
    bridge->PlayAdsVideo(Counter(0));
    bridge->ShowBanner(Counter(0));
    EXPECT_TRUE(native.commands.empty());
    EXPECT_FALSE(AdsManagerInfo::ChannelOpen());
    // No listener was registered, so native.Answer would have nothing to call. The message is
    // given to the bridge directly, which must ignore it as well.
    bridge->ReceiveJavaMessage(R"({"cmd":"8","flag":"1"})");
    EXPECT_EQ(runs[0], 0);
}

TEST_F(BridgeFixture, BackKeyQuitsUnlessAnAdCardUsesIt) {
    platform::DesktopPublisher publisher;
    bridge = scene.CreateObject("AdsManager")->AddComponent<AdsManagerInfo>(&publisher);
    bool back = false;
    // The hook reads the local flag each time it is polled, so the test presses and releases the
    // key by changing the flag between frames.
    AdsManagerInfo::BackKeyDown = [&] { return back; };
    bridge->PlayAdsVideo(Counter(0));
    back = true;
    scene.StepFixed();  // the card takes the key: closed, not quit
    back = false;
    EXPECT_FALSE(platform::QuitRequested());
    EXPECT_EQ(publisher.View().card, platform::PublisherCard::None);
    // One more frame gives the closed card's answer time to arrive before the counter is read.
    scene.StepFixed();
    EXPECT_EQ(runs[0], 0);  // closed early: no success
    back = true;
    scene.StepFixed();
    EXPECT_TRUE(platform::QuitRequested());
    scene.Clear();  // before the local publisher goes
}

// What covers the menu or the fight takes the back key before it can quit: a screen that closes
// on back; Backspace and the pad's B go back the same way but never quit.
TEST_F(BridgeFixture, BackClosesWhatCoversTheScreensBeforeItQuits) {
    Make();
    bool back = false, screenBack = false;
    AdsManagerInfo::BackKeyDown = [&] { return back; };
    AdsManagerInfo::ScreenBackKeyDown = [&] { return screenBack; };
    UIRoot& root = scene.CreateObject("Canvas")->AddComponent<UICanvas>()->root();
    Widget* settings = root.AddChild<Widget>("settings");
    // Returning true tells the caller that the key was used, which keeps it from going on to quit.
    settings->onBack = [settings] {
        settings->SetActive(false);
        return true;
    };
    back = true;
    scene.StepFixed();
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(platform::QuitRequested()) << "the screen took it";
    back = false;
    // The settings widget is already inactive, so nothing is left to take the key. Only the
    // difference between the two hooks stops a quit here.
    screenBack = true;
    scene.StepFixed();
    EXPECT_FALSE(platform::QuitRequested()) << "Backspace never quits";
    screenBack = false;
    back = true;
    scene.StepFixed();
    EXPECT_TRUE(platform::QuitRequested()) << "nothing covers the menu: the back key quits";
}

TEST_F(BridgeFixture, DesktopPublisherAnswersOnTheFrameLoop) {
    platform::DesktopPublisher publisher({5.0f, 1.5f, platform::AutoAds::Watch});
    bridge = scene.CreateObject("AdsManager")->AddComponent<AdsManagerInfo>(&publisher);
    // The bridge sent its init command while it was being created, so the publisher is set up
    // before any frame has run.
    EXPECT_TRUE(publisher.Initialised());
    bridge->PlayAdsVideo(Counter(0));
    // Even in automatic mode the answer does not arrive inside the request call. It comes with the
    // next frame, so the caller finishes first.
    EXPECT_EQ(runs[0], 0);
    scene.StepFixed();
    EXPECT_EQ(runs[0], 1);
    scene.Clear();
}

using lf::testing::CannedResponse;
using lf::testing::LoopbackServer;
using lf::testing::ReceivedRequest;

TEST_F(BridgeFixture, SwitchRequestPostsTheIdsAndAppliesTheAnswer) {
    LoopbackServer server([](const ReceivedRequest&) {
        // The statuses mix numbers and a string on purpose, since both forms are accepted.
        return CannedResponse{200, R"({"status":1,"data":{"1002":{"status":1},"1011":{"status":"0"},"1014":{"status":1}}})"};
    });
    Const::SERVER_URL = server.Url(Const::SERVER_PATH);
    // Starts out true so that the "0" for 1011 has something to turn off. Starting from false, the
    // check below would pass even if the entry were skipped.
    Const::forceToExit = true;
    Make();
    // The request runs in real time while the frames pick up its result. The loop ends as soon as
    // the switch turns on and gives up after 2500 rounds of at least 2 ms, so after 5 s or more.
    for (int i = 0; i < 2500 && !Const::adShow; ++i) {
        scene.StepFixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(Const::adShow);
    EXPECT_TRUE(Const::permanent_banner);
    EXPECT_FALSE(Const::forceToExit);
    EXPECT_TRUE(Const::autoVedio);
    const auto got = server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/s/SwitchingState.aspx");
    EXPECT_EQ(got[0].body, "gameid=1082&platid=1117&versionnumber=1100");
    EXPECT_EQ(log.Count(R"(==================={"status":1,)"), 1);
}

// The switch service's answer counts only when it comes as JSON from the configured host: a
// page of another type, or a redirect elsewhere (a 307 would re-post the form there), changes no
// switch, and the other host hears nothing.
TEST_F(BridgeFixture, SwitchAnswerNotSentAsJsonOrFromElsewhereChangesNothing) {
    const std::string yes = R"({"status":1,"data":{"1002":{"status":1}}})";
    // Answers with a valid yes, so a bridge that followed the redirect would turn adShow on and be
    // caught.
    LoopbackServer elsewhere([&](const ReceivedRequest&) { return CannedResponse{200, yes}; });
    const std::string away = "http://localhost:" + std::to_string(elsewhere.port()) + Const::SERVER_PATH;
    struct Case {
        CannedResponse answer;
        const char* logged;
    };
    const Case cases[] = {{CannedResponse{200, yes, "text/html"}, "not JSON"},
                          {CannedResponse{307, "", "text/html", 0, away}, "redirect to another address"}};
    for (const Case& c : cases) {
        LoopbackServer server([&](const ReceivedRequest&) { return c.answer; });
        Const::SERVER_URL = server.Url(Const::SERVER_PATH);
        Make();
        // A refused answer changes no switch, so the loop waits for the log line instead.
        for (int i = 0; i < 2500 && log.Count(c.logged) == 0; ++i) {
            scene.StepFixed();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(log.Count(c.logged), 1) << c.logged;
        EXPECT_FALSE(Const::adShow);
        EXPECT_FALSE(Const::permanent_banner);
        EXPECT_EQ(server.Received().size(), 1u);
        // Removes this round's bridge while its server still exists, so that the next round's Make
        // starts from nothing.
        scene.Clear();
    }
    EXPECT_TRUE(elsewhere.Received().empty());
}

// Status counts as 1 whether it is a number or a string. With a top status of 0 the entries are
// not applied, so 1002 stays off in the third case. One bad entry rejects the whole answer: "yes"
// for 1014 also keeps the good 1002 and the top status from being applied.
TEST(SwitchAnswer, ReadsOnlyWellFormedAnswers) {
    struct Case {
        const char* text;
        bool understood;
        bool adShow, banner, exit, autoVideo;
    };
    const Case cases[] = {
        {R"({"status":1})", true, true, false, false, false},
        {R"({"status":"1","data":{"1011":{"status":1}}})", true, true, false, true, false},
        {R"({"status":0,"data":{"1002":{"status":1}}})", true, false, false, false, false},
        {R"({})", true, false, false, false, false},
        {"", false, false, false, false, false},
        {"<html>", false, false, false, false, false},
        {"[1]", false, false, false, false, false},
        {R"({"status":true})", false, false, false, false, false},
        {R"({"status":1.5})", false, false, false, false, false},
        {R"({"status":1,"data":[1]})", false, false, false, false, false},
        {R"({"status":1,"data":{"1002":{"status":1},"1014":{"status":"yes"}}})", false, false, false, false, false},
        {R"({"status":1,"data":{"1011":{}}})", false, false, false, false, false},
        {R"({"status":1,"data":{"1011":5}})", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Const::adShow = Const::permanent_banner = Const::forceToExit = Const::autoVedio = false;
        EXPECT_EQ(AdsManagerInfo::ApplySwitchAnswer(c.text), c.understood) << c.text;
        EXPECT_EQ(Const::adShow, c.adShow) << c.text;
        EXPECT_EQ(Const::permanent_banner, c.banner) << c.text;
        EXPECT_EQ(Const::forceToExit, c.exit) << c.text;
        EXPECT_EQ(Const::autoVedio, c.autoVideo) << c.text;
    }
    // There is no fixture here to reset the shared switches, so the test does it itself.
    Const::adShow = Const::permanent_banner = Const::forceToExit = Const::autoVedio = false;
}

}  // namespace
}  // namespace lf
