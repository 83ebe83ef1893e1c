// Several players at one window: human seats on SDL's virtual game controllers (seen by the game
// like real ones) and the keyboard.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app_play_window/PlayThrough.h"
#include "game/control/SeatControls.h"
#include "game/progress/LangMgr.h"
#include "game/flow/Game.h"
#include "game/ui/ReconnectPrompt.h"
#include "game/ui/VersusLobbyUI.h"
#include "game/ui/VersusResultsUI.h"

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

// The whole way of a versus match at one window: from the menu (keyboard focus) into the lobby,
// the left keyboard layout and two controllers join three seats (the fourth stays a computer
// player), the rounds to win go down to 1, everyone readies, the match is fought (the players
// hold their attack; nothing is faked or skipped: frames are stepped undrawn, so the match runs
// faster than the clock) until the results card shows who took it. Midway P3's controller is
// pulled out and another plugged in: the seat's prompt pauses the match until it is.
TEST(Seats, TwoControllersAndTheKeyboardJoinThreeSeatsPlayAMatchAndSeeTheResults) {
    ASSERT_TRUE(kDisplay);
    const StoreInMemory store;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int padA = PlugPad(), padB = PlugPad();
    ASSERT_GE(padB, 0) << SDL_GetError();
    AppOptions o;
    o.width = 1280;
    o.height = 720;
    o.screenshotPath = (std::filesystem::temp_directory_path() / "limbfall_versus_e2e.png").string();  // no daily reward card
    GameApp app(o, Quiet());
    LangMgr::Instance().isCn = false;
    PlayThrough p(o, app);
    ASSERT_TRUE(p.opened());
    Scene& scene = app.scene();
    Game& game = *app.game();
    VersusLobbyUI* lobby = scene.FindObjectOfType<VersusLobbyUI>(true);
    VersusResultsUI* results = scene.FindObjectOfType<VersusResultsUI>(true);
    ASSERT_TRUE(lobby && results);
    const std::string shots = std::getenv("LIMBFALL_SHOTS") ? std::getenv("LIMBFALL_SHOTS") : std::string();
    auto picture = [&](const std::string& name) {
        if (!shots.empty()) p.Do("picture " + name, [&p, shots, name] { p.Picture(shots + "/" + name + ".png"); });
    };
    auto padPress = [&p](int pad, SDL_GameControllerButton b) {
        p.hands.pad = SDL_JoystickFromInstanceID(pad);
        p.hands.Pad(b);
    };
    const InputSource left = InputSource::Keyboard(BindingSet::KeyboardLeft);

    p.Wait("menu", [&p] { return p.Visible("BtnVersus"); });
    p.Press("BtnVersus", Keyboard());
    p.Wait("lobby", [lobby] { return lobby->shown(); });
    p.Do("left keys join", [&p] { p.hands.Key(SDL_SCANCODE_W); });
    p.Wait("P1 on the left keys", [lobby, left] { return lobby->lobby().SeatOf(left) == 0; });
    p.Do("controller A joins", [&] { padPress(padA, SDL_CONTROLLER_BUTTON_A); });
    p.Wait("P2 on controller A", [lobby, padA] { return lobby->lobby().SeatOf(InputSource::Pad(padA)) == 1; });
    p.Do("controller B joins", [&] { padPress(padB, SDL_CONTROLLER_BUTTON_START); });
    p.Wait("P3 on controller B", [lobby, padB] { return lobby->lobby().SeatOf(InputSource::Pad(padB)) == 2; });
    for (int i = 0; i < 2; ++i) {
        p.Do("one round fewer", [&p] { p.hands.Key(SDL_SCANCODE_MINUS); });
        p.Wait("rounds stepped", [lobby, i] { return lobby->lobby().roundsToWin() == 2 - i; });
    }
    picture("lobby-three-joined");
    p.Do("left keys ready", [&p] { p.hands.Key(SDL_SCANCODE_F); });
    p.Do("controller A ready", [&] { padPress(padA, SDL_CONTROLLER_BUTTON_A); });
    p.Do("controller B ready", [&] { padPress(padB, SDL_CONTROLLER_BUTTON_A); });
    p.Wait("everyone ready", [lobby] { return lobby->lobby().NotReady().empty() && lobby->lobby().CanStart(); });
    picture("lobby-ready");
    p.Wait("the match's fight", [&game] { return game.flowState() == Game::FlowState::Fight; }, 1200);
    p.Do("everyone attacks", [&] {
        PushKey(SDL_SCANCODE_F, true);
        for (int pad : {padA, padB})
            if (SDL_Joystick* j = SDL_JoystickFromInstanceID(pad)) SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_X, 1);
    });
    p.Wait("a few seconds of the fight", [&scene, start = std::make_shared<double>(-1.0)] {
        if (*start < 0.0) *start = scene.time().time;
        return scene.time().time - *start > 4.0;
    });
    picture("fight");
    // P3's controller pulled out mid-match: that seat's prompt pauses it; a new controller takes
    // the seat and the match goes on.
    const ReconnectPrompt* prompt = scene.FindObjectOfType<ReconnectPrompt>(true);
    ASSERT_NE(prompt, nullptr);
    auto padC = std::make_shared<int>(-1);
    p.Do("unplug P3's controller", [padB] { UnplugPad(padB); });
    p.Wait("P3's prompt", [prompt, &app] {
        return prompt->showing() && app.paused() && prompt->seatText() == "P3: reconnect the controller";
    });
    picture("reconnect");
    p.Do("plug in another controller", [padC] { *padC = PlugPad(); });
    p.Wait("P3 on the new controller, the match on", [prompt, &app, &scene, padC] {
        const std::vector<SeatControls*> seats = SeatsOf(scene);
        const bool p3 = std::any_of(seats.begin(), seats.end(), [&](const SeatControls* s) { return s->seat == 2 && s->padId() == *padC; });
        return p3 && !prompt->showing() && !app.paused();
    });
    p.Wait("the match plays on with P3's new controller", [&game, padC] {
        const VersusSetup* now = game.versusSetup();
        return now && now->seats[2].source == InputSource::Pad(*padC);
    });
    p.Do("P3 attacks again", [padC] {
        if (SDL_Joystick* j = SDL_JoystickFromInstanceID(*padC)) SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_X, 1);
    });
    p.Wait("the results card", [results] { return results->shown(); }, 60 * 600);
    p.Do("let go", [&] {
        PushKey(SDL_SCANCODE_F, false);
        for (int pad : {padA, *padC})
            if (SDL_Joystick* j = SDL_JoystickFromInstanceID(pad)) SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_X, 0);
    });
    p.Wait("the card in", [&scene, start = std::make_shared<double>(-1.0)] {
        if (*start < 0.0) *start = scene.time().unscaledTime;
        return scene.time().unscaledTime - *start > 1.0;
    });
    picture("results");
    const bool played = p.Run();
    for (int id : {padA, *padC}) UnplugPad(id);
    ASSERT_TRUE(played) << p.failed;
    // The setup played: three humans on their devices, a computer in the fourth seat, one round.
    const VersusSetup setup = lobby->lobby().Setup();
    EXPECT_EQ(setup.seats[0].source, left);
    EXPECT_EQ(setup.seats[1].source, InputSource::Pad(padA));
    EXPECT_EQ(setup.seats[2].source, InputSource::Pad(padB)) << "as the lobby seated it";
    EXPECT_EQ(setup.seats[3].kind, VersusSeat::Kind::Computer);
    EXPECT_EQ(setup.roundsToWin, 1);
    EXPECT_FALSE(results->title().empty());
    int rounds = 0;
    for (int s = 0; s < kVersusSeats; ++s) rounds += std::atoi(results->RowText(s).c_str());
    EXPECT_EQ(rounds, 1) << "one round won in all, by the winner";
}

}  // namespace
}  // namespace lf::app
