// Several players at one window: human seats on SDL's virtual game controllers (seen by the game
// like real ones) and the keyboard.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app_play_window/PlayThrough.h"
#include "game/control/SeatControls.h"
#include "game/progress/LangMgr.h"
#include "game/ui/ReconnectPrompt.h"

namespace lf::app {
namespace {

// A virtual game controller plugged in; its SDL instance id (the game's pad id).
int PlugPad() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

void UnplugPad(int id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
}

void PadButton(int id, SDL_GameControllerButton b, bool down) {
    if (SDL_Joystick* j = SDL_JoystickFromInstanceID(id)) SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
}

// Two seats on controllers and one on the right keyboard layout in a fight: pulling out the
// second seat's controller pauses with "P3: reconnect the controller", pulling out the first's
// adds it, and new controllers take the seats back in seat order; the fight goes on with each
// seat reading its new controller only.
TEST(Seats, AnUnpluggedSeatControllerPausesWithThatSeatsPromptAndANewOneTakesTheSeat) {
    ASSERT_TRUE(kDisplay);
    AppOptions o;
    o.width = 640;
    o.height = 360;
    o.after = 2.5;
    o.screenshotPath = (std::filesystem::temp_directory_path() / "limbfall_seats_reconnect.png").string();
    const StoreInMemory store;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    GameApp app(o, Quiet());
    ASSERT_TRUE(app.StartFight());
    LangMgr::Instance().isCn = false;  // the prompt's words are checked in English
    Scene& scene = app.scene();
    Script* script = scene.CreateObject("Script")->AddComponent<Script>();
    int padA = -1, padB = -1, padC = -1, padD = -1;
    std::vector<SeatControls*> seats;
    const ReconnectPrompt* prompt = scene.FindObjectOfType<ReconnectPrompt>();
    ASSERT_NE(prompt, nullptr);
    bool bJumpsSeat3Only = false, pausedForP3 = false, keyboardSeatWaits = true, bothNamed = false;
    bool firstNewTakesP2 = false, resumed = false, newPadJumpsSeat3Only = false;
    std::string textP3, textBoth, textAfterC;
    auto jumped = [&](int seat) { return seats[static_cast<size_t>(seat - 1)]->bindings->last().jump; };
    auto& at = script->at;
    at.emplace(0, [&] {
        padA = PlugPad();
        padB = PlugPad();
    });
    at.emplace(4, [&] {
        const InputSource sources[] = {InputSource::Pad(padA), InputSource::Pad(padB),
                                       InputSource::Keyboard(BindingSet::KeyboardRight)};
        for (int s = 1; s <= 3; ++s) {
            SeatControls* seat = AddSeatControls(scene, s, sources[s - 1]);
            seat->controller->SetControl(app.game()->players()[static_cast<size_t>(s)].Get());
            seat->controller->ShowController();
            seats.push_back(seat);
        }
        PadButton(padB, SDL_CONTROLLER_BUTTON_A, true);
    });
    at.emplace(6, [&] { bJumpsSeat3Only = jumped(2) && !jumped(1) && !jumped(3); });
    at.emplace(7, [&] { PadButton(padB, SDL_CONTROLLER_BUTTON_A, false); });
    at.emplace(10, [&] { UnplugPad(padB); });
    at.emplace(14, [&] {
        pausedForP3 = app.paused() && scene.time().timeScale == 0.0f && prompt->showing() &&
                      prompt->panel->activeInHierarchy() && prompt->seatTitle->activeInHierarchy();
        textP3 = prompt->seatText();
        keyboardSeatWaits = seats[2]->waitingForPad;
        UnplugPad(padA);
    });
    at.emplace(18, [&] {
        textBoth = prompt->seatText();
        bothNamed = seats[0]->waitingForPad && seats[1]->waitingForPad;
        padC = PlugPad();
    });
    at.emplace(24, [&] {
        firstNewTakesP2 = seats[0]->padId() == padC && seats[1]->waitingForPad && prompt->showing();
        textAfterC = prompt->seatText();
        padD = PlugPad();
    });
    at.emplace(30, [&] {
        resumed = !prompt->showing() && !app.paused() && scene.time().timeScale > 0.0f && seats[1]->padId() == padD;
        PadButton(padD, SDL_CONTROLLER_BUTTON_A, true);
    });
    at.emplace(32, [&] { newPadJumpsSeat3Only = jumped(2) && !jumped(1) && !jumped(3); });
    at.emplace(33, [&] { PadButton(padD, SDL_CONTROLLER_BUTTON_A, false); });

    ASSERT_EQ(RunScreenshot(o, scene, app.hooks()), 0);
    for (int id : {padC, padD}) UnplugPad(id);
    ASSERT_GE(padA, 0) << SDL_GetError();
    EXPECT_TRUE(bJumpsSeat3Only) << "the second controller's A is seat 3's jump alone";
    EXPECT_TRUE(pausedForP3) << "its removal pauses with the seat's prompt";
    EXPECT_EQ(textP3, "P3: reconnect the controller");
    EXPECT_FALSE(keyboardSeatWaits) << "the keyboard seat is not touched";
    EXPECT_TRUE(bothNamed);
    EXPECT_EQ(textBoth, "P2, P3: reconnect the controllers");
    EXPECT_TRUE(firstNewTakesP2) << "a new controller takes the first waiting seat; the prompt stays for the other";
    EXPECT_EQ(textAfterC, "P3: reconnect the controller");
    EXPECT_TRUE(resumed) << "the last seat back: the prompt goes and the fight goes on";
    EXPECT_TRUE(newPadJumpsSeat3Only) << "seat 3 reads its new controller";
}

}  // namespace
}  // namespace lf::app
