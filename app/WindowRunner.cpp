// The windowed runners: window, renderers, input and the frame loop around a scene.
#ifdef LIMBFALL_HAS_WINDOW

#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include "engine/window/Art.h"
#include "engine/window/Gl.h"
#include "engine/window/MainLoop.h"
#include "engine/window/RenderShowcase.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/Window.h"
#include "engine/window/ui/UiLayer.h"

namespace lf::app {

namespace {

// With LIMBFALL_STARTUP_PROBE set, a windowed run prints when its first frame was presented
// (steady-clock nanoseconds, which the start-up benchmark compares with when it started the
// program) and closes.
bool StartupProbe() {
    static const bool on = std::getenv("LIMBFALL_STARTUP_PROBE") != nullptr;
    return on;
}

void ReportFirstFrame(Window& window) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::printf("first-frame-ns %lld\n", static_cast<long long>(ns));
    std::fflush(stdout);
    window.RequestQuit();
}

// Window, renderers and input for one run; the scene's render hook draws through it.
class WindowSession {
public:
    WindowSession(Scene& scene, const WindowHooks& hooks) : scene_(scene), hooks_(hooks) {}
    ~WindowSession() {
        scene_.SetRenderHook({});
        if (opened_ && hooks_.closing) hooks_.closing();
    }

    bool Open(const AppOptions& o, bool vsync) {
        WindowConfig cfg;
        cfg.width = o.width > 0 ? o.width : 1280;
        cfg.height = o.height > 0 ? o.height : 720;
        cfg.vsync = vsync;
        if (hooks_.configure) hooks_.configure(cfg);
        // One window, without multisampling: the scene renderer chooses how it draws once it
        // knows the renderer (multisampled on a GPU, a smaller picture on a software rasteriser).
        if (!window_.Open(cfg)) return false;
        if (!renderer_.Init()) {
            Log("window: the scene renderer could not be set up");
            return false;
        }
        if (!ui_.Init(window_)) Log("window: the 2D layer could not be set up; drawing the scene only");
        window_.onPauseChanged.Add([this](bool paused) { OnPause(paused); });
        scene_.SetRenderHook([this] { Draw(); });
        opened_ = true;
        if (hooks_.opened) hooks_.opened(window_);
        return true;
    }

    // One frame of the scene: pointers to the widgets, the scene's frame (which draws), edges reset.
    void Frame(float realDeltaSeconds, bool fixedStep) {
        if (UIRoot* root = UiLayer::FindRoot(scene_)) ui_.FeedPointers(*root);
        if (fixedStep)
            scene_.StepFixed();
        else
            scene_.Frame(realDeltaSeconds);
        ui_.EndFrame();
    }

    void SetDrawing(bool on) { drawing_ = on; }
    Window& window() { return window_; }

private:
    void Draw() {
        if (!drawing_) return;
        renderer_.Draw(scene_, window_.drawableSize());
        if (UIRoot* root = UiLayer::FindRoot(scene_)) ui_.Draw(*root);
    }

    void OnPause(bool paused) {
        if (hooks_.paused) {
            hooks_.paused(paused);
            return;
        }
        Time& t = scene_.time();
        if (paused) {
            savedTimeScale_ = t.timeScale;
            t.timeScale = 0.0f;
        } else if (t.timeScale == 0.0f) {
            t.timeScale = savedTimeScale_;
        }
    }

    Scene& scene_;
    const WindowHooks& hooks_;
    Window window_;
    SceneRenderer renderer_;
    UiLayer ui_;
    bool opened_ = false;
    bool drawing_ = true;
    float savedTimeScale_ = 1.0f;
};

}  // namespace

int RunWindowed(const AppOptions& options, Scene& scene, const WindowHooks& hooks) {
    // The atlas and the menu's picture are drawn while the window opens, the other pictures once
    // the first frame is up (before the first round that shows one).
    Art::Get().Prepare(Art::kMenuBackground);
    audio::SoundBank::Instance().HoldHelpers(true);
#ifdef __EMSCRIPTEN__
    // The page's loop runs after this returns to the browser, with this function's stack gone:
    // the session and the loop live as long as the page.
    WindowSession& session = *new WindowSession(scene, hooks);
#else
    WindowSession session(scene, hooks);
#endif
    if (!session.Open(options, true)) {
        audio::SoundBank::Instance().HoldHelpers(false);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    MainLoop& loop = *new MainLoop(session.window(), [&session](float dt) { session.Frame(dt, false); });
#else
    MainLoop loop(session.window(), [&session](float dt) { session.Frame(dt, false); });
#endif
    loop.presented = [&session, &loop, &hooks](long frame) {
        if (frame == 1) {
            if (StartupProbe()) ReportFirstFrame(session.window());
            Art::Get().PrepareRest();
            audio::SoundBank::Instance().HoldHelpers(false);
        }
        if (hooks.presented) hooks.presented(frame, loop.lastFrameWorkSeconds());
    };
    loop.Run();
    return 0;
}

int RunScreenshot(const AppOptions& options, Scene& scene, const WindowHooks& hooks) {
    EnsureDisplayOrReexecUnderXvfb();
    Art::Get().Prepare(-1);  // the atlas, while the window opens
    WindowSession session(scene, hooks);
    if (!session.Open(options, false)) return 1;
    // Game time runs in physics steps without drawing; only the last frame is drawn and read.
    session.SetDrawing(false);
    const double until = scene.time().time + (options.after > 0.0 ? options.after : 0.0);
    // A paused scene (time scale 0) gains no game time: the frame count bounds the wait.
    long framesLeft = static_cast<long>(options.after * 240.0) + 10;
    while (scene.time().time + scene.time().fixedDeltaTime < until && framesLeft-- > 0) {
        session.window().PollEvents();
        session.Frame(0.0f, true);
    }
    session.window().PollEvents();
    session.SetDrawing(true);
    session.Frame(0.0f, true);
    if (!CaptureFramePng(options.screenshotPath)) {
        Logf("screenshot: could not write {}", options.screenshotPath);
        return 1;
    }
    Logf("screenshot: {} after {:.2f} s of game time", options.screenshotPath, scene.time().time);
    return 0;
}

int RunShowcase(const AppOptions& options) {
    Scene scene;
    BuildRenderShowcase(scene, 0);
    return options.screenshotPath.empty() ? RunWindowed(options, scene) : RunScreenshot(options, scene);
}

}  // namespace lf::app

#endif  // LIMBFALL_HAS_WINDOW
