// Language-following texts, switch colours and the coin counter.
#include "game/ui/ScreensDriver.h"

#include <fmt/format.h>

#include "game/progress/PersistenData.h"

namespace lf {

void ScreensDriver::Start() {
    coinSubscription_ = PersistenData::OnCoinChange.Add([this](int coins) {
        coins_ = coins;
        coinsDirty_ = false;
        if (Label* l = lbCoin.Get()) l->SetText(fmt::format("{}", coins_));
    });
    subscribed_ = true;
}

void ScreensDriver::OnDestroy() {
    if (subscribed_) PersistenData::OnCoinChange.Remove(coinSubscription_);
    subscribed_ = false;
}

void ScreensDriver::Update() {
    texts.Follow();
    words.Follow();
    for (Switch& s : switches) {
        const Widget* knob = s.knob.Get();
        if (!knob) continue;
        const bool on = knob->localPosition().x > 0.0f;
        if (Sprite* t = s.track.Get()) t->SetColor(on ? onColor : offColor);
        if (Label* l = s.state.Get()) {
            l->SetText(on ? "ON" : "OFF");
            // The caption sits on the side the knob is not on.
            l->SetLocalPosition({-knob->localPosition().x * 0.55f, 0.0f});
        }
    }
    if (coinsDirty_) {
        coins_ = PersistenData::Coin();
        coinsDirty_ = false;
        if (Label* l = lbCoin.Get()) l->SetText(fmt::format("{}", coins_));
    }
}

}  // namespace lf
