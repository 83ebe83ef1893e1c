#pragma once
// Puts a widget tree into a scene: the component owns a UIRoot and runs its frame after every
// Update of the frame (so texts, visibility and restarted tweens set by screens this frame are laid
// out and advanced at once), on the scene's game time and real time. The windowed runner finds it
// with FindObjectOfType<UICanvas>() to feed it pointers and draw it; headless runs just step it.

#include "engine/core/Component.h"
#include "engine/gui/UIRoot.h"

namespace lf {

class UICanvas : public Component {
public:
    UIRoot& root() { return root_; }
    const UIRoot& root() const { return root_; }

    void LateUpdate() override;

private:
    UIRoot root_;
};

}  // namespace lf
