#pragma once
// Draws the desktop publisher's cards over everything: the rewarded "video" (a full-screen promo
// card with its countdown, a bar and a close button; closing early forfeits the reward), the
// interstitial (a card whose close button appears after a moment) and the banner strip at the
// bottom. The publisher keeps the state and answers the game; this shows it and forwards the
// close button.

#include "engine/core/Component.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/WidgetRef.h"

namespace lf::platform {
class DesktopPublisher;
}

namespace lf {

class PublisherOverlay : public Component {
public:
    platform::DesktopPublisher* publisher = nullptr;  // not owned; outlives the scene
    WidgetRef<Widget> videoCard, interstitialCard, banner;
    WidgetRef<Label> lbVideoCountdown, lbVideoCaption;
    WidgetRef<Sprite> videoBar;  // filled: the part of the video watched
    WidgetRef<Widget> videoClose, interstitialClose;

    void LateUpdate() override;
    // The close button of whichever card is up.
    void CloseCard();
};

}  // namespace lf
