// One human seat's controls and the hand-back of a controller that comes again.
#include "game/control/SeatControls.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"

namespace lf {

// Builds a seat's controls as one object whose components refer to each other, and moves
// controllers between seats as they go and come. A seat's identity as a pad reader comes from its
// bindings' source. Lost only marks a seat as waiting and leaves that source as it was; Connected
// later rewrites it with the new id, so waitingForPad has to be checked along with padId.
InputSource SeatControls::source() const {
    const InputBindings* b = bindings.Get();
    return b ? b->source : InputSource::Touches();
}

int SeatControls::padId() const {
    const InputSource s = source();
    return s.kind == InputSource::Kind::Controller ? s.pad : -1;
}

SeatControls* AddSeatControls(Scene& scene, int seat, InputSource source, Input* input) {
    // The name counts from one: seat 0 becomes "Seat 1 controls".
    GameObject* o = scene.CreateObject(fmt::format("Seat {} controls", seat + 1));
    SeatControls* s = o->AddComponent<SeatControls>();
    s->seat = seat;
    UIGamePad* pad = o->AddComponent<UIGamePad>();
    Controller* c = o->AddComponent<Controller>();
    c->moveJoystick = MakeRef(pad);
    c->usesPowerUps = false;
    InputBindings* b = o->AddComponent<InputBindings>();
    b->controller = MakeRef(c);
    b->input = input;
    b->source = source;
    s->controller = MakeRef(c);
    s->pad = MakeRef(pad);
    s->bindings = MakeRef(b);
    return s;
}

std::vector<SeatControls*> SeatsOf(const Scene& scene) {
    std::vector<SeatControls*> seats = scene.FindObjectsOfType<SeatControls>(true);
    std::stable_sort(seats.begin(), seats.end(), [](const SeatControls* a, const SeatControls* b) { return a->seat < b->seat; });
    return seats;
}

namespace seat_pads {

SeatControls* Lost(std::span<SeatControls* const> seats, int padId) {
    if (padId < 0) return nullptr;
    SeatControls* first = nullptr;
    for (SeatControls* s : seats) {
        // A waiting seat still reports its old id, so without the waitingForPad test a repeated
        // loss would return it again.
        if (!s || s->padId() != padId || s->waitingForPad) continue;
        s->waitingForPad = true;
        s->lostPad = padId;
        if (!first) first = s;
    }
    return first;
}

SeatControls* Connected(std::span<SeatControls* const> seats, int padId) {
    if (padId < 0) return nullptr;
    for (SeatControls* s : seats)
        if (s && !s->waitingForPad && s->padId() == padId) return nullptr;  // read already
    // If seats 0 and 1 lost pads 3 and 5, pad 5 goes back to seat 1, while an unknown pad 7 goes
    // to seat 0.
    SeatControls* taker = nullptr;
    for (SeatControls* s : seats)
        if (s && s->waitingForPad && s->lostPad == padId) {
            taker = s;
            break;
        }
    if (!taker) taker = FirstWaiting(seats);
    if (!taker) return nullptr;
    taker->waitingForPad = false;
    taker->lostPad = -1;
    // The source changes before onPadTaken runs, so the callback already sees the new pad id.
    if (InputBindings* b = taker->bindings.Get()) b->source = InputSource::Pad(padId);
    if (taker->onPadTaken) taker->onPadTaken(*taker);
    return taker;
}

SeatControls* FirstWaiting(std::span<SeatControls* const> seats) {
    // Goes by the order of the span, so the lowest seat comes first only if the caller passes them
    // sorted, as SeatsOf returns them.
    for (SeatControls* s : seats)
        if (s && s->waitingForPad) return s;
    return nullptr;
}

}  // namespace seat_pads
}  // namespace lf
