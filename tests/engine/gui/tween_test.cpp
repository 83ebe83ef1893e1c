// Tweens measured over frames: delay, easing ends, reverse play, time kinds, styles, lost targets.
#include <gtest/gtest.h>

#include "engine/gui/Label.h"
#include "engine/gui/Tween.h"
#include "engine/gui/UIRoot.h"

namespace lf {
namespace {

// Each test hangs a tween on a widget, steps a UIRoot by hand and compares the widget's own
// position, scale or alpha with the value due at that moment. Run passes Frame two step lengths,
// game time first and real time second, so one clock can slow or stop while the other goes on.
// ResetToBeginning writes the start value, and the frames after it move the widget. The easing
// test runs no frames and calls Sample directly.
class TweenTest : public ::testing::Test {
protected:
    // Runs frames of dt seconds; game time runs at timeScale.
    void Run(float seconds, float timeScale = 1.f, float dt = 0.01f) {
        // Adding 0.5 rounds to the nearest count; a quotient just under 60 would otherwise lose a
        // frame in the cast.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) root.Frame(dt * timeScale, dt);
    }
    UIRoot root;
    Widget* w = root.AddChild<Widget>("w");
};

TEST_F(TweenTest, PositionMovesOverItsDurationAfterTheDelay) {
    auto* t = w->AddTween<TweenPosition>()->Set({0.f, 0.f}, {100.f, 0.f}, 1.f);
    t->delay = 0.5f;
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    t->ResetToBeginning();
    t->PlayForward();
    Run(0.5f);
    EXPECT_NEAR(w->localPosition().x, 0.f, 1e-3f);
    // One second in all, less the 0.5 s delay, is half of the duration: 100 * 0.5 = 50.
    Run(0.5f);
    EXPECT_NEAR(w->localPosition().x, 50.f, 1e-3f);
    EXPECT_EQ(finished, 0);
    // Ends 0.1 s past the due time of 1.5 s, so summed rounding cannot leave the tween short. The
    // exact 100 also shows that the overshoot is cut off.
    Run(0.6f);
    EXPECT_FLOAT_EQ(w->localPosition().x, 100.f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->enabled);
}

TEST_F(TweenTest, ResetAppliesTheStartAtOnce) {
    auto* t = w->AddTween<TweenAlpha>()->Set(1.f, 0.f, 2.f);
    // Switched off so that only the reset, and no frame, can turn 0.3 back into 1.
    t->enabled = false;
    w->SetAlpha(0.3f);
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(w->alpha(), 1.f);
    Run(1.f);
    EXPECT_FLOAT_EQ(w->alpha(), 1.f);  // not playing
    t->PlayForward();
    Run(1.f);
    EXPECT_NEAR(w->alpha(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
    auto* game = w->AddTween<TweenScale>()->Set(glm::vec2(0.f), glm::vec2(1.f), 1.f);
    Widget* v = root.AddChild<Widget>("v");
    auto* real = v->AddTween<TweenScale>()->Set(glm::vec2(0.f), glm::vec2(1.f), 1.f);
    real->ignoreTimeScale = true;
    game->ResetToBeginning();
    real->ResetToBeginning();
    Run(0.5f, 0.f);  // paused
    EXPECT_FLOAT_EQ(w->localScale().x, 0.f);
    EXPECT_NEAR(v->localScale().x, 0.5f, 1e-3f);
    EXPECT_TRUE(game->enabled);  // a paused tween is not finished
    // Game time gains 0.5 * 0.5 = 0.25 s, while real time reaches its full second.
    Run(0.5f, 0.5f);  // slow motion
    EXPECT_NEAR(w->localScale().x, 0.25f, 1e-3f);
    EXPECT_NEAR(v->localScale().x, 1.f, 1e-3f);
}

TEST_F(TweenTest, ReversePlayGoesBackAndFinishesAtTheStart) {
    auto* t = w->AddTween<TweenPosition>()->Set({0.f, 0.f}, {0.f, 80.f}, 1.f);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    t->ResetToBeginning();
    t->PlayForward();
    Run(0.75f);
    EXPECT_NEAR(w->localPosition().y, 60.f, 1e-3f);
    t->PlayReverse();  // from where it is
    Run(0.25f);
    EXPECT_NEAR(w->localPosition().y, 40.f, 1e-3f);
    // Only 40 units, or 0.5 s, are left on the way back. Forward play was turned round before its
    // end, so the single event comes from arriving at the start.
    Run(1.f);
    EXPECT_FLOAT_EQ(w->localPosition().y, 0.f);
    EXPECT_EQ(finished, 1);
    // Reset in reverse starts from the far end.
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(w->localPosition().y, 80.f);
    EXPECT_FALSE(t->forward());
}

TEST_F(TweenTest, LoopAndPingPongNeverFinish) {
    auto* loop = w->AddTween<TweenAlpha>()->Set(0.f, 1.f, 1.f);
    loop->style = Tween::Style::Loop;
    Widget* v = root.AddChild<Widget>("v");
    auto* pp = v->AddTween<TweenAlpha>()->Set(0.f, 1.f, 1.f);
    pp->style = Tween::Style::PingPong;
    int finished = 0;
    loop->onFinished.Add([&] { ++finished; });
    pp->onFinished.Add([&] { ++finished; });
    loop->ResetToBeginning();
    pp->ResetToBeginning();
    // At 1.25 s the loop has wrapped to 0.25, while the ping-pong has turned at 1 and come back to
    // 0.75.
    Run(1.25f);
    EXPECT_NEAR(w->alpha(), 0.25f, 1e-3f);
    EXPECT_NEAR(v->alpha(), 0.75f, 1e-3f);
    Run(1.f);
    EXPECT_NEAR(v->alpha(), 0.25f, 1e-3f);
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenTest, EasingKeepsTheEnds) {
    for (Tween::Method m : {Tween::Method::Linear, Tween::Method::EaseIn, Tween::Method::EaseOut,
                            Tween::Method::EaseInOut, Tween::Method::BounceIn, Tween::Method::BounceOut}) {
        // Tweens pile up on one widget here, but with no frames running alpha holds what the
        // latest Sample wrote.
        auto* t = w->AddTween<TweenAlpha>()->Set(0.f, 1.f, 1.f);
        t->method = m;
        t->Sample(0.f);
        EXPECT_NEAR(w->alpha(), 0.f, 1e-5f);
        t->Sample(1.f);
        EXPECT_NEAR(w->alpha(), 1.f, 1e-5f);
        t->Sample(0.5f);
        if (m == Tween::Method::EaseIn) {
            EXPECT_LT(w->alpha(), 0.5f);
        }
        if (m == Tween::Method::EaseOut) {
            EXPECT_GT(w->alpha(), 0.5f);
        }
    }
    auto* curved = w->AddTween<TweenAlpha>()->Set(0.f, 1.f, 1.f);
    curved->curve = [](float f) { return f * f; };
    curved->Sample(0.5f);
    EXPECT_FLOAT_EQ(w->alpha(), 0.25f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEnd) {
    auto* t = w->AddTween<TweenScale>()->Set(glm::vec2(0.f), glm::vec2(2.f), 0.f);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    t->ResetToBeginning();
    // PlayForward was not called: a newly added tween already runs. One frame must do, since there
    // is no duration to divide the elapsed time by.
    root.Frame(0.016f, 0.016f);
    EXPECT_EQ(w->localScale(), glm::vec2(2.f));
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, StopsQuietlyWhenItsTargetIsGone) {
    Label* caption = root.AddChild<Label>("caption", "3");
    auto* fade = w->AddTween<TweenAlpha>()->Set(1.f, 0.f, 1.f);
    // The tween sits on w but drives the caption, so it outlives the widget it changes.
    fade->SetTarget(caption);
    int finished = 0;
    fade->onFinished.Add([&] { ++finished; });
    fade->ResetToBeginning();
    Run(0.5f);
    EXPECT_NEAR(caption->alpha(), 0.5f, 1e-3f);
    caption->Destroy();
    // Long enough to pass the normal end, yet no event comes: losing the target stops the tween
    // without finishing it.
    Run(1.f);
    EXPECT_FALSE(fade->enabled);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(fade->target(), nullptr);
    fade->ResetToBeginning();  // harmless on a lost target
    fade->Sample(0.5f);
}

TEST_F(TweenTest, InactiveHostDoesNotRun) {
    auto* t = w->AddTween<TweenAlpha>()->Set(0.f, 1.f, 1.f);
    t->ResetToBeginning();
    w->SetActive(false);
    Run(0.5f);
    EXPECT_FLOAT_EQ(w->alpha(), 0.f);
    w->SetActive(true);
    // The hidden half second does not count, so alpha is 0.5 and not 1.
    Run(0.5f);
    EXPECT_NEAR(w->alpha(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, FinishedEventMayRestartTheTween) {
    auto* t = w->AddTween<TweenAlpha>()->Set(0.f, 1.f, 0.5f);
    int runs = 0;
    t->onFinished.Add([&] {
        // Three runs of 0.5 s fit into the 2 s; the limit stops a fourth from starting.
        if (++runs < 3) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    });
    t->ResetToBeginning();
    Run(2.f);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace lf
