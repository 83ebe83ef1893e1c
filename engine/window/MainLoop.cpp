// The frame loop: events, frame callback, queued captures, present, pacing.
#include "engine/window/MainLoop.h"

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
    if (frames_ > 0 && pacer_.pacing() != FramePacer::Pacing::Sleep) pacer_.FrameBegan(interval, DisplayPeriod());
    ++frames_;
    if (presented) presented(frames_);
    return true;
}

double MainLoop::DisplayPeriod() const {
    SDL_DisplayMode mode;
    if (window_.sdl() && SDL_GetWindowDisplayMode(window_.sdl(), &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

void MainLoop::Pace() {
    if (targetFps_ <= 0) return;
    const double now = Now();
    const double next = pacer_.NextStart(last_, now, 1.0 / targetFps_);
    if (next < 0.0) return;
    const double sleep = next - now - kWakeMargin;
    if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    while (Now() < next) std::this_thread::yield();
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
