// The widget tree inside a scene: stepped on the scene's game and real time.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/gui/Tween.h"
#include "engine/gui/UICanvas.h"

namespace lf {
namespace {

TEST(UICanvas, TweensFollowTheScenesTimeScale) {
    Scene scene;
    UICanvas* canvas = scene.CreateObject("UI")->AddComponent<UICanvas>();
    ASSERT_EQ(scene.FindObjectOfType<UICanvas>(), canvas);
    Widget* caption = canvas->root().AddChild<Widget>("caption");
    Widget* panel = canvas->root().AddChild<Widget>("panel");
    auto* fade = caption->AddTween<TweenAlpha>()->Set(1.f, 0.f, 1.f);
    auto* pop = panel->AddTween<TweenScale>()->Set(glm::vec2(0.f), glm::vec2(1.f), 1.f);
    pop->ignoreTimeScale = true;  // pause menus animate while the game stands still
    fade->ResetToBeginning();
    pop->ResetToBeginning();

    scene.time().timeScale = 0.f;
    for (int i = 0; i < 30; ++i) scene.Frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(caption->alpha(), 1.f);
    EXPECT_NEAR(panel->localScale().x, 0.5f, 0.02f);

    scene.time().timeScale = 1.f;
    for (int i = 0; i < 30; ++i) scene.Frame(1.f / 60.f);
    EXPECT_NEAR(caption->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(panel->localScale().x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace lf
