#pragma once
// Plays the player's stickman for headless runs, only through the controls' own operations: a
// virtual finger on the steering joystick, Jump, the held attack and the power-up buttons. It
// walks to a loose weapon while unarmed, otherwise keeps a fighting distance from the nearest
// living opponent, jumps at walls, over gaps and up to higher opponents, holds the attack while
// someone is within reach, heals when low, turns immortal when hurt and freezes a crowd.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/Footing.h"
#include "game/control/TouchInput.h"

namespace lf {

class Controller;
class Weapon;
class UIGamePad;

class Autopilot : public Component {
public:
    Ref<Controller> controller;
    Ref<UIGamePad> pad;
    ManualTouchInput finger;  // the pad's touch source while the autopilot plays

    float gunDistance = 7.0f;     // preferred distance armed (units along z)
    float punchDistance = 1.6f;   // preferred distance unarmed
    float attackReachArmed = 14.0f;
    float healBelow = 0.3f;       // share of the maximum health
    float immortalBelow = 0.5f;
    float freezeCrowd = 4.0f;     // two opponents within this distance: freeze them

    // The steering value it asked for last (-1..1, screen right positive), for tests.
    float steer = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Steer(float x);
    static constexpr int kFingerId = 101;
    static constexpr float kJumpEvery = 0.9f;   // s
    static constexpr float kUprightHead = 1.8f; // head-to-ground distance of a standing figure
    float sinceJump_ = 0.0f;
    footing::WalkMemo walkMemo_;
    float sinceEdgeLook_ = 1.0f;  // s since it last looked for an edge close by
    float awayFromEdge_ = 0.0f;   // the way away from that edge, 0 for none
    std::vector<Weapon*> loose_;
};

}  // namespace lf
