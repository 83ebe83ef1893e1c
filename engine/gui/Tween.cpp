// Tween timing (delay, direction, styles, easing) and the three widget properties it drives.
#include "engine/gui/Tween.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "engine/gui/Widget.h"

namespace lf {

// Moves a factor between 0 and 1 by frame time, bends it with easing and the optional curve, and
// hands the result to a subclass that writes one widget property. Tick does the timing and ends in
// Sample, which can also be called alone and leaves the run untouched. The copy made here drops
// the host, the finished callbacks and the delay state, so a clone waits out its delay afresh and
// needs AddTween to give it a host.
Tween::Tween(const Tween& o)
    : duration(o.duration),
      delay(o.delay),
      style(o.style),
      method(o.method),
      curve(o.curve),
      ignoreTimeScale(o.ignoreTimeScale),
      enabled(o.enabled),
      target_(o.hasOwnTarget_ ? o.target_ : WidgetRef<Widget>()),
      hasOwnTarget_(o.hasOwnTarget_),
      factor_(o.factor_),
      direction_(o.direction_) {}

// A dead explicit target gives null instead of falling back to the host, because hasOwnTarget_
// stays set.
Widget* Tween::target() const { return hasOwnTarget_ ? target_.Get() : host_; }

void Tween::ResetToBeginning() {
    // Makes the next Tick reload delayLeft_ from delay.
    started_ = false;
    factor_ = direction_ > 0 ? 0.f : 1.f;
    Sample(factor_);
}

void Tween::Play(bool forwardDir) {
    direction_ = forwardDir ? 1.f : -1.f;
    enabled = true;
}

void Tween::Sample(float factor) {
    Widget* t = target();
    if (!t || t->destroyed()) return;
    Apply(*t, Ease(glm::clamp(factor, 0.f, 1.f)));
}

static float BounceOut(float f) {
    if (f < 1.f / 2.75f) return 7.5625f * f * f;
    if (f < 2.f / 2.75f) {
        f -= 1.5f / 2.75f;
        return 7.5625f * f * f + 0.75f;
    }
    if (f < 2.5f / 2.75f) {
        f -= 2.25f / 2.75f;
        return 7.5625f * f * f + 0.9375f;
    }
    f -= 2.625f / 2.75f;
    return 7.5625f * f * f + 0.984375f;
}

float Tween::Ease(float f) const {
    const float pi = glm::pi<float>();
    float v = f;
    switch (method) {
        case Method::Linear: break;
        case Method::EaseIn: v = 1.f - std::sin(0.5f * pi * (1.f - f)); break;
        case Method::EaseOut: v = std::sin(0.5f * pi * f); break;
        case Method::EaseInOut: v = 0.5f - 0.5f * std::cos(pi * f); break;
        case Method::BounceIn: v = 1.f - BounceOut(1.f - f); break;
        case Method::BounceOut: v = BounceOut(f); break;
    }
    // The curve receives the eased value, not the raw factor, and its result is not clamped.
    return curve ? curve(v) : v;
}

void Tween::Tick(float gameDt, float realDt) {
    if (!enabled) return;
    Widget* t = target();
    if (!t || t->destroyed()) {
        enabled = false;  // the target went away: stop without a finished event
        return;
    }
    float dt = ignoreTimeScale ? realDt : gameDt;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    // With a delay of 0.1 and frames of 0.06, the first leaves 0.04 and returns; the second
    // overshoots by 0.02, which becomes its dt.
    if (delayLeft_ > 0.f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.f) return;
        dt = -delayLeft_;  // the part of this frame after the delay ran out
        delayLeft_ = 0.f;
    }
    const float step = duration > 0.f ? dt / duration : 1.f;
    factor_ += direction_ * step;

    bool finished = false;
    switch (style) {
        case Style::Once:
            if ((direction_ > 0 && factor_ >= 1.f) || (direction_ < 0 && factor_ <= 0.f)) {
                factor_ = glm::clamp(factor_, 0.f, 1.f);
                finished = true;
            }
            break;
        case Style::Loop:
            // Wraps both ways: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75.
            factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            // Reflects at the ends until in range, since a long frame can span several legs: 2.3
            // becomes -0.3, then 0.3, with the direction flipped twice.
            while (factor_ > 1.f || factor_ < 0.f) {
                factor_ = factor_ > 1.f ? 2.f - factor_ : -factor_;
                direction_ = -direction_;
            }
            break;
    }
    Sample(factor_);
    if (finished) {
        // Cleared before the callbacks, so one that calls Play to restart this tween is not
        // undone.
        enabled = false;
        onFinished.Invoke();
    }
}

void TweenPosition::Apply(Widget& target, float value) { target.SetLocalPosition(from + (to - from) * value); }

void TweenScale::Apply(Widget& target, float value) { target.SetLocalScale(from + (to - from) * value); }

void TweenAlpha::Apply(Widget& target, float value) { target.SetAlpha(from + (to - from) * value); }

}  // namespace lf
