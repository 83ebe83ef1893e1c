#pragma once
// Pieces the screen and shop fixtures share: the director with a stand-in rewarded video and
// the player's controls (inactive until a level starts), and a mouse click through the canvas.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/gui/UIRoot.h"
#include "game/control/Controller.h"
#include "game/control/UIGamePad.h"
#include "game/flow/Game.h"
#include "game/services/RewardedVideo.h"

namespace lf::test {

struct MenuDirector {
    Game* game = nullptr;
    StandInRewardedVideo* ads = nullptr;
    Controller* controller = nullptr;
    UIGamePad* pad = nullptr;
};

inline MenuDirector AddMenuDirector(Scene& scene) {
    MenuDirector m;
    GameObject* d = scene.CreateObject("Director");
    m.game = d->AddComponent<Game>();
    m.ads = d->AddComponent<StandInRewardedVideo>();
    m.game->SetRewardedVideo(m.ads);
    GameObject* c = scene.CreateObject("Controls");
    m.controller = c->AddComponent<Controller>();
    m.pad = c->AddComponent<UIGamePad>();
    m.controller->moveJoystick = MakeRef(m.pad);
    m.game->SetPlayerController(m.controller);
    c->SetActive(false);
    return m;
}

// Presses and releases the mouse over the centre of `w` (which must be shown and on top), then
// runs a frame. `what` names the widget in a failure.
inline void ClickWidget(UIRoot& root, Scene& scene, Widget* w, const std::string& what) {
    ASSERT_NE(w, nullptr) << what;
    ASSERT_TRUE(w->activeInHierarchy()) << what;
    const glm::vec2 px = root.LayoutToScreen(w->worldRect().center());
    root.PointerDown(-1, px);
    root.PointerUp(-1, px);
    scene.StepFixed();
}

}  // namespace lf::test
