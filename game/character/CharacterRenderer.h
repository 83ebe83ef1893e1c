#pragma once
// The stickman's colour: every limb line and the head sprite share it; a hit flashes them to
// `hitColor` and fades back to `baseColor` over `hitTime`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lf {

class LineRenderer;
class SpriteRenderer;

class CharacterRenderer : public Component {
public:
    static constexpr int kSortingOrder = 1;

    Color baseColor{1.0f};
    std::vector<Ref<LineRenderer>> lines;  // the limb lines
    Ref<SpriteRenderer> headRend;
    float lerping = 0.0f;                  // s left of the hit flash
    Color hitColor{1.0f, 1.0f, 1.0f, 1.0f};
    float hitTime = 0.5f;                  // s

    // Colours every line and the head; with `init` also stores c as the base colour.
    void SetColor(const Color& c, bool init);
    void FlashColorOnHit();
    // The colour shown now (the flash blend while it lasts).
    const Color& currentColor() const { return current_; }

    void Update() override;

private:
    Color current_{1.0f};
};

}  // namespace lf
