// The player's game window opens as the last run left it: moved, resized and switched to
// fullscreen in one run (as the window manager and F11 do it), the store closed and opened
// again from its file as a restart does, and the next run's window checked. Under Xvfb when
// there is no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/window/Window.h"
#include "engine/window/WindowPlacement.h"
#include "tests/engine/prefs/TempStore.h"

#include "tests/app_window/AppInWindow.h"

namespace lf::app {
namespace {

using namespace in_window;

// Calls `act` once a frame with the frame's number (0 first) and the game's window.
class EachFrame : public Component {
public:
    std::function<void(int, Window&)> act;
    Window* window = nullptr;
    int frame = 0;
    void Update() override {
        if (window) act(frame++, *window);
    }
};

// One run of the player's game window on the current store, `frames` frames long.
void PlayWindow(const AppOptions& options, int frames, std::function<void(int, Window&)> act) {
    GameApp::Options go = Quiet();
    go.rememberWindow = true;
    GameApp app(options, go);
    EachFrame* each = app.scene().CreateObject("Each frame")->AddComponent<EachFrame>();
    each->act = [frames, act](int frame, Window& w) {
        act(frame, w);
        if (frame + 1 == frames) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    WindowHooks hooks = app.hooks();
    hooks.opened = [&, opened = hooks.opened](Window& w) {
        opened(w);
        each->window = &w;
    };
    ASSERT_EQ(RunWindowed(options, app.scene(), hooks), 0);
    EXPECT_EQ(each->frame, frames) << "the run ended early";
}

struct Placement {
    glm::ivec2 pos{-1}, size{-1};
    bool fullscreen = false;
};

Placement Read(const Window& w) {
    Placement p;
    SDL_GetWindowPosition(w.sdl(), &p.pos.x, &p.pos.y);
    p.size = w.windowSize();
    p.fullscreen = w.fullscreen() && (SDL_GetWindowFlags(w.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return p;
}

TEST(WindowPlacement, TheNextRunOpensTheWindowAsTheLastOneLeftIt) {
    ASSERT_TRUE(kDisplay);
    test::TempStore store;
    const AppOptions o;
    const glm::ivec2 movedTo(60, 40), resizedTo(800, 450);
    Placement first, second, third, afterFullscreen, fourth;

    // The first run opens where it likes; the window is moved and resized.
    PlayWindow(o, 12, [&](int frame, Window& w) {
        if (frame == 0) first = Read(w);
        if (frame == 3) {
            SDL_SetWindowPosition(w.sdl(), movedTo.x, movedTo.y);
            SDL_SetWindowSize(w.sdl(), resizedTo.x, resizedTo.y);
        }
    });
    EXPECT_FALSE(first.fullscreen);
    EXPECT_EQ(first.size, glm::ivec2(o.width, o.height));

    // After a restart it opens there, at that size; F11 makes it fullscreen.
    store.Reopen();
    PlayWindow(o, 10, [&](int frame, Window& w) {
        if (frame == 0) second = Read(w);
        if (frame == 2) PushKey(SDL_SCANCODE_F11, true);
        if (frame == 3) PushKey(SDL_SCANCODE_F11, false);
    });
    EXPECT_EQ(second.pos, movedTo);
    EXPECT_EQ(second.size, resizedTo);
    EXPECT_FALSE(second.fullscreen);

    // The next opens fullscreen, and leaving fullscreen gives back the remembered window.
    store.Reopen();
    PlayWindow(o, 12, [&](int frame, Window& w) {
        if (frame == 0) third = Read(w);
        if (frame == 2) PushKey(SDL_SCANCODE_F11, true);
        if (frame == 3) PushKey(SDL_SCANCODE_F11, false);
        if (frame == 10) afterFullscreen = Read(w);
    });
    EXPECT_TRUE(third.fullscreen);
    EXPECT_FALSE(afterFullscreen.fullscreen);
    EXPECT_EQ(afterFullscreen.pos, movedTo);
    EXPECT_EQ(afterFullscreen.size, resizedTo);

    // A size asked for on the command line wins over the remembered one; the place stays.
    store.Reopen();
    AppOptions sized;
    sized.width = 640;
    sized.height = 360;
    sized.sizeGiven = true;
    PlayWindow(sized, 3, [&](int frame, Window& w) {
        if (frame == 0) fourth = Read(w);
    });
    EXPECT_EQ(fourth.pos, movedTo);
    EXPECT_EQ(fourth.size, glm::ivec2(640, 360));
    EXPECT_FALSE(fourth.fullscreen);
}

// A place no display shows any more (a second monitor unplugged) is not used: the window opens
// centred on the display there is, at its remembered size.
TEST(WindowPlacement, APlaceOffEveryDisplayOpensCentred) {
    ASSERT_TRUE(kDisplay);
    test::TempStore store;
    store.store().SetInt(kWindowXKey, 20000);
    store.store().SetInt(kWindowYKey, 40);
    store.store().SetInt(kWindowWidthKey, 800);
    store.store().SetInt(kWindowHeightKey, 450);
    store.Reopen();
    Placement opened;
    SDL_Rect display{};
    PlayWindow(AppOptions{}, 2, [&](int frame, Window& w) {
        if (frame == 0) opened = Read(w);
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w.sdl()), &display);
    });
    EXPECT_EQ(opened.size, glm::ivec2(800, 450));
    EXPECT_EQ(opened.pos, glm::ivec2(display.x + (display.w - 800) / 2, display.y + (display.h - 450) / 2));
}

TEST(WindowPlacement, FitsARememberedWindowToTheDisplaysThereAreNow) {
    const DesktopRect left{{0, 0}, {1920, 1040}}, right{{1920, 0}, {1280, 1024}};
    const std::vector<DesktopRect> two{left, right}, one{left};
    struct Case {
        const char* what;
        DesktopRect wanted;
        std::vector<DesktopRect> displays;
        std::optional<glm::ivec2> pos;
        glm::ivec2 size;
    };
    const Case cases[] = {
        {"on the first display", {{100, 80}, {1280, 720}}, two, glm::ivec2(100, 80), {1280, 720}},
        {"on the second display", {{2000, 100}, {800, 450}}, two, glm::ivec2(2000, 100), {800, 450}},
        {"the second display gone", {{2000, 100}, {800, 450}}, one, std::nullopt, {800, 450}},
        {"hanging off the right edge, still to be grabbed", {{1700, 300}, {800, 450}}, one, glm::ivec2(1700, 300), {800, 450}},
        {"only a sliver on the display", {{1880, 300}, {800, 450}}, one, std::nullopt, {800, 450}},
        {"its top above the display", {{100, -300}, {800, 450}}, one, std::nullopt, {800, 450}},
        {"larger than the display it is on", {{1950, 0}, {2560, 1440}}, two, glm::ivec2(1950, 0), {1280, 1024}},
        {"larger than the only display, off it", {{-5000, 0}, {2560, 1440}}, one, std::nullopt, {1920, 1040}},
        {"no displays known", {{-5000, 0}, {800, 450}}, {}, glm::ivec2(-5000, 0), {800, 450}},
    };
    for (const Case& c : cases) {
        const FittedPlacement fit = FitOnDisplays(c.wanted, c.displays);
        EXPECT_EQ(fit.pos, c.pos) << c.what;
        EXPECT_EQ(fit.size, c.size) << c.what;
    }
}

// What the store holds out of range is not a window's placement: the config keeps its own.
TEST(WindowPlacement, ValuesOutOfRangeLeaveTheConfigAsItWas) {
    test::TempStore store;
    store.store().SetInt(kWindowWidthKey, 12);
    store.store().SetInt(kWindowHeightKey, 450);
    store.store().SetInt(kWindowXKey, 1 << 20);
    store.store().SetInt(kWindowYKey, 10);
    store.store().SetInt(kWindowFullscreenKey, 7);
    WindowConfig c;
    RestoreWindowPlacement(store.store(), c);
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 720);
    EXPECT_FALSE(c.position.has_value());
    EXPECT_FALSE(c.fullscreen);
}

}  // namespace
}  // namespace lf::app
