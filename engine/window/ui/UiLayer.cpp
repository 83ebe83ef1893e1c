// Glue of input feed, widget tree and 2D renderer for the windowed runner.
#include "engine/window/ui/UiLayer.h"

#include "engine/core/Scene.h"
#include "engine/gui/UICanvas.h"
#include "engine/input/WidgetFeed.h"
#include "engine/window/Window.h"

namespace lf {

// Links the window's input, a widget tree and the renderer for each frame. Init must come first,
// as it stores the window whose drawable size FeedPointers and Draw use. Its result is the
// renderer's alone: a failed controller start does not stop the layer.
bool UiLayer::Init(Window& window) {
    window_ = &window;
    feed_.Attach(window);
    feed_.StartControllers();
    return renderer_.Init();
}

UIRoot* UiLayer::FindRoot(Scene& scene) {
    UICanvas* canvas = scene.FindObjectOfType<UICanvas>();
    return canvas ? &canvas->root() : nullptr;
}

void UiLayer::FeedPointers(UIRoot& root) {
    if (window_) renderer_.Attach(root, window_->drawableSize());
    FeedWidgets(Input::Main(), root);
    const uint64_t now = SDL_GetPerformanceCounter();
    // The first feed has no earlier reading, so its time step is zero.
    const float dt = lastFeed_ == 0 ? 0.0f
                                    : static_cast<float>(static_cast<double>(now - lastFeed_) /
                                                         static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFeed_ = now;
    navigator_.Feed(Input::Main(), root, dt);
}

void UiLayer::Draw(UIRoot& root) {
    if (window_) renderer_.Draw(root, window_->drawableSize());
}

}  // namespace lf
