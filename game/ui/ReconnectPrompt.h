#pragma once
// Asks for a game controller back. When the pad the single player was using disconnects during a
// fight, the fight pauses and a prompt says so. In a fight of several players, a pad that a
// human seat reads pauses it with that seat's prompt ("P2: reconnect the controller"); pads no
// seat reads and the keyboard seats change nothing. Reconnecting (a seat takes back its pad by
// id, else the first new pad), any key or a touch closes it and the fight goes on; a seat whose
// controller is still away takes the next one that comes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class PauseCard;
class SeatControls;

class ReconnectPrompt : public Component {
public:
    Ref<PauseCard> pause;
    WidgetRef<Widget> panel;
    WidgetRef<Label> title;      // the single player's title
    WidgetRef<Label> seatTitle;  // the seats' title, naming them

    bool showing() const { return showing_; }
    // What the seats' title says now (empty when the single player's shows).
    const std::string& seatText() const { return seatText_; }
    // The single player's controller went away / came back.
    void OnPadDisconnected(bool wasInUse);
    void OnPadConnected();
    // A controller went away / came (the input model's events call these): with human seats in
    // the scene they are the seats' business, else the single player's.
    void PadLost(int padId);
    void PadCame(int padId);
    void Dismiss();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Pauses (when a fight runs) and shows the prompt with `text` as its title (empty: the
    // single player's title).
    void Show(const std::string& text);
    // "P2: reconnect the controller", "P2, P4: reconnect the controllers".
    static std::string SeatsText(const std::vector<SeatControls*>& seats);
    bool showing_ = false;
    bool pausedByUs_ = false;
    std::string seatText_;
    uint64_t lostId_ = 0, backId_ = 0;
    bool subscribed_ = false;
};

}  // namespace lf
