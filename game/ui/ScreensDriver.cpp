// Language-following texts, switch colours and the coin counter.
#include "game/ui/ScreensDriver.h"

#include <fmt/format.h>

#include "game/progress/PersistenData.h"

namespace lf {

// Keeps the coin label current by two paths, the key watch set up here and a dirty flag that
// Update checks, while texts and switches are simply refreshed every frame. The watch callback
// captures this object, so OnDestroy stops it.
void ScreensDriver::Start() {
    const PersistenData saved = PersistenData::Of(*this);
    coinWatch_.Watch(saved.store(), PersistenData::kCoinKey, [this, saved] {
        coins_ = saved.Coin();
        coinsDirty_ = false;
        if (Label* l = lbCoin.Get()) l->SetText(fmt::format("{}", coins_));
    });
}

void ScreensDriver::OnDestroy() { coinWatch_.Stop(); }

void ScreensDriver::Update() {
    texts.Follow();
    words.Follow();
    for (Switch& s : switches) {
        const Widget* knob = s.knob.Get();
        if (!knob) continue;
        // The knob's position is the state: colour and caption flip as it crosses the centre, and
        // exactly 0 counts as off.
        const bool on = knob->localPosition().x > 0.0f;
        if (Sprite* t = s.track.Get()) t->SetColor(on ? onColor : offColor);
        if (Label* l = s.state.Get()) {
            l->SetText(on ? "ON" : "OFF");
            // The caption sits on the side the knob is not on.
            l->SetLocalPosition({-knob->localPosition().x * 0.55f, 0.0f});
        }
    }
    // The flag starts true, so the first Update fills the label even if no coin change has been
    // reported.
    if (coinsDirty_) {
        coins_ = PersistenData::Of(*this).Coin();
        coinsDirty_ = false;
        if (Label* l = lbCoin.Get()) l->SetText(fmt::format("{}", coins_));
    }
}

}  // namespace lf
