#pragma once
// Playing the whole game in its window as a player would, for the window tests: the player's hands
// (keys, pad buttons and mouse clicks, each let go a couple of frames later), what each device does
// to move through the screens, and a script of steps that waits for each condition while acting.
// Include it from the one file of a test program that includes AppInWindow.h.

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/UIRoot.h"
#include "engine/window/Screenshot.h"
#include "engine/window/ui/UiLayer.h"
#include "tests/app_window/AppInWindow.h"

namespace lf::app {
// In each test program once, next to the runners (whose window session is the program's own).
namespace {

using namespace in_window;

[[maybe_unused]] void PushMouseButton(glm::vec2 px, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    e.button.windowID = WindowId();
    SDL_PushEvent(&e);
}

// The player's hands: taps of keys, pad buttons or the mouse, each let go a couple of frames later.
class Hands {
public:
    SDL_Joystick* pad = nullptr;

    void Key(SDL_Scancode code) {
        PushKey(code, true);
        releases_.push_back({2, [code] { PushKey(code, false); }});
    }
    void Pad(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad, b, 1);
        SDL_Joystick* p = pad;
        releases_.push_back({2, [p, b] { SDL_JoystickSetVirtualButton(p, b, 0); }});
    }
    void Click(glm::vec2 px) {
        PushMouseButton(px, true);
        releases_.push_back({2, [px] { PushMouseButton(px, false); }});
    }
    // Busy until a frame after the last release: a pad button set, cleared and set again between
    // two polls of the controller would read as never let go.
    bool busy() const { return !releases_.empty() || rest_ > 0; }
    void Tick() {
        if (rest_ > 0) --rest_;
        for (auto& r : releases_)
            if (--r.frames == 0) {
                r.release();
                rest_ = 2;
            }
        std::erase_if(releases_, [](const Release& r) { return r.frames <= 0; });
    }

private:
    struct Release {
        int frames;
        std::function<void()> release;
    };
    std::vector<Release> releases_;
    int rest_ = 0;
};

// What a device does for each move through the screens.
struct Device {
    std::function<void(Hands&, glm::ivec2)> move;  // one step of the focus (screen axes, +y up)
    std::function<void(Hands&)> press;             // press the focused button
    std::function<void(Hands&)> back;              // back one screen (never quits)
    std::function<void(Hands&)> deviceBack;        // the device's back key
    std::function<void(Hands&)> heal;              // the heal power-up in a fight
    std::function<void(Hands&)> backpack;          // opens the backpack in a fight
};

[[maybe_unused]] Device Keyboard() {
    Device d;
    d.move = [](Hands& h, glm::ivec2 dir) {
        h.Key(dir.x > 0 ? SDL_SCANCODE_RIGHT : dir.x < 0 ? SDL_SCANCODE_LEFT : dir.y > 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN);
    };
    d.press = [](Hands& h) { h.Key(SDL_SCANCODE_RETURN); };
    d.back = [](Hands& h) { h.Key(SDL_SCANCODE_BACKSPACE); };
    d.deviceBack = [](Hands& h) { h.Key(SDL_SCANCODE_ESCAPE); };
    d.heal = [](Hands& h) { h.Key(SDL_SCANCODE_1); };
    d.backpack = [](Hands& h) { h.Key(SDL_SCANCODE_E); };
    return d;
}

[[maybe_unused]] Device Controller() {
    Device d;
    d.move = [](Hands& h, glm::ivec2 dir) {
        h.Pad(dir.x > 0   ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
              : dir.x < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
              : dir.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP
                          : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    };
    d.press = [](Hands& h) { h.Pad(SDL_CONTROLLER_BUTTON_A); };
    d.back = [](Hands& h) { h.Pad(SDL_CONTROLLER_BUTTON_B); };
    d.deviceBack = [](Hands& h) { h.Pad(SDL_CONTROLLER_BUTTON_BACK); };
    d.heal = [](Hands& h) { h.Pad(SDL_CONTROLLER_BUTTON_Y); };
    d.backpack = [](Hands& h) { h.Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); };
    return d;
}

// The game in a window stepped frame by frame (fixed steps, drawn only for pictures) while a
// script of steps plays it. Each step waits for its condition, doing its action meanwhile; a step
// that does not finish within its frames fails the run.
class PlayThrough {
public:
    struct Step {
        std::string what;
        std::function<bool()> done;     // the step is over
        std::function<void()> perFrame;  // while not done (when the hands are free)
        int maxFrames = 1800;
    };

    PlayThrough(const AppOptions& o, GameApp& app) : app_(app), session_(app.scene(), app.hooks()) {
        opened_ = session_.Open(o, false);
        session_.SetDrawing(false);
    }

    bool opened() const { return opened_; }
    Hands hands;
    std::vector<Step> steps;
    std::string failed;
    // While a publisher's card or the revive offer covers the screens, this clears it (the
    // player closes ads as they come); unset: nothing.
    std::function<bool()> interrupt;

    UIRoot* root() { return UiLayer::FindRoot(app_.scene()); }
    Widget* Find(const std::string& name) {
        UIRoot* r = root();
        return r ? r->Find(name) : nullptr;
    }
    bool Visible(const std::string& name) {
        const Widget* w = Find(name);
        return w && w->activeInHierarchy();
    }
    glm::vec2 PixelsOf(const Widget& w) { return root()->LayoutToScreen(w.worldRect().center()); }

    // Plays every step; true when all finished.
    bool Run() {
        size_t at = 0;
        int inStep = 0;
        while (at < steps.size() && failed.empty()) {
            session_.window().PollEvents();
            hands.Tick();
            Step& s = steps[at];
            if (!hands.busy() && interrupt && interrupt()) {
                // the interruption took this frame's hands
            } else if (s.done && s.done()) {
                ++at;
                inStep = 0;
            } else if (++inStep > s.maxFrames) {
                failed = s.what + Where();
            } else if (!hands.busy() && s.perFrame) {
                s.perFrame();
            }
            session_.Frame(0.0f, true);
        }
        // Let go of anything still pressed.
        for (int i = 0; i < 4; ++i) {
            session_.window().PollEvents();
            hands.Tick();
            session_.Frame(0.0f, true);
        }
        return failed.empty();
    }

    // Where the focus is and could go (for a step that got stuck).
    std::string Where() {
        UIRoot* r = root();
        if (!r) return {};
        std::string out = " (focus: ";
        out += r->focused() ? r->focused()->name : std::string("none");
        out += r->focusShown() ? ", shown" : ", hidden";
        std::vector<Widget*> c;
        r->FocusCandidates(c);
        out += "; candidates:";
        for (const Widget* w : c) out += " " + w->name;
        return out + ")";
    }

    // Draws the next frame and writes it to the build folder as play_<name>.png (or to `name`, a path).
    void Picture(const std::string& name) {
        session_.SetDrawing(true);
        session_.window().PollEvents();
        session_.Frame(0.0f, true);
        const std::string path = name.find('/') != std::string::npos ? name : std::string(LIMBFALL_BINARY_DIR "/play_") + name + ".png";
        EXPECT_TRUE(CaptureFramePng(path)) << path;
        session_.SetDrawing(false);
    }

    // --- steps ---
    void Wait(const std::string& what, std::function<bool()> done, int maxFrames = 1800) {
        steps.push_back({what, std::move(done), nullptr, maxFrames});
    }
    void Do(const std::string& what, std::function<void()> action) {
        auto fired = std::make_shared<bool>(false);
        steps.push_back({what, [fired] { return *fired; }, [fired, action] {
                             action();
                             *fired = true;
                         }});
    }
    // Moves the focus onto the named widget with the device's direction presses only.
    void FocusOn(const std::string& name, const Device& d) {
        FocusOn(name, [this, name] { return Find(name); }, d);
    }
    void FocusOn(const std::string& what, std::function<const Widget*()> target, const Device& d) {
        auto tries = std::make_shared<int>(0);
        auto lastFrom = std::make_shared<const Widget*>(nullptr);
        auto flip = std::make_shared<bool>(false);
        steps.push_back({"focus " + what,
                         [this, target] {
                             const Widget* t = target();
                             return t && root()->focusShown() && root()->focused() == t;
                         },
                         [this, target, d, tries, lastFrom, flip] {
                             const Widget* t = target();
                             const Widget* f = root()->focused();
                             // Not reachable yet (rising in, under a card): wait for it.
                             if (!t || !root()->IsFocusCandidate(*t) || ++*tries > 40) return;
                             if (!f || !root()->focusShown()) {
                                 d.move(hands, {0, -1});  // shows the focus
                                 return;
                             }
                             // Toward the target along its larger offset; along the other axis when
                             // the last push from here did not move it.
                             const glm::vec2 off = t->worldRect().center() - f->worldRect().center();
                             if (*lastFrom == f) *flip = !*flip;
                             *lastFrom = f;
                             bool horizontal = std::abs(off.x) > std::abs(off.y);
                             if (*flip && std::abs(off.x) > 1.0f && std::abs(off.y) > 1.0f) horizontal = !horizontal;
                             if (horizontal) d.move(hands, {off.x > 0.0f ? 1 : -1, 0});
                             else d.move(hands, {0, off.y > 0.0f ? 1 : -1});
                         },
                         3000});
    }
    void Press(const std::string& name, const Device& d) {
        FocusOn(name, d);
        Do("press " + name, [this, d] { d.press(hands); });
    }

private:
    GameApp& app_;
    WindowSession session_;
    bool opened_ = false;
};

}  // namespace
}  // namespace lf::app
