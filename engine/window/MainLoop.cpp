// The frame loop: events, frame callback, queued captures, present, pacing.
#include "engine/window/MainLoop.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/platform/FrameCapture.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace lf {

namespace {
// A sleep may end this much late; the rest of the wait is spent awake, yielding the core.
constexpr double kWakeMargin = 0.0008;

}  // namespace

MainLoop::MainLoop(Window& window, FrameFn frame) : window_(window), frame_(std::move(frame)) {
    freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
#ifdef __linux__
    // Sleeps end within microseconds of when they were asked to, not the default 50 us later.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
#endif
}

double MainLoop::Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / freq_; }

bool MainLoop::RunFrame() {
    const double start = Now();
    window_.PollEvents();
    if (window_.quitRequested()) return false;
    const float dt = last_ < 0.0 ? 0.0f : static_cast<float>(start - last_);
    const double interval = last_ < 0.0 ? 0.0 : start - last_;
    last_ = start;
    if (frame_) frame_(dt);
    platform::FrameCapture::FulfilPending();  // after drawing, before the back buffer is presented
    window_.SwapBuffers();
    lastWork_ = Now() - start;
    if (frames_ > 0) Measure(interval);
    ++frames_;
    if (presented) presented(frames_);
    return true;
}

// The first frames run unpaced. If they then came at the display's rate, evenly, presenting waits
// for the display and the display paces the loop; otherwise (frames as fast as they are made,
// or as uneven as their work) the loop sleeps to its own grid.
void MainLoop::Measure(double interval) {
    if (pacing_ != Pacing::Measuring) return;
    if (frames_ < 2) return;  // the first frames carry start-up work
    intervals_[measured_] = interval;
    if (++measured_ < kMeasuredFrames) return;
    int hz = 60;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_.sdl(), &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    const double period = 1.0 / hz;
    std::sort(intervals_, intervals_ + kMeasuredFrames);
    const double median = intervals_[kMeasuredFrames / 2];
    const double spread = intervals_[kMeasuredFrames * 9 / 10] - intervals_[kMeasuredFrames / 10];
    const bool display = std::abs(median - period) < 0.1 * period && spread < 0.15 * period;
    pacing_ = display ? Pacing::Display : Pacing::Sleep;
}

void MainLoop::Pace() {
    if (targetFps_ <= 0 || pacing_ != Pacing::Sleep) return;
    const double period = 1.0 / targetFps_;
    const double now = Now();
    // Frames start on a grid one period apart. A frame that ran late moves the grid (the next
    // one starts at once, and the ones after are not made short to catch up).
    nextStart_ = nextStart_ < 0.0 ? last_ + period : nextStart_ + period;
    if (nextStart_ < now) nextStart_ = now;
    const double sleep = nextStart_ - now - kWakeMargin;
    if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    while (Now() < nextStart_) std::this_thread::yield();
}

#ifdef __EMSCRIPTEN__
namespace {
void BrowserFrame(void* loop) {
    if (!static_cast<MainLoop*>(loop)->RunFrame()) emscripten_cancel_main_loop();
}
}  // namespace
#endif

void MainLoop::Run() {
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop_arg(BrowserFrame, this, 0, 1);
#else
    while (RunFrame()) Pace();
#endif
}

}  // namespace lf
