#pragma once
// Runs the game one frame at a time. RunFrame() is the single function that makes one frame
// (events, the frame callback with the real time since the last frame, pending screen captures
// of platform::FrameCapture, present); the desktop calls it in a loop (Run), the browser's main loop calls it directly.

#include <functional>
#include <SDL.h>

#include "engine/window/Window.h"

namespace lf {

class MainLoop {
public:
    // Called once per frame with the real seconds since the previous frame (0 on the first).
    // It advances the scene and draws it (the scene's render hook draws into the back buffer).
    using FrameFn = std::function<void(float realDeltaSeconds)>;

    MainLoop(Window& window, FrameFn frame);

    // One frame. Returns false once the window asked to quit (the frame is then not run).
    bool RunFrame();
    // Runs frames until quit. On the desktop it returns when the window closes; in the browser
    // it hands RunFrame to the page's animation loop and does not return.
    void Run();

    // Frames per second the desktop loop paces itself to when the swap does not already wait for
    // the display; 0 or less runs unpaced. The browser always follows the page's refresh.
    void SetTargetFrameRate(int fps) { targetFps_ = fps; }
    int targetFrameRate() const { return targetFps_; }

    long framesRun() const { return frames_; }

private:
    void Pace();

    Window& window_;
    FrameFn frame_;
    Uint64 last_ = 0;
    Uint64 frameStart_ = 0;
    int targetFps_ = 60;
    long frames_ = 0;
};

}  // namespace lf
