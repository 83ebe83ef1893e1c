// The frame loop: events, frame callback, queued captures, present, pacing.
#include "engine/window/MainLoop.h"

#include <utility>

#include "engine/platform/FrameCapture.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lf {

MainLoop::MainLoop(Window& window, FrameFn frame) : window_(window), frame_(std::move(frame)) {}

bool MainLoop::RunFrame() {
    window_.PollEvents();
    if (window_.quitRequested()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const float dt = last_ == 0 ? 0.0f : static_cast<float>(static_cast<double>(now - last_) / freq);
    last_ = now;
    frameStart_ = now;
    if (frame_) frame_(dt);
    platform::FrameCapture::FulfilPending();  // after drawing, before the back buffer is presented
    window_.SwapBuffers();
    ++frames_;
    return true;
}

void MainLoop::Pace() {
    if (targetFps_ <= 0) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / targetFps_;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
    // Sleep between frames (never inside one); the last millisecond is left to the scheduler's slack.
    const double rest = budget - spent;
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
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
