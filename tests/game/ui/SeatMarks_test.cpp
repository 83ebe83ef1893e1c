// Seat numbers over the fighters' heads: shown only with the colour-blind palette, over each
// living fighter, in its colour.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/gui/UICanvas.h"
#include "engine/gui/UIRoot.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterRenderer.h"
#include "game/progress/PersistenData.h"
#include "game/ui/SeatMarks.h"

namespace lf::test {
namespace {

class SeatMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetPrefs(*store);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetPositionAndRotation({-20.0f, 2.0f, 0.0f}, EulerToQuat({0.0f, 90.0f, 0.0f}));
        camera = cam->AddComponent<Camera>();
        UIRoot& root = scene.CreateObject("UI Canvas")->AddComponent<UICanvas>()->root();
        root.SetScreenSize({1280.0f, 720.0f});
        marks = scene.CreateObject("Seat Marks")->AddComponent<SeatMarks>();
        marks->camera = MakeRef(camera);
        marks->layer = root.AddChild<Widget>("Seat marks");
        marks->fighter = [this](int seat) { return seat < 3 ? fighters[static_cast<size_t>(seat)] : nullptr; };
        const Color colors[] = {Rgba8(86, 180, 233), Rgba8(213, 94, 0), Rgba8(0, 114, 178)};
        for (size_t i = 0; i < fighters.size(); ++i) {
            GameObject* o = scene.CreateObject("Fighter");
            o->transform().SetPosition({0.0f, 1.0f, -6.0f + 6.0f * static_cast<float>(i)});
            fighters[i] = o->AddComponent<CharacterInformation>();
            GameObject* bar = scene.CreateObject("HealthBar", &o->transform());
            bar->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
            o->AddComponent<CharacterHealth>()->hpGroup = MakeRef(bar);
            auto* look = o->AddComponent<CharacterRenderer>();
            look->baseColor = colors[i];
            fighters[i]->characterRenderer = MakeRef(look);
        }
        scene.StepFixed();
    }
    void TearDown() override {
        scene.Clear();
    }
    bool Shown(int seat) const {
        const Label* l = marks->mark(seat).Get();
        return l && l->activeInHierarchy();
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // before the scene: it outlives the scene's objects
    PersistenData saved{*store};
    Scene scene;
    Camera* camera = nullptr;
    SeatMarks* marks = nullptr;
    std::array<CharacterInformation*, 3> fighters{};

private:
};

TEST_F(SeatMarksTest, MarksShowOnlyWithTheColorBlindPaletteOverEachLivingFighterInItsColour) {
    EXPECT_FALSE(saved.ColorBlindPalette()) << "off by default";
    for (int seat = 0; seat < SeatMarks::kSeats; ++seat) EXPECT_FALSE(Shown(seat)) << seat;

    saved.SetColorBlindPalette(true);
    scene.StepFixed();
    for (int seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        ASSERT_TRUE(Shown(seat));
        const Label& l = *marks->mark(seat).Get();
        EXPECT_EQ(l.text(), "P" + std::to_string(seat + 1));
        EXPECT_EQ(l.color(), fighters[static_cast<size_t>(seat)]->characterRenderer->baseColor);
    }
    EXPECT_FALSE(Shown(3)) << "an empty seat has no mark";
    // In the order the fighters stand (the camera looks along +x, so +z is to its left), over
    // their heads (above the screen's middle line: the camera looks at their hips' height).
    const glm::vec2 a = marks->mark(0)->localPosition(), b = marks->mark(1)->localPosition(),
                    c = marks->mark(2)->localPosition();
    EXPECT_GT(a.x, b.x + 100.0f);
    EXPECT_GT(b.x, c.x + 100.0f);
    EXPECT_NEAR(b.x, 0.0f, 1.0f);
    EXPECT_GT(b.y, 0.0f);

    // A fighter down loses its mark; switching the palette off takes them all away at once.
    fighters[1]->isAlive = false;
    scene.StepFixed();
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(0));
    saved.SetColorBlindPalette(false);
    scene.StepFixed();
    for (int seat = 0; seat < SeatMarks::kSeats; ++seat) EXPECT_FALSE(Shown(seat)) << seat;

    // Shown anyway (a versus match), palette or not.
    bool versus = true;
    marks->shownAnyway = [&versus] { return versus; };
    scene.StepFixed();
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1)) << "still down";
    versus = false;
    scene.StepFixed();
    EXPECT_FALSE(Shown(0));
}

}  // namespace
}  // namespace lf::test
