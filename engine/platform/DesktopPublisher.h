#pragma once
// The desktop's stand-in for the publishing channel's native layer. It takes the game's commands
// and shows its own promotional cards instead of ads:
//  - a rewarded "video" (command 6): a full-screen card with a countdown; closing it early answers
//    {"cmd":"8","flag":"0"}, letting the countdown run out answers {"cmd":"8","flag":"1"};
//  - an interstitial (command 7): a card whose close button appears after a moment; closing answers
//    {"cmd":"9","flag":"1"};
//  - the banner (commands 10 and 11): a strip at the bottom, shown and hidden.
// The state here is GL-free; the screens draw View() and call Close() from the card's button.
// Answers are queued and delivered to the listener from Update(), on the frame loop.
// In an automatic mode (tests, headless runs) nothing is shown: every rewarded video is answered
// at once as watched or declined, and every interstitial as closed.

#include <deque>
#include <string>

#include "engine/platform/NativeTransport.h"

namespace lf::platform {

enum class AutoAds { Off, Watch, Decline };

// Parses the --auto-ads value ("watch", "decline"; anything else is Off).
AutoAds ParseAutoAds(const std::string& text);

enum class PublisherCard { None, RewardedVideo, Interstitial };

struct PublisherView {
    PublisherCard card = PublisherCard::None;
    float secondsLeft = 0;      // rewarded video: countdown to the reward
    float secondsTotal = 0;     // rewarded video: full length
    bool closeAvailable = false;  // the card's close button may be pressed
    bool bannerVisible = false;
};

struct PublisherSettings {
    float videoSeconds = 5.0f;            // length of a rewarded card's countdown
    float interstitialCloseDelay = 1.5f;  // seconds before an interstitial can be closed
    AutoAds autoAds = AutoAds::Off;
};

class DesktopPublisher final : public NativeTransport {
public:
    explicit DesktopPublisher(PublisherSettings settings = {});

    void setListener(NativeListener* listener) override { listener_ = listener; }
    void receiveUnityMessage(const std::string& message) override;
    void Update(float realDeltaSeconds) override;
    bool OnBackKey() override;

    // Switches the automatic mode (a card already up stays until it is answered).
    void SetAutoAds(AutoAds mode) { settings_.autoAds = mode; }
    // The player pressed the card's close button; ignored while it is not available.
    void Close();
    const PublisherView& View() const { return view_; }
    bool Initialised() const { return initialised_; }
    // The "exit" member of the init command was "1".
    bool ExitRequestedAtInit() const { return exitAtInit_; }
    size_t PendingAnswers() const { return answers_.size(); }

private:
    void Answer(int cmd, bool flag);
    void Dismiss();
    PublisherSettings settings_;
    NativeListener* listener_ = nullptr;
    PublisherView view_;
    float interstitialAge_ = 0;
    bool initialised_ = false;
    bool exitAtInit_ = false;
    std::deque<std::string> answers_;
};

}  // namespace lf::platform
