#pragma once
// Runs the game one frame at a time. RunFrame() is the single function that makes one frame
// (events, the frame callback with the real time since the last frame, pending screen captures
// of platform::FrameCapture, present); the desktop calls it in a loop (Run), the browser's main loop calls it directly.
//
// Pacing on the desktop (FramePacer): when presenting waits for the display (vsync honoured), the
// display sets the pace and the loop never sleeps; otherwise (no vsync, or a driver such as a
// virtual X server's that ignores it) the loop starts frames on a fixed grid of the target frame
// rate, sleeping to within a fraction of a millisecond of each start and waiting out the rest.

#include <functional>
#include <SDL.h>

#include "engine/window/FramePacer.h"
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

    // Frames per second the desktop loop paces itself to when presenting does not already wait
    // for the display; 0 or less runs unpaced. The browser always follows the page's refresh.
    void SetTargetFrameRate(int fps) { targetFps_ = fps; }
    int targetFrameRate() const { return targetFps_; }

    long framesRun() const { return frames_; }
    // Seconds the last frame worked (events, the frame callback, present), without the wait for
    // the next frame's start.
    double lastFrameWorkSeconds() const { return lastWork_; }
    // What the loop found out about presenting: unknown during its first frames.
    FramePacer::Pacing pacing() const { return pacer_.pacing(); }

    // Called right after each frame is presented, with the frame's number (1 for the first).
    std::function<void(long frame)> presented;

private:
    void Pace();
    double Now() const;
    double DisplayPeriod() const;

    Window& window_;
    FrameFn frame_;
    double freq_ = 1.0;
    double last_ = -1.0;  // start of the previous frame, seconds
    double lastWork_ = 0.0;
    int targetFps_ = 60;
    long frames_ = 0;
    FramePacer pacer_;
};

}  // namespace lf
