#pragma once
// The windowed runner's 2D layer in one place: SDL events into Input::Main(), the frame's pointer
// events and the keyboard and controller focus into the scene's widget tree, and the tree drawn
// over the 3D picture.
//
// Per frame, in this order: (the main loop polls the window's events, which this layer hears)
// FeedPointers() before the scene's frame, Draw() at the end of the scene's render hook, and
// EndFrame() after the frame so the next frame's edges start clean.

#include <cstdint>

#include "engine/input/FocusNavigator.h"
#include "engine/window/ui/SdlInputFeed.h"
#include "engine/window/ui/UiRenderer.h"

namespace lf {

class Scene;
class UIRoot;
class Window;

class UiLayer {
public:
    UiLayer() : feed_(Input::Main()) {}

    // Listens to the window, starts controllers and builds the renderer (needs the GL context).
    bool Init(Window& window);
    // The widget tree of the scene's UICanvas, or nullptr when it has none.
    static UIRoot* FindRoot(Scene& scene);
    // Hands this frame's pointer events to the tree (sized to the drawable first), then its focus
    // keys (FocusNavigator).
    void FeedPointers(UIRoot& root);
    void Draw(UIRoot& root);
    void EndFrame() { Input::Main().BeginFrame(); }

    UiRenderer& renderer() { return renderer_; }

private:
    SdlInputFeed feed_;
    FocusNavigator navigator_;
    uint64_t lastFeed_ = 0;  // SDL performance counter at the last feed
    UiRenderer renderer_;
    Window* window_ = nullptr;
};

}  // namespace lf
