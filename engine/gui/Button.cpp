// Button: gated events and the eased feedback scale.
#include "engine/gui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/UIRoot.h"

namespace lf {

Button::Button(std::string n, std::string s) : Sprite(std::move(n), std::move(s)) { SetInteractive(true); }

void Button::SetEnabled(bool e) {
    enabled_ = e;
    // The hover returns only with the next OnHover(true) while enabled; pressCount_ is left for
    // OnRelease to count down.
    if (!e) hovered_ = false;
}

void Button::OnPress(const PointerEvent& e) {
    // Counted even while disabled, so presses and releases stay paired when the button is switched
    // in between.
    ++pressCount_;
    if (enabled_) Sprite::OnPress(e);
}

void Button::OnDrag(const PointerEvent& e) {
    if (enabled_) Sprite::OnDrag(e);
}

void Button::OnRelease(const PointerEvent& e) {
    pressCount_ = std::max(0, pressCount_ - 1);
    if (enabled_) Sprite::OnRelease(e);
}

void Button::OnClick() {
    if (enabled_) Sprite::OnClick();
}

void Button::OnHover(bool over) {
    hovered_ = over && enabled_;
    // Leaving is passed on even while disabled, so a hover that Sprite saw begin can also end.
    if (enabled_ || !over) Sprite::OnHover(over);
}

void Button::Update(float gameDt, float realDt) {
    Sprite::Update(gameDt, realDt);
    glm::vec2 goal(1.f);
    if (enabled_ && pressed()) goal = pressedScale;
    else if (enabled_ && (hovered_ || ShowsFocus())) goal = hoverScale;
    // Exponential approach: about 95 % of the way after feedbackSeconds.
    const float k = feedbackSeconds > 0.f ? 1.f - std::exp(-3.f * realDt / feedbackSeconds) : 1.f;
    // With feedbackSeconds 0.15, a step of 0.05 s gives k = 1 - e^-1, about 0.63, so a scale of 1
    // heading for 1.1 reaches about 1.063.
    feedback_ += (goal - feedback_) * k;
}

bool Button::ShowsFocus() const {
    const UIRoot* r = root();
    return r && r->focusShown() && r->focused() == this;
}

Color Button::DrawColor() const { return enabled_ ? Sprite::DrawColor() : Sprite::DrawColor() * disabledTint; }

}  // namespace lf
