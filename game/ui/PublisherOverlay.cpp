// Publisher cards and banner.
#include "game/ui/PublisherOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/platform/DesktopPublisher.h"
#include "game/ui/RefSetters.h"
#include "game/ui/ScreenText.h"

namespace lf {

// Mirrors the publisher's state onto widgets: LateUpdate reads the view afresh each frame and
// derives visibility, countdown and bar from it, so nothing is remembered here between frames.
// CloseCard only passes the click on; the card goes away when a later view no longer names it.
void PublisherOverlay::CloseCard() {
    if (publisher) publisher->Close();
}

void PublisherOverlay::LateUpdate() {
    if (!publisher) {
        SetActive(videoCard, false);
        SetActive(interstitialCard, false);
        SetActive(banner, false);
        return;
    }
    const platform::PublisherView& v = publisher->View();
    SetActive(videoCard, v.card == platform::PublisherCard::RewardedVideo);
    SetActive(interstitialCard, v.card == platform::PublisherCard::Interstitial);
    SetActive(banner, v.bannerVisible);
    SetActive(interstitialClose, v.card == platform::PublisherCard::Interstitial && v.closeAvailable);
    SetActive(videoClose, v.card == platform::PublisherCard::RewardedVideo && v.closeAvailable);
    if (v.card != platform::PublisherCard::RewardedVideo) return;
    // Rounded up and clamped at zero: 2.1 seconds left reads 3, and 0 appears only once the time
    // is out, which is also when the caption changes.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, v.secondsLeft)));
    if (Label* l = lbVideoCountdown.Get()) l->SetText(fmt::format("{}", seconds));
    if (Label* l = lbVideoCaption.Get())
        l->SetText(seconds > 0 ? ScreenText(ScreenWord::RewardIn) : ScreenText(ScreenWord::Reward));
    // With 15 seconds in total and 6 left the bar fills to 0.6; a total of zero shows it full
    // instead of dividing by zero.
    if (Sprite* bar = videoBar.Get())
        bar->SetFillAmount(v.secondsTotal > 0.0f ? 1.0f - v.secondsLeft / v.secondsTotal : 1.0f);
}

}  // namespace lf
