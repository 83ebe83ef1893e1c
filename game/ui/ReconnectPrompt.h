#pragma once
// Asks for the game controller back: when the pad the player was using disconnects during a
// fight, the fight pauses and a prompt says so. Reconnecting, any key or a touch closes it and
// the fight goes on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class PauseCard;

class ReconnectPrompt : public Component {
public:
    Ref<PauseCard> pause;
    WidgetRef<Widget> panel;

    bool showing() const { return showing_; }
    // A controller went away / came back (the input model's events call these).
    void OnPadDisconnected(bool wasInUse);
    void OnPadConnected();
    void Dismiss();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool showing_ = false;
    bool pausedByUs_ = false;
    uint64_t lostId_ = 0, backId_ = 0;
    bool subscribed_ = false;
};

}  // namespace lf
