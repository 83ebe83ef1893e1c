#pragma once
// The stickman's colour: every limb line, the head sprite and the tint layers of its outfit
// models share it; a hit flashes them to
// `hitColor` and fades back to the resting colour over `hitTime`. The resting colour is
// `baseColor`, or while the frozen look is on, `baseColor` glazed toward `frozenColor`.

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
    // Outfit models over the head: the tinted layer, then the parts in their own colours.
    static constexpr int kOutfitTintOrder = kSortingOrder + 1;
    static constexpr int kOutfitOrder = kSortingOrder + 2;

    Color baseColor{1.0f};
    std::vector<Ref<LineRenderer>> lines;  // the limb lines
    Ref<SpriteRenderer> headRend;
    std::vector<Ref<SpriteRenderer>> outfitTints;  // one per outfit model, coloured like the head
    float lerping = 0.0f;                  // s left of the hit flash
    Color hitColor{1.0f, 1.0f, 1.0f, 1.0f};
    float hitTime = 0.5f;                  // s
    Color frozenColor{0.72f, 0.9f, 1.0f, 1.0f};
    float frozenGlaze = 0.6f;              // 0..1: how far the frozen look moves toward frozenColor

    // Colours every line and the head; with `init` also stores c as the base colour.
    void SetColor(const Color& c, bool init);
    void FlashColorOnHit();
    // The iced look of a stickman held by a freeze, on until switched off (a hit flash still shows).
    void SetFrozenLook(bool on);
    bool frozenLook() const { return frozen_; }
    // The colour the figure rests at: baseColor, glazed while the frozen look is on.
    Color restColor() const;
    // The colour shown now (the flash blend while it lasts).
    const Color& currentColor() const { return current_; }

    void Update() override;

private:
    Color current_{1.0f};
    bool frozen_ = false;
};

}  // namespace lf
