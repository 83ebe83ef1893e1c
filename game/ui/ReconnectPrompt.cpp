// Controller-reconnect prompt.
#include "game/ui/ReconnectPrompt.h"

#include "engine/input/Input.h"
#include "game/ui/PauseCard.h"

namespace lf {

void ReconnectPrompt::Start() {
    Input& in = Input::Main();
    lostId_ = in.onPadDisconnected.Add([this](int) {
        const Input& i = Input::Main();
        OnPadDisconnected(i.lastDevice() == InputDevice::Controller);
    });
    backId_ = in.onPadConnected.Add([this](int) { OnPadConnected(); });
    subscribed_ = true;
}

void ReconnectPrompt::OnDestroy() {
    if (!subscribed_) return;
    Input::Main().onPadDisconnected.Remove(lostId_);
    Input::Main().onPadConnected.Remove(backId_);
    subscribed_ = false;
}

void ReconnectPrompt::OnPadDisconnected(bool wasInUse) {
    PauseCard* p = pause.Get();
    if (!wasInUse || showing_ || !p) return;
    pausedByUs_ = p->CanPause();
    if (!pausedByUs_) return;  // nothing running to protect
    p->Pause();
    if (Widget* card = p->panel.Get()) card->SetActive(false);  // the prompt stands in for the card
    showing_ = true;
    if (Widget* w = panel.Get()) w->SetActive(true);
}

void ReconnectPrompt::OnPadConnected() { Dismiss(); }

void ReconnectPrompt::Dismiss() {
    if (!showing_) return;
    showing_ = false;
    if (Widget* w = panel.Get()) w->SetActive(false);
    if (PauseCard* p = pause.Get(); p && pausedByUs_) p->Resume();
    pausedByUs_ = false;
}

void ReconnectPrompt::Update() {
    if (!showing_) return;
    const Input& in = Input::Main();
    bool any = in.GetMouseButtonDown(MouseButton::Left) || in.GetKeyDown(Key::Space) || in.GetKeyDown(Key::Enter);
    for (const Touch& t : in.touches()) any = any || t.phase == TouchPhase::Began;
    if (any) Dismiss();
}

}  // namespace lf
