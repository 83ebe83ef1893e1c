// The desktop publisher layer: cards, countdown, close rules, banner, automatic answers, and the
// message form both ends of the channel share.
#include "engine/platform/DesktopPublisher.h"

#include <gtest/gtest.h>

#include "engine/platform/FrameCapture.h"
#include "engine/platform/NativeMessage.h"

namespace lf::platform {
namespace {

// Keeps the publisher's answers in order of arrival, so tests can compare the whole list and
// notice extra or repeated ones.
struct Recorder : NativeListener {
    std::vector<std::string> answers;
    void sendToUnity(const std::string& message) override { answers.push_back(message); }
};

// The publisher is given a pointer to the listener. The listener is declared first, so it is
// destroyed last and outlives the publisher.
struct PublisherFixture : ::testing::Test {
    Recorder listener;
    DesktopPublisher publisher;
    explicit PublisherFixture(PublisherSettings s = {}) : publisher(s) { publisher.setListener(&listener); }
    void Run(float seconds) {
        // Time passes in slices of 0.1. Rounding in the float sum can add one more slice, which is
        // why the countdown is checked to within 0.11.
        for (float t = 0; t < seconds; t += 0.1f) publisher.Update(0.1f);
    }
};

TEST_F(PublisherFixture, RewardedCardCountsDownAndAnswersWatchedAtTheEnd) {
    publisher.receiveUnityMessage(R"({"cmd":"6"})");
    EXPECT_EQ(publisher.View().card, PublisherCard::RewardedVideo);
    // The rewarded video can be closed from its first moment, at the price of a "not watched"
    // answer. The interstitial has to wait for its delay.
    EXPECT_TRUE(publisher.View().closeAvailable);
    Run(2.0f);
    EXPECT_NEAR(publisher.View().secondsLeft, 3.0f, 0.11f);
    EXPECT_TRUE(listener.answers.empty());
    // Together with the first two seconds this makes 5.2, just past the five the card lasts. The
    // card then goes away by itself and the answer carries flag 1.
    Run(3.2f);
    EXPECT_EQ(publisher.View().card, PublisherCard::None);
    EXPECT_EQ(listener.answers, std::vector<std::string>{R"({"cmd":"8","flag":"1"})"});
}

TEST_F(PublisherFixture, ClosingTheVideoEarlyAnswersNotWatchedOnTheNextFrame) {
    publisher.receiveUnityMessage(R"({"cmd":"6"})");
    Run(1.0f);
    // Closing takes the card down at once but only queues the answer. The listener is not called
    // from inside Close, so the test needs one more Update to see it.
    publisher.Close();
    EXPECT_EQ(publisher.View().card, PublisherCard::None);
    EXPECT_TRUE(listener.answers.empty());  // answers travel on the frame loop
    publisher.Update(0.016f);
    EXPECT_EQ(listener.answers, std::vector<std::string>{R"({"cmd":"8","flag":"0"})"});
}

TEST_F(PublisherFixture, InterstitialClosesOnlyAfterItsDelayAndBackKeyClosesCards) {
    publisher.receiveUnityMessage(R"({"cmd":"7"})");
    EXPECT_EQ(publisher.View().card, PublisherCard::Interstitial);
    EXPECT_FALSE(publisher.View().closeAvailable);
    // A close before the delay is over has no effect and leaves no answer behind, as the single
    // entry checked at the end shows.
    publisher.Close();
    EXPECT_TRUE(publisher.OnBackKey());  // used by the card even while it cannot close yet
    EXPECT_EQ(publisher.View().card, PublisherCard::Interstitial);
    // The delay is 1.5 seconds, so 1.6 is just enough to let the card close.
    Run(1.6f);
    EXPECT_TRUE(publisher.View().closeAvailable);
    EXPECT_TRUE(publisher.OnBackKey());
    // Even an update of zero length delivers what is queued.
    publisher.Update(0);
    EXPECT_EQ(listener.answers, std::vector<std::string>{R"({"cmd":"9","flag":"1"})"});
    EXPECT_FALSE(publisher.OnBackKey());  // nothing up: the game may quit
}

TEST_F(PublisherFixture, BannerInitAndUnreadableCommands) {
    // Command 2 initialises the publisher, and its exit member is kept for the game to ask about.
    // Commands 10 and 11 show and hide the banner. None of the three is answered.
    publisher.receiveUnityMessage(R"({"cmd":"2","exit":"1"})");
    EXPECT_TRUE(publisher.Initialised());
    EXPECT_TRUE(publisher.ExitRequestedAtInit());
    publisher.receiveUnityMessage(R"({"cmd":"10"})");
    EXPECT_TRUE(publisher.View().bannerVisible);
    // These range from broken JSON to a number where a string is expected, a word and an unknown
    // command. Reading {"cmd":6} loosely would raise the video card, which the check on the card
    // would reveal. The banner must stay as it was.
    for (const char* junk : {"", "{", "[]", R"({"cmd":6})", R"({"cmd":"six"})", R"({"cmd":"99"})"})
        publisher.receiveUnityMessage(junk);
    EXPECT_TRUE(publisher.View().bannerVisible);
    EXPECT_EQ(publisher.View().card, PublisherCard::None);
    publisher.receiveUnityMessage(R"({"cmd":"11"})");
    EXPECT_FALSE(publisher.View().bannerVisible);
    Run(1);
    EXPECT_TRUE(listener.answers.empty());
}

TEST(DesktopPublisherAuto, AnswersEveryRequestAtOnceWithoutShowingIt) {
    for (AutoAds mode : {AutoAds::Watch, AutoAds::Decline}) {
        Recorder listener;
        // The settings are the video length, the interstitial delay and the automatic mode.
        DesktopPublisher publisher({5.0f, 1.5f, mode});
        publisher.setListener(&listener);
        publisher.receiveUnityMessage(R"({"cmd":"6"})");
        publisher.receiveUnityMessage(R"({"cmd":"7"})");
        EXPECT_EQ(publisher.View().card, PublisherCard::None);
        // Automatic answers are queued like the others, so both arrive with this one update, in
        // the order of the requests.
        publisher.Update(0.016f);
        const std::string video = mode == AutoAds::Watch ? R"({"cmd":"8","flag":"1"})" : R"({"cmd":"8","flag":"0"})";
        // The mode changes only the video's flag. The interstitial answers 1 either way.
        EXPECT_EQ(listener.answers, (std::vector<std::string>{video, R"({"cmd":"9","flag":"1"})"}));
    }
    EXPECT_EQ(ParseAutoAds("watch"), AutoAds::Watch);
    EXPECT_EQ(ParseAutoAds("decline"), AutoAds::Decline);
    // An unknown word leaves the automatic answers off, so the cards are shown as usual.
    EXPECT_EQ(ParseAutoAds("yes"), AutoAds::Off);
}

TEST(NativeMessage, CompactOrderedFormAndStrictReading) {
    EXPECT_EQ(FormatNativeMessage({{"cmd", "2"}, {"exit", "0"}}), R"({"cmd":"2","exit":"0"})");
    // Members are written in the order given, not sorted by key.
    EXPECT_EQ(FormatNativeMessage({{"exit", "0"}, {"cmd", "2"}}), R"({"exit":"0","cmd":"2"})");
    // Reading allows spaces between the parts, members in another order and members it does not
    // know.
    const auto read = ParseNativeMessage(R"( {"flag":"1", "cmd":"8", "extra":"x"} )");
    ASSERT_TRUE(read);
    EXPECT_EQ(*FindMember(*read, "cmd"), "8");
    EXPECT_EQ(FindMember(*read, "nope"), nullptr);
    // The message must be one complete object whose values are all strings. Numbers, booleans,
    // nested objects and a missing brace make the whole message fail.
    for (const char* bad : {"", "null", "8", "[\"cmd\"]", R"({"cmd":8})", R"({"cmd":"8","flag":true})",
                            R"({"cmd":{"a":"b"}})", R"({"cmd":"8")"})
        EXPECT_FALSE(ParseNativeMessage(bad)) << bad;
    // The padding alone is as long as the limit, so the text around it takes the message over. It
    // is well formed otherwise, and only its size can refuse it.
    EXPECT_FALSE(ParseNativeMessage(R"({"cmd":"8","pad":")" + std::string(kMaxNativeMessageBytes, 'a') + "\"}"));
    EXPECT_EQ(ParseDecimal("9"), 9);
    EXPECT_EQ(ParseDecimal("-3"), -3);
    // The entire text must be a decimal number: spaces are not trimmed, trailing letters are not
    // skipped, and a value that is too large is refused, not wrapped.
    for (const char* bad : {"", " 8", "8 ", "8a", "0x8", "99999999999"}) EXPECT_FALSE(ParseDecimal(bad)) << bad;
    // A line break is written as \x0a, so a message stays on one line of the log.
    EXPECT_EQ(LoggableText("a\nb"), "a\\x0ab");
    // The second argument limits how much is kept, while the note still gives the full length.
    EXPECT_EQ(LoggableText(std::string(300, 'z'), 4), "zzzz... (300 bytes)");
}

TEST(FrameCapture, RequestsWaitForTheRendererAndAreRefusedWithoutOne) {
    // Without a reader nobody could ever serve the request, so it is refused at once and the
    // callback is dropped.
    EXPECT_FALSE(FrameCapture::Request([](const RgbImage&) {}));
    int reads = 0;
    FrameCapture::SetReader([&](RgbImage& out) {
        ++reads;
        // Two pixels in one row, three bytes each, give the six values.
        out = RgbImage{2, 1, {1, 2, 3, 4, 5, 6}};
        return true;
    });
    FrameCapture::FulfilPending();
    EXPECT_EQ(reads, 0);  // nothing pending, nothing read
    int got = 0;
    ASSERT_TRUE(FrameCapture::Request([&](const RgbImage& img) { got += img.width; }));
    ASSERT_TRUE(FrameCapture::Request([&](const RgbImage& img) { got += img.width; }));
    // Both waiting requests are served from a single read. Each callback adds the width of 2,
    // hence the 4.
    FrameCapture::FulfilPending();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(got, 4);
    EXPECT_FALSE(FrameCapture::Pending());
    // The reader outlasts the test unless it is removed, and it refers to the local counter.
    FrameCapture::SetReader(nullptr);
}

}  // namespace
}  // namespace lf::platform
