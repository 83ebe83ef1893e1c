#pragma once
// The windowed runners: a scene shown in the game window (3D scene, then its widget tree on
// top, input fed from the window), and the one-shot screenshot of a scene after some game time.
// The caller builds the scene (objects, physics) before calling; the runner owns the window,
// the GL context, the renderers and the frame loop. Only built with the window library.

#include <functional>

#include "app/AppOptions.h"

namespace lf {
class Scene;
class Window;
struct WindowConfig;
}  // namespace lf

namespace lf::app {

struct WindowHooks {
    // Before the window opens: may change how it opens (size, place, fullscreen).
    std::function<void(WindowConfig&)> configure;
    // After the window and its GL context exist, before the first frame.
    std::function<void(Window&)> opened;
    // The window lost focus or was minimised (true) or came back (false). Unset: the scene's
    // time scale drops to 0 while paused and comes back to what it was.
    std::function<void(bool paused)> paused;
    // After each frame is on screen (windowed runs): its number (1 for the first) and the
    // seconds it worked, without the wait for the next frame.
    std::function<void(long frame, double workSeconds)> presented;
    // Before the GL context goes.
    std::function<void()> closing;
};

// Opens a window of options.width x options.height and runs `scene` one frame per display
// frame until the window closes. Returns 0, or 1 when no window or renderer could be made.
int RunWindowed(const AppOptions& options, Scene& scene, const WindowHooks& hooks = {});

// Steps `scene` in physics steps for options.after game seconds, draws that frame and writes it
// to options.screenshotPath as PNG. Without a display it re-runs itself under xvfb-run.
// Returns 0 when the picture was written, 1 otherwise.
int RunScreenshot(const AppOptions& options, Scene& scene, const WindowHooks& hooks = {});

// The renderer's showcase scene in the window (or as a screenshot when options ask for one).
int RunShowcase(const AppOptions& options);

}  // namespace lf::app
