#pragma once
// The controls of one human seat in a fight of several players: the seat's own steering knob, a
// `Controller` and the bindings of the seat's one input source (a keyboard layout or a
// controller), on one object. The director drives the seat's Controller exactly as it drives the
// single player's (shown at the fight's start, hidden in pauses and at the end); switching the
// object off lets go of whatever the seat held.
//
// A seat that reads one controller can lose it: it then waits for a controller (`waitingForPad`),
// and `SeatPads` gives a controller that comes back its seat again.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/control/InputBindings.h"

namespace lf {

class Controller;
class Input;
class Scene;
class UIGamePad;

class SeatControls : public Component {
public:
    int seat = 0;  // 0-based; shown as "P1".."P4"
    Ref<Controller> controller;
    Ref<UIGamePad> pad;
    Ref<InputBindings> bindings;
    // The seat's controller went away and no controller has taken the seat since; `lostPad` is
    // the id it had.
    bool waitingForPad = false;
    int lostPad = -1;
    // Called when a controller takes the seat back (its source is now that controller's).
    std::function<void(const SeatControls&)> onPadTaken;

    InputSource source() const;
    // The controller id the seat reads (-1: a keyboard layout, or any controller).
    int padId() const;
};

// Makes the controls of `seat` reading `source` (through `input`; null: the main input model) in
// `scene`. The Controller starts hidden (canControl false); it spends no power-up stock.
SeatControls* AddSeatControls(Scene& scene, int seat, InputSource source, Input* input = nullptr);

// Every seat's controls in `scene` (switched on or off), in seat order.
std::vector<SeatControls*> SeatsOf(const Scene& scene);

// Which seat a controller belongs to as controllers go and come.
namespace seat_pads {

// `padId` went away: each seat reading it waits for a controller. Returns the first such seat, or
// null when no seat read it.
SeatControls* Lost(std::span<SeatControls* const> seats, int padId);
// `padId` arrived: the waiting seat that had this id takes it back, else the first waiting seat
// (lowest seat number) takes it, unless a seat reads it already. Returns the seat that took it,
// or null.
SeatControls* Connected(std::span<SeatControls* const> seats, int padId);
// The first seat waiting for a controller, or null.
SeatControls* FirstWaiting(std::span<SeatControls* const> seats);

}  // namespace seat_pads

}  // namespace lf
