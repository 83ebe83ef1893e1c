// Stickman colour and the hit flash.
#include "game/character/CharacterRenderer.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace lf {

// Puts one colour on the limb lines, head and outfit tints, skipping unset parts. Flash, fade and
// frozen look all pass through here with init false, so baseColor survives them as the colour to
// return to.
void CharacterRenderer::SetColor(const Color& c, bool init) {
    if (init) baseColor = c;
    current_ = c;
    for (const Ref<LineRenderer>& ref : lines) {
        if (LineRenderer* l = ref.Get()) {
            l->SetColors(c, c);
            l->sortingLayerName = "Default";
            l->sortingOrder = kSortingOrder;
        }
    }
    if (SpriteRenderer* head = headRend.Get()) {
        head->sortingLayerName = "Default";
        head->sortingOrder = kSortingOrder;
        head->color = c;
    }
    for (const Ref<SpriteRenderer>& ref : outfitTints)
        if (SpriteRenderer* tint = ref.Get()) tint->color = c;
}

Color CharacterRenderer::restColor() const {
    return frozen_ ? baseColor + (frozenColor - baseColor) * frozenGlaze : baseColor;
}

void CharacterRenderer::SetFrozenLook(bool on) {
    if (frozen_ == on) return;
    frozen_ = on;
    // During a flash Update repaints anyway and blends toward the new resting colour; painting
    // here would cut the flash short.
    if (lerping <= 0.0f) SetColor(restColor(), false);
}

void CharacterRenderer::FlashColorOnHit() {
    lerping = hitTime;
    SetColor(hitColor, false);
}

void CharacterRenderer::Update() {
    if (lerping <= 0.0f) return;
    lerping -= time().deltaTime;
    // Falls from 1 to 0: with hitTime 0.5 and 0.25 left, t is 0.5, an even mix. The clamp makes
    // the last frame land exactly on the resting colour.
    const float t = hitTime > 0.0f ? std::clamp(lerping / hitTime, 0.0f, 1.0f) : 0.0f;
    const Color rest = restColor();
    SetColor(rest + (hitColor - rest) * t, false);
}

}  // namespace lf
