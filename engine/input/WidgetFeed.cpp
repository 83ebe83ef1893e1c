// Replays the frame's pointer record into the widget tree.
#include "engine/input/WidgetFeed.h"

#include "engine/gui/UIRoot.h"
#include "engine/input/Input.h"

namespace lf {

// Replays the pointer records into the widget root in their stored order, one call per record,
// then sends the wheel last, at the mouse position and only when it moved. A cancel passes no
// position and a hover no id.
void FeedWidgets(const Input& input, UIRoot& root) {
    for (const PointerRecord& r : input.pointerEvents()) {
        switch (r.action) {
            case PointerAction::Down: root.PointerDown(r.id, r.position); break;
            case PointerAction::Move: root.PointerMove(r.id, r.position); break;
            case PointerAction::Up: root.PointerUp(r.id, r.position); break;
            case PointerAction::Cancel: root.PointerCancel(r.id); break;
            case PointerAction::Hover: root.MouseHover(r.position); break;
        }
    }
    if (input.mouseWheel() != 0.f) root.Scroll(input.mousePosition(), input.mouseWheel());
}

}  // namespace lf
