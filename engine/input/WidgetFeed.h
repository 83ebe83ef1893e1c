#pragma once
// Hands a frame's pointer events to a widget tree, in the order they happened: presses, drags,
// releases and cancels per touch (the mouse is touch -1), mouse hover, and the wheel at the mouse.

namespace lf {

class Input;
class UIRoot;

void FeedWidgets(const Input& input, UIRoot& root);

}  // namespace lf
