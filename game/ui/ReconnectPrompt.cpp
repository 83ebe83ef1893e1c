// Controller-reconnect prompt.
#include "game/ui/ReconnectPrompt.h"

#include "engine/input/Input.h"
#include "game/control/SeatControls.h"
#include "game/ui/PauseCard.h"
#include "game/ui/ScreenText.h"
#include "game/ui/SeatMarks.h"

namespace lf {

// Pad events from the input model arrive at PadLost and PadCame, which first ask whether the scene
// has seats: if so, seat_pads decides what the change means, otherwise the single player's
// handlers do. Both ways lead to Show, which pauses through the pause card, or to Dismiss, which
// resumes. showing_ and pausedByUs_ tie that pair together. The handlers capture this object, so
// OnDestroy has to remove them.
void ReconnectPrompt::Start() {
    Input& in = Input::Main();
    lostId_ = in.onPadDisconnected.Add([this](int id) { PadLost(id); });
    backId_ = in.onPadConnected.Add([this](int id) { PadCame(id); });
    subscribed_ = true;
}

void ReconnectPrompt::OnDestroy() {
    if (!subscribed_) return;
    Input::Main().onPadDisconnected.Remove(lostId_);
    Input::Main().onPadConnected.Remove(backId_);
    subscribed_ = false;
}

void ReconnectPrompt::PadLost(int padId) {
    const std::vector<SeatControls*> seats = SeatsOf(scene());
    if (seats.empty()) {
        // With no seats to ask, the device used last stands for whether the player was holding the
        // pad, so a keyboard player is not interrupted.
        OnPadDisconnected(Input::Main().lastDevice() == InputDevice::Controller);
        return;
    }
    if (seat_pads::Lost(seats, padId)) Show(SeatsText(seats));
}

void ReconnectPrompt::PadCame(int padId) {
    const std::vector<SeatControls*> seats = SeatsOf(scene());
    if (seats.empty()) {
        OnPadConnected();
        return;
    }
    seat_pads::Connected(seats, padId);
    // The prompt stays up while some seat still waits. If P2 and P4 were waiting and P2 is served,
    // the title is rebuilt to name P4 alone.
    if (!seat_pads::FirstWaiting(seats)) {
        Dismiss();
    } else if (showing_) {
        seatText_ = SeatsText(seats);
        if (Label* l = seatTitle.Get()) l->SetText(seatText_);
    }
}

std::string ReconnectPrompt::SeatsText(const std::vector<SeatControls*>& seats) {
    std::string names;
    int count = 0;
    for (const SeatControls* s : seats) {
        if (!s->waitingForPad) continue;
        // The separator goes before the second and later names only; the same count then picks the
        // singular or plural sentence.
        if (count++ > 0) names += ", ";
        names += SeatMarks::SeatName(s->seat);
    }
    return names + ": " + ScreenText(count > 1 ? ScreenWord::SeatsReconnect : ScreenWord::SeatReconnect);
}

void ReconnectPrompt::OnPadDisconnected(bool wasInUse) {
    if (wasInUse) Show({});
}

void ReconnectPrompt::Show(const std::string& text) {
    PauseCard* p = pause.Get();
    if (!p) return;
    // A further loss while the prompt is up skips the pause test, which would fail on an already
    // paused fight, and only renews the title.
    if (!showing_) {
        pausedByUs_ = p->CanPause();
        if (!pausedByUs_) return;  // nothing running to protect
        p->Pause();
        if (Widget* card = p->panel.Get()) card->SetActive(false);  // the prompt stands in for the card
        showing_ = true;
        if (Widget* w = panel.Get()) w->SetActive(true);
    }
    seatText_ = text;
    if (Label* l = title.Get()) l->SetActive(text.empty());
    if (Label* l = seatTitle.Get()) {
        l->SetText(text);
        l->SetActive(!text.empty());
    }
}

void ReconnectPrompt::OnPadConnected() { Dismiss(); }

void ReconnectPrompt::Dismiss() {
    if (!showing_) return;
    showing_ = false;
    if (Widget* w = panel.Get()) w->SetActive(false);
    // Resumes only a pause that Show itself made, and the flag is cleared afterwards so that a
    // later call cannot resume again.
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
