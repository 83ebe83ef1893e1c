// The scene's widget tree, stepped once per frame.
#include "engine/gui/UICanvas.h"

#include "engine/core/Time.h"

namespace lf {

void UICanvas::LateUpdate() {
    const Time& t = time();
    root_.Frame(t.deltaTime, t.unscaledDeltaTime);
}

}  // namespace lf
