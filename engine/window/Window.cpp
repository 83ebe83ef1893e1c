// SDL2 window and GL context: creation, events, fullscreen, focus and sizes.
#include "engine/window/Window.h"

#include <cstring>
#include <vector>

#if !defined(__EMSCRIPTEN__) && !defined(LIMBFALL_GL_ES)
#include <epoxy/glx.h>
#endif

#include "engine/core/Log.h"
#include "engine/window/Art.h"
#include "engine/window/Gl.h"
#include "engine/window/Screenshot.h"
#include "engine/window/WindowPlacement.h"

namespace lf {

namespace {

// Real seconds after a fullscreen switch during which the window's size is checked every frame:
// a window manager resizes the window a moment later, and SDL, having assumed the new size at
// once, reports nothing when it arrives.
constexpr Uint64 kFullscreenSettleMs = 1500;

// The pixel size of the current context's X11 drawable as the X server has it, or (0, 0) when
// another windowing system draws (its sizes come right from SDL) or nothing is current. Right
// after a fullscreen switch SDL reports the size it asked for, which a window without a window
// manager never gets.
glm::ivec2 X11DrawablePixels() {
#if !defined(__EMSCRIPTEN__) && !defined(LIMBFALL_GL_ES)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return {0, 0};
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return {0, 0};
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    return {static_cast<int>(w), static_cast<int>(h)};
#else
    return {0, 0};
#endif
}

void SetContextAttributes(int msaaSamples) {
#ifdef LIMBFALL_GL_ES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

// The usable area of every display (without panels and docks), the first display first.
std::vector<DesktopRect> UsableDisplayAreas() {
    std::vector<DesktopRect> areas;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({{r.x, r.y}, {r.w, r.h}});
    }
    return areas;
}

// The program's own icon on the window (the desktop shows it in the task bar and the switcher).
void SetIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<uint8_t> rgba = BuildIconImage(kSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kSize, kSize, 32, kSize * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowConfig& config) {
    Close();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Logf("window: SDL video init failed: {}", SDL_GetError());
            return false;
        }
        ownsSdl_ = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.maximised) flags |= SDL_WINDOW_MAXIMIZED;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = config.width, height = config.height;
    if (config.position) {
        const FittedPlacement fit = FitOnDisplays({*config.position, {width, height}}, UsableDisplayAreas());
        if (fit.pos) {
            x = fit.pos->x;
            y = fit.pos->y;
        }
        width = fit.size.x;
        height = fit.size.y;
    }

    // Multisampling is a nicety: when no such visual exists, try again without it.
    for (int samples : {config.msaaSamples, 0}) {
        SetContextAttributes(samples);
        window_ = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
        if (window_) {
            context_ = SDL_GL_CreateContext(window_);
            if (context_) break;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (samples == 0) break;
    }
    if (!window_) {
        Logf("window: cannot create a window with an OpenGL context: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SetIcon(window_);
    if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    fullscreen_ = false;
    quit_ = false;
    focused_ = true;
    minimised_ = false;
    RefreshSizes();
    // Made as a window first, so leaving fullscreen later gives back this size and place.
    if (config.fullscreen) SetFullscreen(true);
    InstallFrameReader(true);
    Logf("window: {} x {} (drawable {} x {}), {} {}", windowSize_.x, windowSize_.y, drawable_.x, drawable_.y,
         reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
         reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void Window::Close() {
    if (window_) InstallFrameReader(false);
    // The art's textures belong to this context; the next window draws them again.
    if (context_) Art::Get().Release();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    ownsSdl_ = false;
}

void Window::RefreshSizes() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    // Where the windowing system knows better (see X11DrawablePixels), its size wins; window
    // coordinates keep SDL's ratio of points to pixels.
    const glm::ivec2 real = X11DrawablePixels();
    if (real.x > 0 && real.y > 0 && real != drawable_ && drawable_.x > 0 && drawable_.y > 0) {
        windowSize_ = glm::ivec2(glm::vec2(real) * glm::vec2(windowSize_) / glm::vec2(drawable_) + 0.5f);
        drawable_ = real;
    }
}

void Window::CheckSize() {
    const glm::ivec2 before = drawable_;
    RefreshSizes();
    if (drawable_ != before) onResize.Invoke(drawable_.x, drawable_.y);
}

float Window::pixelRatio() const {
    return windowSize_.x > 0 ? static_cast<float>(drawable_.x) / static_cast<float>(windowSize_.x) : 1.0f;
}

glm::vec2 Window::WindowToReference(glm::vec2 windowPoint) const {
    return layout().FromPixels(windowPoint * pixelRatio());
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Logf("window: fullscreen switch failed: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshSizes();
    onResize.Invoke(drawable_.x, drawable_.y);
    settleUntil_ = SDL_GetTicks64() + kFullscreenSettleMs;
}

void Window::SetFocus(bool focused, bool minimised) {
    const bool wasPaused = paused();
    focused_ = focused;
    minimised_ = minimised;
    if (paused() != wasPaused) onPauseChanged.Invoke(paused());
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_KEYDOWN: OnKeyDown(e.key); break;
            case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
            default: break;
        }
        onEvent.Invoke(e);
    }
    if (settleUntil_ != 0) {
        CheckSize();
        if (SDL_GetTicks64() >= settleUntil_) settleUntil_ = 0;
    }
}

// F11 and Alt+Enter switch fullscreen; a held key's repeats do not switch back and forth.
void Window::OnKeyDown(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return;
    const SDL_Keycode sym = key.keysym.sym;
    const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F11 || altEnter) ToggleFullscreen();
}

void Window::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: CheckSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false, minimised_); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true, minimised_); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetFocus(focused_, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: SetFocus(focused_, false); break;
        default: break;
    }
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace lf
