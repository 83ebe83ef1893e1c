#pragma once
// A pressable sprite: press, release and click events, a scale feedback while hovered or pressed,
// and a disabled state that still blocks pointers but raises nothing and draws tinted. The
// keyboard and controller focus rests on enabled buttons.

#include "engine/gui/Sprite.h"

namespace lf {

class Button : public Sprite {
public:
    explicit Button(std::string name = {}, std::string spriteName = {});

    bool isEnabled() const { return enabled_; }
    void SetEnabled(bool e);

    glm::vec2 hoverScale{1.1f};     // scale while the mouse is over it
    glm::vec2 pressedScale{1.05f};  // scale while pressed
    float feedbackSeconds = 0.15f;  // time to reach a feedback scale, real time
    Color disabledTint{0.5f, 0.5f, 0.5f, 1.f};

    // Held by at least one touch (each touch that pressed it counts until it lets go).
    bool pressed() const { return pressCount_ > 0; }
    bool hovered() const { return hovered_; }

    void OnPress(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnRelease(const PointerEvent& e) override;
    void OnClick() override;
    void OnHover(bool over) override;
    // An enabled button takes the focus unless told otherwise; focused while the focus shows, it
    // gets the hover feedback.
    bool AcceptsFocus() const override { return focusableSetting().value_or(true) && enabled_ && interactive(); }
    void Update(float gameDt, float realDt) override;
    glm::vec2 ExtraScale() const override { return feedback_; }

protected:
    LF_WIDGET_CLONE(Button)
    Color DrawColor() const override;

private:
    bool ShowsFocus() const;
    bool enabled_ = true;
    int pressCount_ = 0;
    bool hovered_ = false;
    glm::vec2 feedback_{1.f};
};

}  // namespace lf
