#pragma once
// What the window tests of the whole game share: the windowed runners built into the test
// program (include this header from exactly one file of a program), a store in memory for each
// test, the quiet game, SDL key events as a player's keyboard sends them, and a script of actions
// by frame.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/prefs/Prefs.h"
#include "engine/window/TestDisplay.h"

// The runners are part of the program, not of a library: built here with the window library.
#ifndef LIMBFALL_HAS_WINDOW
#define LIMBFALL_HAS_WINDOW 1
#endif
#include "app/GameApp.cpp"
#include "app/WindowRunner.cpp"

namespace lf::app {
// The program's runner registry lives in main(); the runners only need it to exist here.
bool RegisterRunner(RunMode, Runner) { return true; }

namespace in_window {

inline const bool kDisplay = (EnsureDisplayOrReexecUnderXvfb(), true);

// A store of its own for one test: the user's saved state neither steers the test nor is
// changed by it (another program using that file at the same time cannot disturb the test).
struct StoreInMemory {
    std::unique_ptr<Prefs> previous = Prefs::SetCurrent(Prefs::OpenInMemory());
    ~StoreInMemory() { Prefs::SetCurrent(std::move(previous)); }
};

// The game without sound or music (nothing to hear under Xvfb; the tracks take a moment).
inline GameApp::Options Quiet() {
    GameApp::Options go;
    go.sound = false;
    go.music = false;
    return go;
}

// Runs actions at given frames of the windowed run (events pushed now arrive next frame).
class Script : public Component {
public:
    std::multimap<int, std::function<void()>> at;
    int frame = 0;
    void Update() override {
        auto range = at.equal_range(frame);
        for (auto it = range.first; it != range.second; ++it) it->second();
        ++frame;
    }
};

inline Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

inline void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.windowID = WindowId();
    SDL_PushEvent(&e);
}

}  // namespace in_window
}  // namespace lf::app
