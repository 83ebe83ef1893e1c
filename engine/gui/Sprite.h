#pragma once
// A sprite of the program-made atlas (or a plain rectangle when it has no name), tinted; in filled
// mode only a fraction of it is drawn (progress and health bars).

#include <string>

#include "engine/gui/Widget.h"

namespace lf {

class Sprite : public Widget {
public:
    enum class Type { Simple, Filled };
    enum class FillDirection { Horizontal, Vertical };

    explicit Sprite(std::string name = {}, std::string spriteName = {});

    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string s) { spriteName_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;  // fill from the right (or top) instead of the left (or bottom)
    // Fraction drawn in filled mode, 0..1; other values are clamped (NaN reads as 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

    // Sizes the sprite to its atlas picture (one layout unit per atlas pixel). False, and no change,
    // when the root knows no size for the name.
    bool MakePixelPerfect();

    void Emit(DrawList& out, const WidgetXform& xf, float alpha) const override;

protected:
    LF_WIDGET_CLONE(Sprite)
    // The colour drawn (buttons tint it when disabled).
    virtual Color DrawColor() const { return color_; }

private:
    std::string spriteName_;
    Color color_{1.f};
    float fillAmount_ = 1.f;
};

}  // namespace lf
