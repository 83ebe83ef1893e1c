// Card state machine and answer queue of the desktop publisher layer.
#include "engine/platform/DesktopPublisher.h"

#include "engine/core/Log.h"
#include "engine/platform/NativeMessage.h"

namespace lf::platform {

// Turns numbered commands into card state and queues the replies, which leave only from Update().
// A video or interstitial command either opens a card in view_ or, in an automatic mode, queues
// its answer at once. An open card ends through Close() or, for a video, when the countdown runs
// out in Update(); both clear the card and queue the answer.
AutoAds ParseAutoAds(const std::string& text) {
    if (text == "watch") return AutoAds::Watch;
    if (text == "decline") return AutoAds::Decline;
    return AutoAds::Off;
}

DesktopPublisher::DesktopPublisher(PublisherSettings settings) : settings_(settings) {}

void DesktopPublisher::receiveUnityMessage(const std::string& message) {
    const auto parsed = ParseNativeMessage(message);
    const std::string* cmdText = parsed ? FindMember(*parsed, "cmd") : nullptr;
    // An unparsable message, a missing cmd and a cmd that ParseDecimal rejects all leave this
    // empty, so the one check below covers the three cases.
    const auto cmd = cmdText ? ParseDecimal(*cmdText) : std::nullopt;
    if (!cmd) {
        Logf("publisher: ignored a command it cannot read: {}", LoggableText(message));
        return;
    }
    switch (*cmd) {
    case 2: {
        initialised_ = true;
        const std::string* exitFlag = FindMember(*parsed, "exit");
        exitAtInit_ = exitFlag && *exitFlag == "1";
        break;
    }
    case 6:
        if (settings_.autoAds != AutoAds::Off) {
            Answer(8, settings_.autoAds == AutoAds::Watch);
        } else if (view_.card == PublisherCard::None) {
            view_.card = PublisherCard::RewardedVideo;
            view_.secondsTotal = settings_.videoSeconds;
            view_.secondsLeft = settings_.videoSeconds;
            view_.closeAvailable = true;
        } else {
            Log("publisher: a card is already up; the video request waits for its answer");
        }
        break;
    case 7:
        if (settings_.autoAds != AutoAds::Off) {
            Answer(9, true);
        } else if (view_.card == PublisherCard::None) {
            view_.card = PublisherCard::Interstitial;
            // With the default delay of 1.5 s the button starts unavailable and Update() enables
            // it; a delay of zero or less enables it at once.
            view_.closeAvailable = settings_.interstitialCloseDelay <= 0;
            interstitialAge_ = 0;
        }
        break;
    case 10: view_.bannerVisible = true; break;
    case 11: view_.bannerVisible = false; break;
    default: Logf("publisher: command {} is not handled here", *cmd); break;
    }
}

void DesktopPublisher::Update(float realDeltaSeconds) {
    // A negative or NaN delta counts as zero, so the countdown cannot run backwards.
    const float dt = realDeltaSeconds > 0 ? realDeltaSeconds : 0;
    if (view_.card == PublisherCard::RewardedVideo) {
        view_.secondsLeft -= dt;
        if (view_.secondsLeft <= 0) {
            view_.secondsLeft = 0;
            Dismiss();
            // Queued before the answers are counted below, so the reward goes out in this same
            // call.
            Answer(8, true);
        }
    } else if (view_.card == PublisherCard::Interstitial) {
        interstitialAge_ += dt;
        if (interstitialAge_ >= settings_.interstitialCloseDelay) view_.closeAvailable = true;
    }
    // Answers queued while delivering (a listener that sends a new command) wait for the next frame.
    size_t n = answers_.size();
    while (n-- > 0 && !answers_.empty()) {
        // Copied because pop_front destroys the element, and popped first so that a listener
        // calling back in finds the queue already up to date.
        const std::string answer = answers_.front();
        answers_.pop_front();
        if (listener_) listener_->sendToUnity(answer);
    }
}

void DesktopPublisher::Close() {
    if (!view_.closeAvailable) return;
    if (view_.card == PublisherCard::RewardedVideo) {
        // Must be read before Dismiss(), which zeroes secondsLeft and would make an early close
        // look watched. Closing with 2 of 5 seconds left gives flag 0.
        const bool watched = view_.secondsLeft <= 0;
        Dismiss();
        Answer(8, watched);
    } else if (view_.card == PublisherCard::Interstitial) {
        Dismiss();
        Answer(9, true);
    }
}

bool DesktopPublisher::OnBackKey() {
    if (view_.card == PublisherCard::None) return false;
    // The key counts as used even when Close() ignores it, for example 1 s into a 1.5 s delay.
    Close();
    return true;
}

void DesktopPublisher::Answer(int cmd, bool flag) {
    answers_.push_back(FormatNativeMessage({{"cmd", std::to_string(cmd)}, {"flag", flag ? "1" : "0"}}));
}

// Resets the card fields only; the banner has its own commands and stays as it was.
void DesktopPublisher::Dismiss() {
    view_.card = PublisherCard::None;
    view_.closeAvailable = false;
    view_.secondsTotal = 0;
    view_.secondsLeft = 0;
    interstitialAge_ = 0;
}

}  // namespace lf::platform
