// Scene objects, components, time, routines, references, callback lists and the random source.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using namespace lf;

namespace {

// Records every hook it receives into a shared journal.
struct Recorder : Component {
    // Borrowed, not owned: the hooks below write through this pointer, so the vector has to
    // outlive the last hook the component receives.
    std::vector<std::string>* journal;
    std::string tagName;
    // The journal comes in through the constructor because Awake and OnEnable already run inside
    // AddComponent, before a caller could set a field on the returned pointer.
    Recorder(std::vector<std::string>* j, std::string t) : journal(j), tagName(std::move(t)) {}
    void Log(const char* what) { journal->push_back(tagName + ":" + what); }
    void Awake() override { Log("Awake"); }
    void Start() override { Log("Start"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnDisable() override { Log("OnDisable"); }
    void FixedUpdate() override { Log("Fixed"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("Late"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// A component without hooks, for tests that need just an owner for a delayed call or an unrelated
// type beside the one being looked up.
struct Host : Component {};

}  // namespace

TEST(Random, RangesFollowTheReferenceRules) {
    Random r(7);
    // Twenty values are possible and 20000 are drawn, so missing either end by chance is
    // practically impossible. The fixed seed also makes the outcome the same on each run.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(-10, 10);
        ASSERT_GE(v, -10);
        ASSERT_LT(v, 10);  // upper bound exclusive
        sawLow |= v == -10;
        sawHigh |= v == 9;
        const float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);  // both bounds inclusive
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range gives the lower bound
    // Two separate generators with one seed must agree draw for draw, which also shows that the
    // draws made from r above leave no trace in them.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
}

TEST(Event, InvokesInOrderAndToleratesChangesWhileRunning) {
    Event<int> ev;
    std::vector<int> seen;
    // Declared before the first callback because that callback captures it by reference. The real
    // id is assigned two statements later, in time for Invoke to read it.
    Event<int>::Id second = 0;
    // Traced with Invoke(1): this callback pushes 1, removes the second one before its turn, so no
    // 2 appears, and adds one that would push 100. The third still runs and pushes 3.
    ev.Add([&](int v) { seen.push_back(v * 1); ev.Remove(second); ev.Add([&](int x) { seen.push_back(x * 100); }); });
    second = ev.Add([&](int v) { seen.push_back(v * 2); });
    ev.Add([&](int v) { seen.push_back(v * 3); });
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));  // removed at once, added from the next call
    seen.clear();
    CallbackList empty;
    empty.Invoke();  // nothing to do
    EXPECT_TRUE(empty.Empty());
}

TEST(Math, EulerOrderAndAngles) {
    // 90 degrees about y turns forward onto +x.
    const glm::vec3 f = EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    // The round trip is compared as rotations, not as angles, since different Euler triples can
    // describe the same turn. The absolute value is needed because q and -q are one rotation, with
    // a dot product of 1 or -1.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-40, 170, 5), glm::vec3(80, -60, -120)}) {
        const glm::quat q = EulerToQuat(e);
        const glm::quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(AngleDeg({0, 1, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    // Zero counts as positive, so callers get a usable direction of 1 rather than 0.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // A half goes to the even neighbour: 2.5 drops to 2 while 3.5 rises to 4. Rounding halves away
    // from zero would give 3 for the first.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    // Beyond the int range the nearest end, NaN nothing (a converted overflow would be undefined).
    EXPECT_EQ(RoundHalfEven(2147483647.4), 2147483647);
    EXPECT_EQ(RoundHalfEven(3e9), 2147483647);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // spelled as one negated int literal.
    EXPECT_EQ(RoundHalfEven(-3e9), -2147483647 - 1);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    // The result turns the forward axis +z onto the given direction, the same convention as the
    // Euler check at the top of the test.
    const glm::quat look = LookRotation({1, 0, 0});
    EXPECT_NEAR((look * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
}

TEST(Transform, WorldAndLocalThroughParents) {
    Scene s;
    GameObject* a = s.CreateObject("a");
    GameObject* b = s.CreateObject("b", &a->transform());
    a->transform().SetLocalPosition({1, 2, 3});
    a->transform().SetLocalRotation(EulerToQuat({0, 90, 0}));
    a->transform().SetLocalScale({2, 2, 2});
    b->transform().SetLocalPosition({0, 0, 1});
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the
    // quarter turn about y makes it (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3). Another order
    // would give other numbers.
    const glm::vec3 wp = b->transform().position();
    EXPECT_NEAR(wp.x, 3.0f, 1e-5f);
    EXPECT_NEAR(wp.y, 2.0f, 1e-5f);
    EXPECT_NEAR(wp.z, 3.0f, 1e-5f);
    // SetPosition takes a world position, so the local one has to be worked back through the
    // parent's move, turn and scale for the getter to return zero again.
    b->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(b->transform().position()), 0.0f, 1e-5f);
    // Re-parenting keeps the world pose.
    b->transform().SetParent(nullptr);
    EXPECT_NEAR(glm::length(b->transform().position()), 0.0f, 1e-5f);
    // The scale of 2 used to come from the parent. Keeping the world pose means that b takes it
    // over as its own once the parent is gone.
    EXPECT_NEAR(b->transform().lossyScale().x, 2.0f, 1e-5f);
    // Find must follow the change of parent at once: b is now a root and no longer a child of a.
    EXPECT_EQ(a->transform().Find("b"), nullptr);
}

TEST(Scene, HooksRunInFrameOrder) {
    Scene s;
    std::vector<std::string> j;
    GameObject* o = s.CreateObject("o");
    o->AddComponent<Recorder>(&j, "r");
    // Both hooks have run by the time AddComponent returns, while Start waits for the first step.
    EXPECT_EQ(j, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    j.clear();
    // One StepFixed is a whole frame, not just the fixed part: the pending Start comes first, then
    // the fixed, normal and late updates, once each.
    s.StepFixed();
    EXPECT_EQ(j, (std::vector<std::string>{"r:Start", "r:Fixed", "r:Update", "r:Late"}));
    j.clear();
    o->SetActive(false);
    // This step adds nothing to the journal, as the object is inactive. Switching it back on
    // brings OnEnable but no second Start.
    s.StepFixed();
    o->SetActive(true);
    s.Destroy(o);
    // A destroyed object disappears from lookups immediately, although it is still counted until a
    // step has cleared it away.
    EXPECT_EQ(s.FindObject("o"), nullptr);
    s.StepFixed();
    // There is no Update between the last OnEnable and OnDisable: the step after Destroy runs no
    // frame hook on the marked object.
    EXPECT_EQ(j, (std::vector<std::string>{"r:OnDisable", "r:OnEnable", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(s.objectCount(), 0u);
}

// Logs its frame hook and then runs what a test gives it.
struct Stepper : Component {
    std::vector<std::string>* journal = nullptr;
    // May stay empty, hence the test before the call, as calling an empty std::function throws. It
    // runs in the middle of the scene's Update walk, which lets a test switch other objects during
    // that walk.
    std::function<void()> then;
    void Update() override {
        journal->push_back(gameObject()->name);
        if (then) then();
    }
};

// Overrides a hook out of sight (privately) and through a base of its own.
class Hidden : public Component {
public:
    int fixed = 0;

private:
    // A virtual call made through the base does not look at the access of the override, so this
    // one has to be found and run like a public one.
    void FixedUpdate() override { ++fixed; }
};
struct Base : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Declares no hook itself, so the scene must notice the LateUpdate it inherits. It also serves as
// the subclass in the lookup test.
struct Derived : Base {};
// Has no per-frame hook at all, which checks that Start does not depend on the component being on
// some frame list.
struct OnlyStarts : Component {
    bool started = false;
    void Start() override { started = true; }
};

// Contact hooks declared one at a time, out of sight, through a base, beside a frame hook.
struct HearsExit : Component {
    // The body is empty because hearsContacts depends on the override being there, not on what it
    // does.
    void OnCollisionExit(const Collision&) override {}
};
class HearsPrivately : public Component {
    void OnCollisionStay(const Collision&) override {}
};
struct HearsThroughBase : HearsExit {};
struct HearsAndUpdates : Component {
    int updates = 0;
    void OnCollisionEnter(const Collision&) override {}
    void Update() override { ++updates; }
};

TEST(Scene, OnlyTypesWithContactHooksAreToldOfContacts) {
    Scene s;
    GameObject* o = s.CreateObject("o");
    EXPECT_TRUE(o->AddComponent<HearsExit>()->hearsContacts());
    EXPECT_TRUE(o->AddComponent<HearsPrivately>()->hearsContacts());
    EXPECT_TRUE(o->AddComponent<HearsThroughBase>()->hearsContacts());
    EXPECT_FALSE(o->AddComponent<OnlyStarts>()->hearsContacts());
    EXPECT_FALSE(o->AddComponent<Hidden>()->hearsContacts());
    HearsAndUpdates* both = o->AddComponent<HearsAndUpdates>();
    EXPECT_TRUE(both->hearsContacts());
    s.StepFixed();
    EXPECT_EQ(both->updates, 1);  // hearing contacts takes it off no frame list
}

TEST(Scene, AWalkCallsWhatIsOnWhenItGetsThere) {
    Scene s;
    std::vector<std::string> j;
    // Gives the callbacks access to the components by name. The walk order comes from the creation
    // order in the loop below, not from this map's sorting.
    std::map<std::string, Stepper*> by;
    for (const char* name : {"early", "a", "b", "c", "d", "e"}) {
        GameObject* o = s.CreateObject(name);
        by[name] = o->AddComponent<Stepper>();
        by[name]->journal = &j;
    }
    // Gets the Start hooks out of the way, so that the steps below test nothing but who is reached
    // during a walk.
    s.StepFixed();  // all started
    for (const char* name : {"early", "c", "e"}) by[name]->gameObject()->SetActive(false);
    // b switches on one behind it and one before it, and switches off one behind it; c, once on,
    // switches on e behind it and disables its own component.
    by["b"]->then = [&] {
        by["c"]->gameObject()->SetActive(true);
        by["early"]->gameObject()->SetActive(true);
        by["d"]->SetEnabled(false);
    };
    by["c"]->then = [&] {
        by["e"]->gameObject()->SetActive(true);
        by["c"]->SetEnabled(false);
    };
    j.clear();
    s.StepFixed();
    // The walk passes early while it is off, then a. b switches on c, which lies ahead and is
    // reached in this pass, and early, which lies behind and has to wait. d is switched off before
    // its turn. c then switches on e, which still gets its call.
    EXPECT_EQ(j, (std::vector<std::string>{"a", "b", "c", "e"}));
    j.clear();
    s.StepFixed();
    // early is now on from the start. c is missing because it disabled its component, and b
    // activating its object again does not undo that: the two flags are separate. d stays disabled
    // for the same reason.
    EXPECT_EQ(j, (std::vector<std::string>{"early", "a", "b", "e"}));
    by["b"]->then = nullptr;
    by["d"]->SetEnabled(true);
    s.Destroy(by["a"]->gameObject());
    j.clear();
    s.StepFixed();
    // a is already skipped in the step that follows its Destroy, d is back through its own flag,
    // and c remains disabled.
    EXPECT_EQ(j, (std::vector<std::string>{"early", "b", "d", "e"}));

    GameObject* o = s.CreateObject("kinds");
    auto* hidden = o->AddComponent<Hidden>();
    auto* derived = o->AddComponent<Derived>();
    auto* starts = o->AddComponent<OnlyStarts>();
    s.StepFixed();
    EXPECT_EQ(hidden->fixed, 1);
    EXPECT_EQ(derived->late, 1);
    EXPECT_TRUE(starts->started);
}

// Lookups by type: subclasses included, creation order, inactive ones on request, the destroyed
// gone, and what was added after the first lookup found too.
TEST(Scene, LookupsByTypeFollowTheScene) {
    Scene s;
    GameObject* a = s.CreateObject("a");
    Base* first = a->AddComponent<Base>();
    a->AddComponent<Host>();
    EXPECT_EQ(s.FindObjectsOfType<Base>(), std::vector<Base*>{first});
    GameObject* b = s.CreateObject("b");
    Derived* second = b->AddComponent<Derived>();
    GameObject* c = s.CreateObject("c");
    Base* third = c->AddComponent<Base>();
    // The second entry is a Derived, found through its base and placed by creation order. The
    // reverse does not hold: the lookup for Derived below leaves the plain Base components out.
    EXPECT_EQ(s.FindObjectsOfType<Base>(), (std::vector<Base*>{first, second, third}));
    EXPECT_EQ(s.FindObjectsOfType<Derived>(), std::vector<Derived*>{second});
    b->SetActive(false);
    EXPECT_EQ(s.FindObjectsOfType<Base>(), (std::vector<Base*>{first, third}));
    EXPECT_EQ(s.FindObjectsOfType<Base>(true), (std::vector<Base*>{first, second, third}));
    s.Destroy(a);
    // Passing true is needed here, since b is still inactive. With first marked for destruction,
    // second is the earliest one left even before a step has removed a.
    EXPECT_EQ(s.FindObjectOfType<Base>(true), second);  // marked: no longer found
    s.StepFixed();
    EXPECT_EQ(s.FindObjectsOfType<Base>(true), (std::vector<Base*>{second, third}));
    EXPECT_EQ(s.FindObjectOfType<Host>(), nullptr);
}

TEST(Scene, DestructionIsDeferredDelayedAndClearsRefs) {
    Scene s;
    GameObject* parent = s.CreateObject("p");
    GameObject* child = s.CreateObject("c", &parent->transform());
    Ref<GameObject> pr = parent->ref(), cr = child->ref();
    Ref<Host> hr(child->AddComponent<Host>());
    // The delay is checked from both sides: after 0.4 s the objects must still be there, after 0.6
    // s in total they must be gone.
    s.Destroy(parent, 0.5f);
    s.RunFor(0.4);
    EXPECT_TRUE(pr && cr && hr);
    s.RunFor(0.2);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);  // children go with their parent
    EXPECT_FALSE(hr);
    // A new object reusing a slot is not reached through the old ref.
    GameObject* fresh = s.CreateObject("fresh");
    // The old reference must tell the dead object from a later one even if both occupy the same
    // storage, otherwise holders would silently act on a stranger.
    EXPECT_NE(pr.Get(), fresh);
}

// Destroys another object from its own OnDestroy (an effect that dies with its source).
struct TakesAlong : Component {
    // Held as a Ref because the other object may be gone before this one. Get then gives null and
    // the hook does nothing.
    Ref<GameObject> other;
    void OnDestroy() override {
        if (GameObject* o = other.Get()) scene().Destroy(o);
    }
};

TEST(Scene, WhatOnDestroyDestroysGetsItsOwnHooksInTheNextBatch) {
    Scene s;
    std::vector<std::string> journal;
    GameObject* source = s.CreateObject("source");
    GameObject* effect = s.CreateObject("effect");
    effect->AddComponent<Recorder>(&journal, "effect");
    source->AddComponent<TakesAlong>()->other = effect->ref();
    const Ref<GameObject> er = effect->ref();
    s.Destroy(source);
    // A single step has to finish both objects: effect is marked only while the hooks of source
    // are running, and must still receive its own before the step ends.
    s.StepFixed();
    EXPECT_FALSE(er);
    // Stops the test on a short journal, as size() - 2 would wrap around to a huge index.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "effect:OnDisable");
    EXPECT_EQ(journal.back(), "effect:OnDestroy");
}

TEST(Scene, ActiveInHierarchyFollowsFlagsAndReparenting) {
    Scene s;
    GameObject* off = s.CreateObject("off");
    GameObject* on = s.CreateObject("on");
    GameObject* child = s.CreateObject("child", &on->transform());
    GameObject* grandchild = s.CreateObject("grandchild", &child->transform());
    off->SetActive(false);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    grandchild->transform().SetParent(&off->transform(), false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    child->transform().SetParent(&off->transform(), false);
    // One flag change on the parent must reach both children, which were moved under it while it
    // was off.
    off->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeInHierarchy());
    child->SetActive(false);
    EXPECT_TRUE(grandchild->activeInHierarchy());  // a sibling under off, not child's
    grandchild->transform().SetParent(&child->transform(), false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // Has no effect on child, which left this parent earlier. What keeps child inactive in the
    // next check is its own flag.
    on->SetActive(false);
    child->transform().SetParent(nullptr, false);
    EXPECT_FALSE(child->activeInHierarchy());  // its own flag is still off
    child->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
}

TEST(Time, FixedStepsFollowTimeScaleAndStepChanges) {
    Scene s;
    struct Count : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Count* c = s.CreateObject("c")->AddComponent<Count>();
    // Sixty frames of 1/60 s make one second and must yield exactly one fixed step each, with none
    // lost or doubled through rounding.
    for (int i = 0; i < 60; ++i) s.Frame(1.0f / 60);
    EXPECT_EQ(c->fixed, 60);
    // Slow motion: half speed with a 1/120 step still gives one step per 1/60 s frame.
    s.time().timeScale = 0.5f;
    s.time().fixedDeltaTime = 0.008333334f;
    c->fixed = 0;
    for (int i = 0; i < 60; ++i) s.Frame(1.0f / 60);
    EXPECT_EQ(c->fixed, 60);
    // One second at full speed plus one second at half speed: 1.0 + 0.5.
    EXPECT_NEAR(s.time().time, 1.5, 1e-4);
    // Paused: no steps, game time stands, real time runs.
    s.time().timeScale = 0.0f;
    c->fixed = 0;
    const double t = s.time().time;
    for (int i = 0; i < 30; ++i) s.Frame(1.0f / 60);
    EXPECT_EQ(c->fixed, 0);
    // Compared exactly, without tolerance, because paused time must not move at all. The real
    // clock in the next check has 1 + 1 + 0.5 s.
    EXPECT_EQ(s.time().time, t);
    EXPECT_NEAR(s.time().unscaledTime, 2.5, 1e-4);
}

namespace {
// Its routines write to log through the component, so they must not be resumed once it is gone.
// The scene ends them when the object is deactivated or destroyed.
struct Waiter : Component {
    std::vector<std::string> log;
    Routine Game(double s) {
        co_await WaitSeconds(s);
        log.push_back("game");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Routine Steps() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitFixedStep{};
            log.push_back("step");
        }
    }
    Routine EndOfFrame() {
        log.push_back("begin");
        co_await WaitEndOfFrame{};
        log.push_back("end");
    }
};
}  // namespace

TEST(Routines, WaitKindsAndPause) {
    Scene s;
    Waiter* w = s.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Game(1.0));
    w->StartCoroutine(w->Real(1.0));
    s.time().timeScale = 0.0f;  // game time frozen, real time runs
    // 90 frames are 1.5 s of real time, enough for the real wait of 1 s, while the game wait has
    // not advanced at all.
    for (int i = 0; i < 90; ++i) s.Frame(1.0f / 60);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
    s.time().timeScale = 1.0f;
    // 59 frames come to about 0.983 s, just short of the wait. The next frame completes the second
    // and must resume the routine, not the one after it.
    for (int i = 0; i < 59; ++i) s.Frame(1.0f / 60);
    EXPECT_EQ(w->log.size(), 1u);
    s.Frame(1.0f / 60);
    EXPECT_EQ(w->log.back(), "game");

    w->log.clear();
    w->StartCoroutine(w->Steps());
    s.StepFixed();
    s.StepFixed();
    EXPECT_EQ(w->log.size(), 2u);
    w->log.clear();
    w->StartCoroutine(w->EndOfFrame());
    // A routine runs at once up to its first wait, so "begin" is there before any step.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    s.StepFixed();
    // Checks the last entry only, because the Steps routine from above is still waiting and logs
    // its third "step" in this same frame, ahead of the end of frame.
    EXPECT_EQ(w->log.back(), "end");
}

TEST(Routines, StopByHandleWithOwnerAndOnDeactivation) {
    Scene s;
    GameObject* o = s.CreateObject("w");
    Waiter* w = o->AddComponent<Waiter>();
    RoutineHandle h = w->StartCoroutine(w->Game(0.5));
    EXPECT_TRUE(h.Running());
    h.Stop();
    EXPECT_FALSE(h.Running());
    w->StartCoroutine(w->Game(0.5));
    o->SetActive(false);  // deactivation stops the object's routines
    o->SetActive(true);
    RoutineHandle survivor = w->StartCoroutine(w->Game(0.5));
    s.RunFor(1.0);
    // One entry, from the survivor: the stopped routine and the one cut off by deactivation do not
    // finish, and reactivating the object does not bring the latter back.
    EXPECT_EQ(w->log, (std::vector<std::string>{"game"}));
    EXPECT_FALSE(survivor.Running());
    RoutineHandle late = w->StartCoroutine(w->Game(0.5));
    s.Destroy(o);
    // The handle reports the stop right after Destroy, without a step in between, although the
    // object itself is removed later.
    EXPECT_FALSE(late.Running());
    s.RunFor(1.0);
    EXPECT_EQ(s.runningRoutineCount(), 0u);
}

TEST(Routines, InvokeCallsAfterDelay) {
    Scene s;
    Host* h = s.CreateObject("h")->AddComponent<Host>();
    int calls = 0;
    // Tested at 0.45 s and 0.55 s, on both sides of the delay. The count also shows that the call
    // is made once and not repeated.
    h->Invoke([&] { ++calls; }, 0.5f);
    s.RunFor(0.45);
    EXPECT_EQ(calls, 0);
    s.RunFor(0.1);
    EXPECT_EQ(calls, 1);
}

TEST(Scene, SameSeedSameRun) {
    auto run = [](uint64_t seed) {
        // Rng() is shared by the whole program, so each run has to seed it before anything draws
        // from it. Otherwise the second run would continue where the first left off.
        Rng().Seed(seed);
        Scene s;
        struct Walker : Component {
            float x = 0;
            void FixedUpdate() override { x += Rng().Range(-1.0f, 1.0f) * time().deltaTime; }
        };
        Walker* w = s.CreateObject("w")->AddComponent<Walker>();
        s.RunFor(5.0);
        return w->x;
    };
    // Exact equality of floats is intended: the same seed must give the same draws and the same
    // steps, down to the last bit.
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(Log, SinkCapturesLines) {
    std::vector<std::string> lines;
    LogSink old = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    Logf("checkInit {}", "True");
    // The previous sink goes back before the test ends, since the temporary one refers to the
    // local vector and would write to a dead object on the next log line.
    SetLogSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"checkInit True"}));
}
