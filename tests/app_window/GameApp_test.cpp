// The game in a real window (under Xvfb when there is no display): a level played for a few
// seconds with SDL events pushed as a player's keys would send them, the frame read back, the
// pause on focus loss, and the arena view fitted to every window shape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "../engine/platform/ReadPng.h"
#include "content/Arenas.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/platform/Quit.h"
#include "engine/prefs/Prefs.h"
#include "engine/window/TestDisplay.h"
#include "game/progress/PersistenData.h"
#include "game/ui/ControlsView.h"
#include "game/ui/ReconnectPrompt.h"

#include "tests/app_window/AppInWindow.h"

namespace lf::app {
namespace {

using namespace in_window;

void PushWindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

size_t DistinctColours(const platform::RgbImage& img) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3 * 7)
        seen.insert(uint32_t(img.rgb[i]) << 16 | uint32_t(img.rgb[i + 1]) << 8 | img.rgb[i + 2]);
    return seen.size();
}

// A 640 x 360 window run of `after` game seconds whose last frame goes to a temporary PNG.
AppOptions SmallWindow(const char* file, double after) {
    AppOptions o;
    o.width = 640;
    o.height = 360;
    o.after = after;
    o.screenshotPath = (std::filesystem::temp_directory_path() / file).string();
    std::filesystem::remove(o.screenshotPath);
    return o;
}

TEST(GameWindow, PlaysALevelWithKeysAndPausesOnFocusLoss) {
    ASSERT_TRUE(kDisplay);
    const AppOptions o = SmallWindow("limbfall_app_window.png", 3.0);
    const StoreInMemory store;
    GameApp app(o, Quiet());
    ASSERT_NE(app.game(), nullptr);
    ASSERT_TRUE(app.StartFight());
    Game* game = app.game();
    Controller* controller = app.controller();
    ASSERT_NE(controller, nullptr);

    Script* script = app.scene().CreateObject("Script")->AddComponent<Script>();
    bool steeredRight = false, steerStopped = false, pausedOnFocusLoss = false, stillPaused = false,
         resumed = false, jumped = false;
    float timeScaleWhilePaused = -1.0f;
    auto& at = script->at;
    // The player's hip along the walking axis (screen right is -z).
    auto hipZ = [controller] {
        const Rigidbody* hip = controller->info->mainRig.Get();
        return hip ? hip->transform().position().z : controller->info->transform().position().z;
    };
    float zStart = 0.0f, zHeld = 0.0f;
    at.emplace(0, [&] {
        zStart = hipZ();
        PushKey(SDL_SCANCODE_D, true);
    });
    // Held a little under half a second: long enough to walk, short enough that the stickman,
    // which answers at once, does not run on to the arena's edge before the jump below.
    at.emplace(25, [&] { zHeld = hipZ(); });
    at.emplace(10, [&] { steeredRight = controller->moveJoystick->Value().x == 1.0f && controller->lastSteer == -1.0f; });
    // One key press uses exactly one power-up (a second binding of the same key would use two).
    int healsBefore = -1, healsAfter = -1;
    at.emplace(20, [&] {
        healsBefore = PersistenData(Prefs::Current()).HealPowerUps();
        PushKey(SDL_SCANCODE_1, true);
    });
    at.emplace(23, [] { PushKey(SDL_SCANCODE_1, false); });
    at.emplace(26, [&] { healsAfter = PersistenData(Prefs::Current()).HealPowerUps(); });
    at.emplace(25, [] { PushKey(SDL_SCANCODE_D, false); });
    at.emplace(45, [&] { steerStopped = controller->moveJoystick->Value().x == 0.0f; });
    at.emplace(50, [&] {
        controller->info->jumpTick = 1;  // an air jump left, should the fight have thrown it up
        PushKey(SDL_SCANCODE_SPACE, true);
    });
    at.emplace(52, [&] { jumped = controller->info->sinceJumped < 0.1f; });
    at.emplace(53, [] { PushKey(SDL_SCANCODE_SPACE, false); });
    at.emplace(60, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); });
    at.emplace(63, [&] {
        pausedOnFocusLoss = app.paused();
        timeScaleWhilePaused = app.scene().time().timeScale;
    });
    at.emplace(64, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
    at.emplace(70, [&] { stillPaused = app.paused() && app.scene().time().timeScale == 0.0f; });
    at.emplace(72, [] { PushKey(SDL_SCANCODE_RETURN, true); });
    at.emplace(73, [] { PushKey(SDL_SCANCODE_RETURN, false); });
    at.emplace(78, [&] { resumed = !app.paused() && app.scene().time().timeScale > 0.0f; });
    // Escape is the device's back key: it asks the program to quit.
    bool quitAsked = false;
    at.emplace(82, [] { PushKey(SDL_SCANCODE_ESCAPE, true); });
    at.emplace(85, [&] { quitAsked = platform::QuitRequested(); });

    ASSERT_EQ(RunScreenshot(o, app.scene(), app.hooks()), 0);
    EXPECT_GE(script->frame, 80);
    EXPECT_TRUE(steeredRight) << "the D key steers through the joystick knob";
    EXPECT_TRUE(steerStopped);
    EXPECT_LT(zHeld, zStart - 0.3f) << "holding D walks the player's stickman to the screen's right";
    EXPECT_GT(healsBefore, 0);
    EXPECT_EQ(healsAfter, healsBefore - 1);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(pausedOnFocusLoss) << "focus loss pauses the fight";
    EXPECT_FLOAT_EQ(timeScaleWhilePaused, 0.0f);
    EXPECT_TRUE(stillPaused) << "focus coming back does not resume by itself";
    EXPECT_TRUE(resumed) << "Enter resumes";
    EXPECT_TRUE(quitAsked) << "Escape quits";
    platform::ResetQuitRequest();
    EXPECT_EQ(game->flowState(), Game::FlowState::Fight);

    const platform::RgbImage img = testing::ReadPng(o.screenshotPath);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    EXPECT_GT(DistinctColours(img), 50u) << "the frame shows the arena, not a cleared screen";
}

// Damage numbers belong to the arena: a card opened over the fight covers them.
TEST(GameWindow, DamageNumbersAreDrawnUnderThePauseCard) {
    const StoreInMemory store;
    GameApp app(SmallWindow("limbfall_app_numbers.png", 0.0), Quiet());
    ASSERT_TRUE(app.StartFight());
    ShowDamage* numbers = app.game()->damageDisplay();
    ASSERT_NE(numbers, nullptr);
    numbers->Show(4321, true, {0.0f, 0.0f});  // right where the card stands
    app.Pause();
    app.StepFrames(2);
    const PauseCard* card = app.scene().FindObjectOfType<PauseCard>();
    ASSERT_TRUE(card && card->panel.Get() && card->panel->activeInHierarchy());
    const Label* title = card->panel->FindChild<Label>("Title");
    ASSERT_TRUE(title && !title->text().empty());
    UIRoot& root = app.scene().FindObjectOfType<UICanvas>()->root();
    DrawList list;
    list.measurer = &root.textMeasurer();
    root.BuildDrawList(list);
    const std::vector<DrawText> texts = list.Collect<DrawText>();
    auto at = [&texts](const std::string& text) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].text == text) return static_cast<long>(i);
        return -1L;
    };
    const long number = at("4321"), cardTitle = at(title->text());
    ASSERT_GE(number, 0);
    ASSERT_GE(cardTitle, 0);
    EXPECT_LT(number, cardTitle);
    // Nothing of any screen comes before the numbers: they are the first text drawn.
    EXPECT_EQ(number, 0);
}

// The keyboard's hint line belongs to the fight: leaving the level through the pause card's menu
// button takes it away with the fight.
TEST(GameWindow, KeyHintsShowInTheFightAndNotOnTheMenuAfterIt) {
    const StoreInMemory store;
    GameApp app(SmallWindow("limbfall_app_hints.png", 0.0), Quiet());
    ASSERT_TRUE(app.StartFight());
    Input& in = Input::Main();
    in.KeyEvent(Key::D, true);
    app.StepFrames(2);
    in.KeyEvent(Key::D, false);
    app.StepFrames(2);
    const Label* hints = app.scene().FindObjectOfType<UICanvas>()->root().FindChild<Label>("Control hints");
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->activeInHierarchy()) << "the keyboard's keys are shown in the fight";
    app.Pause();
    PauseCard* card = app.scene().FindObjectOfType<PauseCard>();
    ASSERT_NE(card, nullptr);
    card->ToMenu();
    in.KeyEvent(Key::Right, true);
    app.StepFrames(2);
    in.KeyEvent(Key::Right, false);
    app.StepFrames(2);
    EXPECT_EQ(app.game()->flowState(), Game::FlowState::Menu);
    EXPECT_FALSE(hints->activeInHierarchy()) << "the menu shows no fight keys";
}

// A game controller plugged in mid-fight (SDL's virtual controller, seen like a real one): its
// A button jumps and hides the on-screen controls; pulled out, the fight pauses with the
// reconnect prompt until a key is pressed.
TEST(GameWindow, ControllerHotPlugJumpsAndItsRemovalPausesWithThePrompt) {
    ASSERT_TRUE(kDisplay);
    const AppOptions o = SmallWindow("limbfall_app_pad.png", 2.0);
    const StoreInMemory store;
    // SDL drops pad events while no window has the keyboard focus, and under Xvfb the focus
    // arrives whenever the server gets to it (late on a busy machine): this test is about the pad.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    GameApp app(o, Quiet());
    ASSERT_TRUE(app.StartFight());
    Controller* controller = app.controller();
    Script* script = app.scene().CreateObject("Script")->AddComponent<Script>();
    int device = -1;
    SDL_Joystick* joy = nullptr;
    bool connected = false, padJumped = false, promptUp = false, pausedByRemoval = false, resumed = false;
    InputDevice deviceInUse = InputDevice::Touch;
    auto& at = script->at;
    at.emplace(0, [&] { device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0); });
    at.emplace(4, [&] {
        connected = Input::Main().padCount() == 1;
        joy = SDL_JoystickOpen(device);
        if (joy) SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    });
    // Pad A reads as a jump (whether the stickman can jump then is the fight's business).
    for (int f = 5; f <= 7; ++f)
        at.emplace(f, [&] { padJumped = padJumped || app.bindings()->last().jump; });
    at.emplace(7, [&] {
        deviceInUse = Input::Main().lastDevice();
        if (joy) SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    });
    at.emplace(12, [&] {
        if (joy) SDL_JoystickClose(joy);
        SDL_JoystickDetachVirtual(device);
    });
    at.emplace(16, [&] {
        pausedByRemoval = app.paused() && app.scene().time().timeScale == 0.0f;
        const ReconnectPrompt* prompt = app.scene().FindObjectOfType<ReconnectPrompt>();
        promptUp = prompt && prompt->showing() && prompt->panel && prompt->panel->activeInHierarchy();
        PushKey(SDL_SCANCODE_SPACE, true);
    });
    at.emplace(18, [] { PushKey(SDL_SCANCODE_SPACE, false); });
    at.emplace(21, [&] { resumed = !app.paused() && app.scene().time().timeScale > 0.0f; });

    ASSERT_EQ(RunScreenshot(o, app.scene(), app.hooks()), 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_TRUE(connected) << "the plugged controller reaches the input model";
    EXPECT_EQ(deviceInUse, InputDevice::Controller);
    EXPECT_TRUE(padJumped) << "pad A jumps";
    (void)controller;
    EXPECT_TRUE(pausedByRemoval) << "removing the controller in use pauses the fight";
    EXPECT_TRUE(promptUp) << "with the reconnect prompt";
    EXPECT_TRUE(resumed) << "a key press dismisses the prompt and resumes";
}

void PushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 px, glm::vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = px.x / screen.x;
    e.tfinger.y = px.y / screen.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

// Two fingers at once: one holds the on-screen joystick to the right while the other taps the
// jump button; the on-screen controls come back at the first touch after keys were used.
TEST(GameWindow, TwoFingersSteerAndJumpTogether) {
    ASSERT_TRUE(kDisplay);
    const AppOptions o = SmallWindow("limbfall_app_touch.png", 1.0);
    const StoreInMemory store;
    GameApp app(o, Quiet());
    ASSERT_TRUE(app.StartFight());
    Controller* controller = app.controller();
    UIGamePad* pad = controller->moveJoystick.Get();
    ASSERT_NE(pad, nullptr);
    Input::Main().KeyEvent(Key::D, true);  // keys in use: the on-screen controls are hidden
    Input::Main().KeyEvent(Key::D, false);
    Script* script = app.scene().CreateObject("Script")->AddComponent<Script>();
    const glm::vec2 screen(640.0f, 360.0f);
    glm::vec2 stick{0.0f}, jumpAt{0.0f};
    bool found = false, holdsRight = false, jumpedWhileSteering = false, pushedFurther = false, letGo = false;
    bool baseOnScreen = false;
    float firstValue = 0.0f, basePixels = 0.0f, jumpPixels = 0.0f;
    auto& at = script->at;
    at.emplace(0, [&] {
        // A tap on empty sky brings the on-screen controls back.
        PushFinger(SDL_FINGERDOWN, 9, {320.0f, 20.0f}, screen);
        PushFinger(SDL_FINGERUP, 9, {320.0f, 20.0f}, screen);
    });
    at.emplace(3, [&] {
        UIRoot* root = UiLayer::FindRoot(app.scene());
        Widget* jump = root ? root->Find("BtnJump") : nullptr;
        found = jump && jump->activeInHierarchy();
        if (!found) return;
        jumpAt = root->LayoutToScreen(jump->worldPosition());
        stick = root->LayoutToScreen(ControlsView::BaseLayoutPosition(pad->center, root->size()) + glm::vec2(30.0f, 0.0f));
        // On this phone-sized window the controls keep a thumb's size, whole on screen.
        const Rect base = root->Find("JoystickBase")->worldRect();
        basePixels = base.size().x * root->pixelsPerUnit();
        jumpPixels = jump->worldRect().size().x * root->pixelsPerUnit();
        const Rect all{-root->size() * 0.5f, root->size() * 0.5f};
        baseOnScreen = all.Contains(base.min) && all.Contains(base.max - glm::vec2(0.01f));
        PushFinger(SDL_FINGERDOWN, 1, stick, screen);
    });
    at.emplace(5, [&] {
        controller->info->jumpTick = 1;  // an air jump left, should the fight have thrown it up
        PushFinger(SDL_FINGERDOWN, 2, jumpAt, screen);
    });
    at.emplace(7, [&] {
        firstValue = pad->Value().x;
        holdsRight = pad->mPressed && firstValue > 0.2f;
        jumpedWhileSteering = controller->info->sinceJumped < 0.1f;
        PushFinger(SDL_FINGERUP, 2, jumpAt, screen);
        PushFinger(SDL_FINGERMOTION, 1, stick + glm::vec2(40.0f, 0.0f), screen);
    });
    at.emplace(10, [&] {
        pushedFurther = pad->Value().x > firstValue;
        PushFinger(SDL_FINGERUP, 1, stick + glm::vec2(40.0f, 0.0f), screen);
    });
    at.emplace(13, [&] { letGo = !pad->mPressed && pad->Value().x == 0.0f; });

    ASSERT_EQ(RunScreenshot(o, app.scene(), app.hooks()), 0);
    ASSERT_TRUE(found) << "the jump button is back on screen after the tap";
    EXPECT_TRUE(holdsRight) << "the first finger holds the joystick to the right";
    EXPECT_TRUE(jumpedWhileSteering) << "the second finger's tap on jump jumps meanwhile";
    EXPECT_TRUE(pushedFurther) << "only the owning finger drags the knob";
    EXPECT_TRUE(letGo) << "lifting it re-centres the knob";
    EXPECT_GE(basePixels, 176.0f) << "the joystick is at least 28 mm across on a phone";
    EXPECT_GE(jumpPixels, 90.0f) << "the jump button is at least 14 mm across on a phone";
    EXPECT_TRUE(baseOnScreen);
}

// Every window shape shows both side kill walls' inner faces, the space above the walls and
// below the floor, and every block of every arena.
TEST(ArenaViewFit, KillWallsAndArenasFitEveryAspect) {
    const glm::ivec2 screens[] = {{1280, 720}, {2560, 1080}, {1280, 800}, {1200, 800}, {720, 1280}, {640, 360}};
    for (glm::ivec2 px : screens) {
        SCOPED_TRACE(::testing::Message() << px.x << " x " << px.y);
        Scene scene;
        GameObject* o = scene.CreateObject("Main Camera");
        o->transform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
        Camera* cam = o->AddComponent<Camera>();
        FightCamera* fit = o->AddComponent<FightCamera>();
        fit->screen = px;
        fit->Fit();
        auto inside = [&](glm::vec3 world) {
            const glm::vec3 s = cam->WorldToScreenPoint(world, px.x, px.y);
            return s.z > 0.0f && s.x >= 0.0f && s.x <= float(px.x) && s.y >= 0.0f && s.y <= float(px.y);
        };
        const ArenaView view;
        for (float z : {-view.halfWidth, view.halfWidth})
            for (float y : {view.bottom, view.top}) EXPECT_TRUE(inside({0.0f, y, z})) << "corner " << y << ", " << z;
        for (const content::ArenaLayout& a : content::ArenaLayouts())
            for (const content::ArenaBlock& b : a.blocks)
                for (float sz : {-0.5f, 0.5f})
                    for (float sy : {-0.5f, 0.5f}) {
                        // The block's face nearest the camera shows largest.
                        const glm::vec3 p = b.center + glm::vec3(-0.5f * b.size.x, sy * b.size.y, sz * b.size.z);
                        EXPECT_TRUE(inside(p)) << a.name << " block at " << b.center.y << ", " << b.center.z;
                    }
        scene.Clear();
    }
}

TEST(FrameStats, NearestRankPercentilesOfUnsortedFrames) {
    std::vector<float> ms;
    for (int i = 100; i >= 1; --i) ms.push_back(static_cast<float>(i) * 1e-3f);
    const FrameStats st = SummariseFrames(ms);
    EXPECT_EQ(st.frames, 100);
    EXPECT_NEAR(st.median, 0.051, 1e-6);
    EXPECT_NEAR(st.p99, 0.100, 1e-6);
    EXPECT_NEAR(st.max, 0.100, 1e-6);
    EXPECT_EQ(SummariseFrames({}).frames, 0);
}

}  // namespace
}  // namespace lf::app
