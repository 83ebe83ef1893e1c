#pragma once
// Translates SDL events into the input model: fingers (normalised to drawable pixels, small ids from
// 0), the mouse (window coordinates scaled to drawable pixels; the mouse events SDL makes up from
// touches are dropped), the wheel, keys by scancode, and game controllers opened and closed as they
// are plugged in and out (SDL_GameController). Focus loss lets everything go.

#include <map>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace lf {

class Window;

class SdlInputFeed {
public:
    explicit SdlInputFeed(Input& input);
    ~SdlInputFeed();
    SdlInputFeed(const SdlInputFeed&) = delete;
    SdlInputFeed& operator=(const SdlInputFeed&) = delete;

    // Starts SDL's game controller subsystem (controllers present at start arrive as "added" events).
    // False when it cannot start; keyboard, mouse and touch still work.
    bool StartControllers();
    // Listens to the window's events and sizes. On a machine without a touch screen the device in
    // use starts as the mouse.
    void Attach(Window& window);
    // Window size in window coordinates and drawable size in pixels (for high-DPI scaling).
    void SetSizes(glm::ivec2 window, glm::ivec2 drawable);

    void Handle(const SDL_Event& e);

    static Key KeyFromScancode(SDL_Scancode s);

private:
    glm::vec2 MousePixels(int x, int y) const;
    int FingerId(SDL_FingerID f, bool create);

    Input& input_;
    glm::vec2 windowSize_{1280.f, 720.f};
    glm::vec2 drawable_{1280.f, 720.f};
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
    Window* window_ = nullptr;
    uint64_t eventListener_ = 0, resizeListener_ = 0;
};

}  // namespace lf
