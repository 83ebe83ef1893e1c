// The player's controls: jump rules, the joystick's dead zone and ownership, power-up guards.
#include <gtest/gtest.h>

#include "game/control/Controller.h"
#include "game/control/TouchInput.h"
#include "game/control/UIGamePad.h"
#include "game/progress/PersistenData.h"
#include "tests/game/control/ControlFixture.h"

namespace lf::test {
namespace {

// Drives a real Controller and its on-screen pad against stickman 0 of the shared fixture. Jump
// and power-up rules are tested by setting state and calling the controller directly. Steering
// goes the whole way: a press moves the knob, and the next Frame() lets the controller turn it
// into lastSteer.
class ControllerTest : public ControlFixture {
protected:
    void SetUp() override {
        // Must come first: it fills stickmen, and SetControl below takes stickmen[0].
        ControlFixture::SetUp();
        GameObject* o = scene.CreateObject("Controls");
        pad = o->AddComponent<UIGamePad>();
        controller = o->AddComponent<Controller>();
        controller->moveJoystick = MakeRef(pad);
        controller->SetControl(stickmen[0]);
        controller->ShowController();
    }
    // Puts the knob at `fraction` of the radius to the screen's right.
    void SteerRight(float fraction) {
        const glm::vec2 screen(1280.0f, 720.0f);
        // The pad's centre is an offset from the middle of the screen, so the base here is (640,
        // 360) plus that offset.
        const glm::vec2 base = screen * 0.5f + pad->center;
        // Lets go of the touch from an earlier call, since the knob belongs to one touch at a
        // time.
        pad->OnRelease(pad->mTouchID);
        pad->OnPress(1, base + glm::vec2(fraction * pad->joystickRadius, 0.0f), screen);
    }
    UIGamePad* pad = nullptr;
    Controller* controller = nullptr;
};

TEST_F(ControllerTest, JumpFromGroundWallOrJustAfterLeavingGivesOneAirJump) {
    struct Case {
        const char* what;
        bool grounded;
        float sinceGrounded, sinceWall;
        glm::vec3 wall;
        int jumpTick;
        bool jumps;
        int jumpTickAfter;
    };
    // A jump from the ground or a wall sets jumpTick to 1, even from 0, and that one is the air
    // jump; jumping in the air spends it. The wall counts only if touched more recently than the
    // ground: 0.2 against 0.5 jumps, 0.5 against 0.3 does not.
    const Case cases[] = {
        {"grounded", true, 0.0f, 1.0f, glm::vec3(0), 0, true, 1},
        {"left the ground 0.1 s ago", false, 0.1f, 1.0f, glm::vec3(0), 0, true, 1},
        {"air, one jump left", false, 0.3f, 1.0f, glm::vec3(0), 1, true, 0},
        {"air, none left", false, 0.3f, 1.0f, glm::vec3(0), 0, false, 0},
        {"on a wall newer than the ground", false, 0.5f, 0.2f, glm::vec3(0, 0, -1), 0, true, 1},
        {"wall older than the ground", false, 0.3f, 0.5f, glm::vec3(0, 0, -1), 0, false, 0},
    };
    for (const Case& c : cases) {
        CharacterInformation& me = *stickmen[0];
        me.isGrounded = c.grounded;
        me.sinceGrounded = c.sinceGrounded;
        me.sinceWall = c.sinceWall;
        // Starts away from zero, so a zero afterwards can only come from Jump().
        me.sinceJumped = 1.0f;
        me.wallNormal = c.wall;
        me.jumpTick = c.jumpTick;
        controller->Jump();
        EXPECT_EQ(me.sinceJumped == 0.0f, c.jumps) << c.what;
        EXPECT_EQ(me.jumpTick, c.jumpTickAfter) << c.what;
        if (c.jumps) {
            // Pushed well past the 0.3 s that already counts as air, so a second call cannot pass
            // as another ground jump.
            EXPECT_FLOAT_EQ(me.sinceGrounded, 1.0f) << c.what;
        }
    }
    controller->canControl = false;
    // Grounded would normally allow the jump, so only canControl can be refusing it.
    stickmen[0]->isGrounded = true;
    stickmen[0]->sinceJumped = 1.0f;
    controller->Jump();
    EXPECT_FLOAT_EQ(stickmen[0]->sinceJumped, 1.0f) << "no jump without control";
}

TEST_F(ControllerTest, TenPercentOfTheRadiusIsInsideTheDeadZone) {
    SteerRight(0.1f);
    Frame();
    EXPECT_FLOAT_EQ(controller->lastSteer, 0.0f);
    SteerRight(0.11f);
    Frame();
    // The value passes through unscaled: measured from the dead zone's edge it would be about
    // -0.011.
    EXPECT_NEAR(controller->lastSteer, -0.11f, 1e-4f) << "the screen's right walks toward -z";
    SteerRight(3.0f);
    Frame();
    EXPECT_FLOAT_EQ(controller->lastSteer, -1.0f) << "the knob stays within the radius";
}

TEST_F(ControllerTest, OnlyTheOwningTouchMovesTheKnobAndReleaseRecentres) {
    ManualTouchInput touches;
    pad->input = &touches;
    const glm::vec2 base = glm::vec2(640.0f, 360.0f) + pad->center;
    // 40 above the base reads as 0.5, half of the radius.
    touches.Down(4, base + glm::vec2(0.0f, 40.0f));
    Frame();
    EXPECT_TRUE(pad->mPressed);
    EXPECT_EQ(pad->mTouchID, 4);
    EXPECT_NEAR(pad->Value().y, 0.5f, 1e-5f);
    touches.Down(5, base + glm::vec2(-60.0f, 0.0f));  // a second finger on the pad: ignored
    Frame();
    // Had finger 5 taken the knob, x would be about -0.75.
    EXPECT_NEAR(pad->Value().x, 0.0f, 1e-5f);
    touches.Up(4);
    Frame();
    touches.EndFrame();
    EXPECT_FALSE(pad->mPressed);
    EXPECT_EQ(pad->RawValue(), glm::vec2(0.0f));
}

TEST_F(ControllerTest, PowerUpsNeedControlAndStockAndRefreshNothingElse) {
    saved.SetHealPowerUps(2);
    controller->canControl = false;  // the countdown
    controller->UseHealthPowerUp();
    // A refused use must not cost stock.
    EXPECT_EQ(saved.HealPowerUps(), 2);
    controller->canControl = true;
    controller->UseHealthPowerUp();
    EXPECT_EQ(saved.HealPowerUps(), 1);
    saved.SetImmoPowerUps(0);
    controller->UseImmoPowerUp();
    EXPECT_EQ(saved.ImmoPowerUps(), 0);
    controller->UsePowerUp(1);  // the unchecked form works anyway; the stock stays at 0
    EXPECT_EQ(saved.ImmoPowerUps(), 0);
}

TEST_F(ControllerTest, AmmoLabelShowsInfinityUnarmed) {
    // No weapon was given to stickman 0, so one frame is enough to show the unarmed state.
    Frame();
    EXPECT_EQ(controller->lbAmountAmmo, "\u221E");
    EXPECT_TRUE(controller->punchIconShown);
    EXPECT_FALSE(controller->shootIconShown);
}

}  // namespace
}  // namespace lf::test
