#pragma once
// The game's SDL2 window with its OpenGL context (3.3 core on the desktop, ES 3.0 in the
// browser). Resizable and high-DPI aware: drawing uses the drawable size in pixels, pointer
// events come in window coordinates; `layout()` maps both to the 1280 x 720 reference layout.
// F11 and Alt+Enter toggle fullscreen. Losing focus or being minimised raises onPauseChanged.

#include <optional>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/render/ReferenceLayout.h"

namespace lf {

struct WindowConfig {
    std::string title = "Limbfall";
    int width = 1280;  // window size in window coordinates (points); the drawable may be larger
    int height = 720;
    // Where the window's top-left corner goes, in desktop coordinates (unset: centred). A place
    // too little of the window would show at, on any display there is now, is not used; the size
    // shrinks to fit the display (see FitOnDisplays).
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
    bool maximised = false;
    bool hidden = false;  // never shown (off-screen tests still get a drawable of the given size)
    bool vsync = true;
    // Multisampling of the window's own framebuffer; 0 for none (the scene renderer multisamples
    // its own picture where that is cheap). Falls back to 0 when no such framebuffer exists.
    int msaaSamples = 0;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL video, creates the window and its GL context and makes it current.
    // Returns false (and logs why) when no window or context can be made.
    bool Open(const WindowConfig& config);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Reads every pending SDL event. Handles quit, resizes, the fullscreen keys and focus; then
    // passes each event on to onEvent (the input feed listens there).
    void PollEvents();
    // Presents the back buffer.
    void SwapBuffers();

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // True while the window is minimised or without input focus.
    bool paused() const { return minimised_ || !focused_; }

    glm::ivec2 drawableSize() const { return drawable_; }
    glm::ivec2 windowSize() const { return windowSize_; }
    // Drawable pixels per window coordinate (2 on a typical high-DPI display).
    float pixelRatio() const;
    ReferenceLayout layout() const { return ReferenceLayout::For(drawable_.x, drawable_.y); }
    // A pointer position in window coordinates to reference units.
    glm::vec2 WindowToReference(glm::vec2 windowPoint) const;

    SDL_Window* sdl() const { return window_; }

    Event<const SDL_Event&> onEvent;  // every event, after the window handled its own part
    Event<bool> onPauseChanged;       // true on focus loss or minimise, false when back
    Event<int, int> onResize;         // new drawable size in pixels

private:
    // Reads the window's sizes from SDL, corrected by the windowing system where it knows better.
    void RefreshSizes();
    // RefreshSizes, raising onResize when the drawable size changed.
    void CheckSize();
    void SetFocus(bool focused, bool minimised);
    void OnKeyDown(const SDL_KeyboardEvent& key);
    void OnWindowEvent(const SDL_WindowEvent& event);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownsSdl_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    glm::ivec2 drawable_{0, 0};
    glm::ivec2 windowSize_{0, 0};
    Uint64 settleUntil_ = 0;  // SDL ticks until which a fullscreen switch is still settling
};

}  // namespace lf
