// The windowed runners: window, renderers, input and the frame loop around a scene.
#ifdef LIMBFALL_HAS_WINDOW

#include "app/WindowRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <string>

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

bool SoftwareRenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!r) return false;
    const std::string name(r);
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software") != std::string::npos;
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
        if (!window_.Open(cfg)) return false;
        // A software rasteriser (Mesa's llvmpipe) pays for multisampling in every pixel, which
        // costs the 60 frames per second at 1280 x 720; lines antialias in their own shader, so
        // it draws without.
        if (cfg.msaaSamples > 0 && SoftwareRenderer()) {
            window_.Close();
            cfg.msaaSamples = 0;
            if (!window_.Open(cfg)) return false;
        }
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
#ifdef __EMSCRIPTEN__
    // The page's loop runs after this returns to the browser, with this function's stack gone:
    // the session and the loop live as long as the page.
    auto* session = new WindowSession(scene, hooks);
    if (!session->Open(options, true)) return 1;
    Art::Get().Preload();
    auto* loop = new MainLoop(session->window(), [session](float dt) { session->Frame(dt, false); });
    loop->Run();
    return 0;
#else
    WindowSession session(scene, hooks);
    if (!session.Open(options, true)) return 1;
    // Every background is drawn now rather than at the first round that shows it.
    Art::Get().Preload();
    MainLoop loop(session.window(), [&](float dt) { session.Frame(dt, false); });
    loop.Run();
    return 0;
#endif
}

int RunScreenshot(const AppOptions& options, Scene& scene, const WindowHooks& hooks) {
    EnsureDisplayOrReexecUnderXvfb();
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
