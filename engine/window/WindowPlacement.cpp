// The window's placement in the preference store, and fitting a remembered one to the displays.
#include "engine/window/WindowPlacement.h"

#include <algorithm>
#include <limits>

#include <SDL.h>

#include "engine/prefs/Prefs.h"
#include "engine/window/Window.h"

namespace lf {

namespace {

// How much of a window must lie on a display for it to stay where it was: enough to see it and
// to take hold of it.
constexpr glm::ivec2 kMinOnDisplay{128, 64};
// Stored sizes and positions beyond this are not a window's (a damaged or hand-edited store).
constexpr int kMaxCoordinate = 1 << 15;

// The overlap of two rectangles (size 0 when they do not meet).
DesktopRect Overlap(const DesktopRect& a, const DesktopRect& b) {
    const glm::ivec2 lo = glm::max(a.pos, b.pos);
    const glm::ivec2 hi = glm::min(a.pos + a.size, b.pos + b.size);
    return {lo, glm::max(hi - lo, glm::ivec2(0))};
}

}  // namespace

void RestoreWindowPlacement(const Prefs& store, WindowConfig& config, bool keepSize) {
    const int w = store.GetInt(kWindowWidthKey, 0, kMinWindowSize.x, kMaxCoordinate);
    const int h = store.GetInt(kWindowHeightKey, 0, kMinWindowSize.y, kMaxCoordinate);
    if (!keepSize && w > 0 && h > 0) {
        config.width = w;
        config.height = h;
    }
    constexpr int kNone = std::numeric_limits<int>::min();
    const int x = store.GetInt(kWindowXKey, kNone, -kMaxCoordinate, kMaxCoordinate);
    const int y = store.GetInt(kWindowYKey, kNone, -kMaxCoordinate, kMaxCoordinate);
    if (x != kNone && y != kNone) config.position = glm::ivec2(x, y);
    config.fullscreen = store.GetInt(kWindowFullscreenKey, config.fullscreen ? 1 : 0, 0, 1) == 1;
    config.maximised = store.GetInt(kWindowMaximisedKey, config.maximised ? 1 : 0, 0, 1) == 1;
}

FittedPlacement FitOnDisplays(const DesktopRect& wanted, const std::vector<DesktopRect>& displays) {
    if (displays.empty()) return {wanted.pos, wanted.size};
    const glm::ivec2 need = glm::min(wanted.size, kMinOnDisplay);
    const DesktopRect* best = nullptr;
    long bestArea = -1;
    for (const DesktopRect& d : displays) {
        const DesktopRect o = Overlap(wanted, d);
        const bool topOnDisplay = wanted.pos.y >= d.pos.y && wanted.pos.y + need.y <= d.pos.y + d.size.y;
        const long area = static_cast<long>(o.size.x) * o.size.y;
        if (o.size.x >= need.x && o.size.y >= need.y && topOnDisplay && area > bestArea) {
            best = &d;
            bestArea = area;
        }
    }
    const DesktopRect& room = best ? *best : displays.front();
    const glm::ivec2 size = glm::max(glm::min(wanted.size, room.size), glm::ivec2(1));
    if (!best) return {std::nullopt, size};
    return {wanted.pos, size};
}

WindowPlacementKeeper::WindowPlacementKeeper(Window& window, Prefs& store) : window_(window), store_(store) {
    eventListener_ = window_.onEvent.Add([this](const SDL_Event& e) {
        if (e.type != SDL_WINDOWEVENT) return;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: Note(); break;
            default: break;
        }
    });
    // A fullscreen switch (F11, Alt+Enter) shows as a new drawable size.
    resizeListener_ = window_.onResize.Add([this](int, int) { Note(); });
    Note();
}

WindowPlacementKeeper::~WindowPlacementKeeper() {
    Note();  // as the window is now, should an event of its last change not have come yet
    window_.onEvent.Remove(eventListener_);
    window_.onResize.Remove(resizeListener_);
    store_.Flush();
}

void WindowPlacementKeeper::Note() {
    SDL_Window* w = window_.sdl();
    if (!w) return;
    const Uint32 flags = SDL_GetWindowFlags(w);
    const bool fullscreen = window_.fullscreen();
    const bool maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    const bool minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
    if (minimised) return;  // the next restore says how it came back
    // Writing a value the store holds already changes nothing, so every call may write all.
    constexpr Prefs::Commit kSoon = Prefs::Commit::Soon;
    store_.SetInt(kWindowFullscreenKey, fullscreen ? 1 : 0, kSoon);
    if (fullscreen) return;  // the maximised flag and the ordinary placement stay as they were
    store_.SetInt(kWindowMaximisedKey, maximised ? 1 : 0, kSoon);
    if (maximised) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(w, &x, &y);
    // The window's own size, which it corrects where SDL's lags behind the windowing system.
    const int width = window_.windowSize().x, height = window_.windowSize().y;
    if (width < kMinWindowSize.x || height < kMinWindowSize.y) return;
    store_.SetInt(kWindowXKey, x, kSoon);
    store_.SetInt(kWindowYKey, y, kSoon);
    store_.SetInt(kWindowWidthKey, width, kSoon);
    store_.SetInt(kWindowHeightKey, height, kSoon);
}

}  // namespace lf
