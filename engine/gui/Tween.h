#pragma once
// Timed animation of one widget property from a start value to an end value. A tween belongs to a
// host widget and runs while the host is active; it animates its target (the host unless set). A
// tween whose target is gone stops quietly (disables itself, no finished event).

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class Widget;

class Tween {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

    virtual ~Tween() = default;

    float duration = 1.f;  // seconds of one run, >= 0 (0 jumps to the end)
    float delay = 0.f;     // seconds waited after ResetToBeginning before moving
    Style style = Style::Once;
    Method method = Method::Linear;
    // Optional shaping of the eased factor (an animation curve from the scene), 0..1 -> value.
    std::function<float(float)> curve;
    bool ignoreTimeScale = false;  // run on real (unscaled) time instead of game time
    bool enabled = true;           // a finished Once tween disables itself
    CallbackList onFinished;       // a Once tween reached its end (either direction)

    Widget* host() const { return host_; }
    Widget* target() const;
    void SetTarget(Widget* w) { target_ = w; hasOwnTarget_ = w != nullptr; }

    // Position of the run, 0 (from) .. 1 (to).
    float tweenFactor() const { return factor_; }
    bool forward() const { return direction_ > 0; }

    // Back to the start of the current direction (0 forward, 1 reverse), applied at once; the delay
    // counts again from here.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Enables the tween and sets its direction, continuing from the current factor.
    void Play(bool forwardDir);
    // Applies the property for a factor without changing the run.
    void Sample(float factor);

    // Advances by the frame's times (seconds); the host's root calls it.
    void Tick(float gameDt, float realDt);

    std::unique_ptr<Tween> Clone() const { return CloneSelf(); }

protected:
    Tween() = default;
    Tween(const Tween& o);
    virtual void Apply(Widget& target, float value) = 0;  // value: eased factor, may leave 0..1
    virtual std::unique_ptr<Tween> CloneSelf() const = 0;

private:
    friend class Widget;
    float Ease(float f) const;

    Widget* host_ = nullptr;
    WidgetRef<Widget> target_;
    bool hasOwnTarget_ = false;
    float factor_ = 0.f;
    float direction_ = 1.f;
    bool started_ = false;
    float delayLeft_ = 0.f;
};

// A tween of one value type: the property at factor t is from + (to - from) * value.
template <class V, class Derived>
class ValueTween : public Tween {
public:
    V from{};
    V to{};
    // Sets both ends and the duration (the usual one-line set-up).
    Derived* Set(V a, V b, float seconds) {
        from = a;
        to = b;
        duration = seconds;
        return static_cast<Derived*>(this);
    }

protected:
    std::unique_ptr<Tween> CloneSelf() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};

class TweenPosition : public ValueTween<glm::vec2, TweenPosition> {
protected:
    void Apply(Widget& target, float value) override;
};

class TweenScale : public ValueTween<glm::vec2, TweenScale> {
protected:
    void Apply(Widget& target, float value) override;
};

class TweenAlpha : public ValueTween<float, TweenAlpha> {
public:
    TweenAlpha() { from = 1.f; to = 1.f; }

protected:
    void Apply(Widget& target, float value) override;
};

}  // namespace lf
