// The frame loop, routine scheduler and destruction sweep.
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace lf {
namespace {
constexpr int kMaxStepsPerFrame = 8;  // beyond this a slow frame drops simulated time
// Slack for rounding in summed times, so a step, wait or delay that falls short by a hair still
// counts as due.
constexpr double kStepEpsilon = 1e-7;
}  // namespace

Scene::Scene() {
    // Copies the types noted so far in slot order, so a slot number indexes types_ directly.
    // OfType adds lists for types noted later.
    for (CastFn cast : LookedUpTypes()) types_.push_back({cast, {}});
    objects_.reserve(1024);
    components_.reserve(4096);
    routines_.reserve(256);
    pendingObjects_.reserve(256);
    pendingComponents_.reserve(64);
    sweepObjects_.reserve(256);
    sweepComponents_.reserve(64);
    dying_.reserve(1024);
    delayed_.reserve(64);
}

Scene::~Scene() { Clear(); }

Prefs& Scene::prefs() const {
    if (!prefs_) throw std::logic_error("this scene was given no saved-data store (Scene::SetPrefs)");
    return *prefs_;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    // The list holds pointers, so the returned address stays good when objects_ grows.
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

// Order numbers start at 1 and only rise. They are the key under which the hook lists add and
// remove a component, so the number must be set before RefreshHooks runs.
void Scene::RegisterComponent(Component* c) {
    c->order_ = ++nextOrder_;
    components_.push_back(c);
    for (TypeList& t : types_)
        if (t.cast)
            if (void* typed = t.cast(c)) t.members.push_back({c, typed});
    RefreshHooks(c);
}

// Works out the lists the component belongs on now and touches only those that differ from
// `listed_`. A live component waits on starting_ alone until `started_` is set; then it leaves
// that list for the ones its hooks name. Anything that changes destroyed, enabled, active or
// started state must lead back here. kStarting shares the byte with the hook bits and must not
// overlap them.
void Scene::RefreshHooks(Component* c) {
    constexpr uint8_t kStarting = 8;
    const bool live = !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy();
    uint8_t want = 0;
    if (live) want = c->started_ ? static_cast<uint8_t>(c->hooks_ & hooks::kListedHooks) : kStarting;
    const uint8_t change = want ^ c->listed_;
    if (change == 0) return;
    c->listed_ = want;
    const std::pair<uint8_t, HookList*> lists[] = {
        {kStarting, &starting_}, {hooks::kFixedUpdate, &fixed_}, {hooks::kUpdate, &update_}, {hooks::kLateUpdate, &late_}};
    for (const auto& [bit, list] : lists) {
        if (!(change & bit)) continue;
        if (want & bit) list->Add(c, c->order_);
        else list->Remove(c->order_);
    }
}

std::vector<Scene::CastFn>& Scene::LookedUpTypes() {
    static std::vector<CastFn> types;
    return types;
}

size_t Scene::NoteLookedUpType(CastFn cast) {
    LookedUpTypes().push_back(cast);
    return LookedUpTypes().size() - 1;
}

// Const for callers, yet it may create the list in the mutable types_. Lists still hold components
// marked destroyed until the sweep, so whoever walks one has to check `destroyed_`.
const std::vector<Scene::TypedComponent>& Scene::OfType(size_t slot, CastFn cast) const {
    if (slot >= types_.size()) types_.resize(slot + 1);
    TypeList& t = types_[slot];
    if (!t.cast) {
        t.cast = cast;
        t.members.reserve(64);
        for (Component* c : components_)
            if (void* typed = cast(c)) t.members.push_back({c, typed});
    }
    return t.members;
}

// Linear search in creation order: the first match wins, inactive objects included.
GameObject* Scene::FindObject(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

// Only sets flags and queues; memory stays valid until Sweep. The parent is queued before its
// children, and a subtree already marked is skipped, so no object is queued twice.
void Scene::MarkDestroyed(GameObject* o) {
    if (o->destroyed_) return;
    o->destroyed_ = true;
    for (auto& c : o->components_) {
        c->destroyed_ = true;
        RefreshHooks(c.get());
    }
    pendingObjects_.push_back(o);
    for (Transform* child : o->transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0.0f) {
        // Holds a Ref, not a pointer, because the object may be gone before the delay runs out.
        delayed_.push_back({object->ref(), time_.time + delay});
        return;
    }
    // Components' routines stop right away so nothing runs on a dying object.
    MarkDestroyed(object);
    // Walks back over just what MarkDestroyed appended. With A already pending, destroying B with
    // child C gives A, B, C; the loop handles C, then B, and stops.
    for (size_t i = pendingObjects_.size(); i-- > 0;) {
        for (auto& c : pendingObjects_[i]->components_) StopRoutinesOf(c.get());
        if (pendingObjects_[i] == object) break;
    }
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    RefreshHooks(component);
    StopRoutinesOf(component);
    pendingComponents_.push_back(component);
}

void Scene::Clear() {
    for (auto& o : objects_) MarkDestroyed(o.get());
    for (Component* c : components_) StopRoutinesOf(c);
    Sweep();
    // Emptied after the sweep so that delays requested by an OnDestroy are dropped as well.
    delayed_.clear();
}

void Scene::StartPass() {
    starting_.Walk([this](Component* c) {
        // Set before RefreshHooks, which then moves the component from starting_ to its repeating
        // lists, and before Start, so a component is started once.
        c->started_ = true;
        RefreshHooks(c);
        c->Start();
    });
}

void Scene::FixedStep() {
    const float dt = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    // Behaviours reading deltaTime during a step see the step length; the frame's own value is put
    // back at the end because Frame still needs it.
    time_.deltaTime = dt;
    time_.fixedTime += dt;
    // Counted before routines resume: one that began waiting in an earlier step is now due, while
    // one that begins waiting during this step's FixedUpdate holds until the next.
    ++time_.fixedStepCount;
    StartPass();
    fixed_.Walk([](Component* c) { c->FixedUpdate(); });
    ResumeRoutines(WaitKind::FixedStep);
    if (physics_) physics_->StepSimulation(dt);
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
}

void Scene::Frame(float realDeltaSeconds) {
    const float real = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // Uses the time scale as it stands when the frame begins; a change made during the frame shows
    // in deltaTime from the next one.
    time_.deltaTime = real * time_.timeScale;
    ++time_.frameCount;

    // 1. Physics steps owed. The step length may change inside a step (slow motion); re-read it.
    accumulator_ += time_.deltaTime;
    int steps = 0;
    // With 0.05 s owed and a 0.02 s step, two steps run and 0.01 s carries over to the next frame.
    while (time_.fixedDeltaTime > 0 && accumulator_ + kStepEpsilon >= time_.fixedDeltaTime) {
        accumulator_ -= time_.fixedDeltaTime;
        FixedStep();
        if (++steps >= kMaxStepsPerFrame) {
            accumulator_ = 0.0;
            break;
        }
    }
    // The epsilon can let a step run slightly early and leave a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    // 2. Frame behaviours, then routines on game or real time.
    time_.time += time_.deltaTime;
    // Catches components that were created or enabled during the physics steps, so their Start
    // comes before their first Update.
    StartPass();
    update_.Walk([](Component* c) { c->Update(); });
    ResumeRoutines(WaitKind::NextFrame);

    // 3. Late behaviours, due delayed destructions.
    late_.Walk([](Component* c) { c->LateUpdate(); });
    if (!delayed_.empty()) {
        for (size_t i = 0; i < delayed_.size();) {
            if (time_.time + kStepEpsilon >= delayed_[i].at) {
                GameObject* o = delayed_[i].object.Get();
                // Erasing shifts the next entry into place `i`, so the index advances only when an
                // entry is kept.
                delayed_.erase(delayed_.begin() + static_cast<long>(i));
                if (o) Destroy(o);
            } else {
                ++i;
            }
        }
    }

    // 4. Draw, end-of-frame routines, sweep.
    if (renderHook_) renderHook_();
    ResumeRoutines(WaitKind::EndOfFrame);
    Sweep();
}

void Scene::StepFixed() {
    const float scale = time_.timeScale;
    if (scale <= 0.0f) {
        Frame(1.0f / 60.0f);
        return;
    }
    // At scale 0.5 and a 0.02 s step this asks for 0.04 s of real time, which scales back to one
    // step. Frame still clamps the length to maximumDeltaTime.
    Frame(static_cast<float>(time_.fixedDeltaTime / scale));
}

void Scene::RunFor(double gameSeconds) {
    // Taking the epsilon off the end avoids an extra frame from rounding. The time scale must be
    // above 0, since the loop ends only when game time arrives.
    const double end = time_.time + gameSeconds - kStepEpsilon;
    while (time_.time < end) StepFixed();
}

// ---- routines ----

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    // Returning here destroys the unstarted routine's frame through Routine's destructor; the
    // empty handle reports not running.
    if (owner && (owner->destroyed_ || !owner->owner_->activeInHierarchy())) return {};
    RoutineEntry e;
    e.id = ++nextRoutineId_;
    // The entry owns the frame from here on, and CompactRoutines frees it.
    e.handle = routine.Release();
    e.owner = owner;
    e.ownerRef = Ref<Component>(owner);
    routines_.push_back(e);
    Resume(routines_.size() - 1);
    CompactRoutines();
    return RoutineHandle(this, e.id);
}

// Turns a wait into an absolute clock value, counted from the moment the routine suspended. The
// frame stamp keeps even a wait of 0 seconds from resuming in the same frame.
void Scene::Arm(RoutineEntry& e) {
    e.wait = e.handle.promise().wait;
    e.waitFrame = time_.frameCount;
    e.waitFixedStep = time_.fixedStepCount;
    if (e.wait.kind == WaitKind::GameTime) e.wait.until = time_.time + e.wait.seconds;
    if (e.wait.kind == WaitKind::RealTime) e.wait.until = time_.unscaledTime + e.wait.seconds;
}

void Scene::Resume(size_t index) {
    routines_[index].running = true;
    Routine::Handle h = routines_[index].handle;
    // Clears the old wait, so a suspension that sets none reads as None and resumes at the next
    // frame-phase pass.
    h.promise().wait = WaitState{};
    // While the depth is above 0 nothing is compacted, so entries keep their indices and no
    // running frame is destroyed. A routine that stops itself is only flagged and is freed after
    // it suspends.
    ++routineDepth_;
    h.resume();
    --routineDepth_;
    RoutineEntry& e = routines_[index];  // the vector may have grown while it ran
    e.running = false;
    if (e.stopped || h.done()) {
        e.stopped = true;
        routinesDirty_ = true;
        return;
    }
    Arm(e);
}

void Scene::ResumeRoutines(WaitKind phase) {
    // Routines started during this pass land beyond `n` and are left for a later one. Each entry
    // is resumed at most once per pass, so a loop on WaitEndOfFrame runs once a frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.stopped || e.running) continue;
        if (e.owner && !e.ownerRef.Get()) {
            e.stopped = true;
            routinesDirty_ = true;
            continue;
        }
        bool due = false;
        switch (e.wait.kind) {
            case WaitKind::FixedStep:
                due = phase == WaitKind::FixedStep && time_.fixedStepCount > e.waitFixedStep;
                break;
            case WaitKind::GameTime:
                due = phase == WaitKind::NextFrame && time_.frameCount > e.waitFrame &&
                      time_.time + kStepEpsilon >= e.wait.until;
                break;
            case WaitKind::RealTime:
                due = phase == WaitKind::NextFrame && time_.frameCount > e.waitFrame &&
                      time_.unscaledTime + kStepEpsilon >= e.wait.until;
                break;
            case WaitKind::NextFrame:
                due = phase == WaitKind::NextFrame && time_.frameCount > e.waitFrame;
                break;
            case WaitKind::EndOfFrame:
                due = phase == WaitKind::EndOfFrame;
                break;
            case WaitKind::None:
                due = phase == WaitKind::NextFrame;
                break;
        }
        if (due) Resume(i);
    }
    CompactRoutines();
}

void Scene::CompactRoutines() {
    // A coroutine frame may be destroyed only while suspended, hence the depth check.
    if (!routinesDirty_ || routineDepth_ > 0) return;
    for (auto& e : routines_)
        if (e.stopped && !e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
    routinesDirty_ = false;
}

void Scene::StopRoutine(uint64_t id) {
    for (auto& e : routines_)
        if (e.id == id && !e.stopped) {
            e.stopped = true;
            routinesDirty_ = true;
        }
    CompactRoutines();
}

bool Scene::RoutineRunning(uint64_t id) const {
    // Ids are not reused, so a handle to a finished routine finds nothing once its entry is
    // compacted.
    for (auto& e : routines_)
        if (e.id == id) return !e.stopped;
    return false;
}

void Scene::StopRoutinesOf(const Component* owner) {
    bool any = false;
    for (auto& e : routines_)
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            any = true;
        }
    if (any) {
        routinesDirty_ = true;
        CompactRoutines();
    }
}

size_t Scene::runningRoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e.stopped) ++n;
    return n;
}

// ---- destruction ----

void Scene::Sweep() {
    // OnDestroy may destroy more; sweep until quiet. The scratch lists keep their capacity, so a
    // running fight destroys projectiles without allocating here.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        sweepObjects_.assign(pendingObjects_.begin(), pendingObjects_.end());
        sweepComponents_.assign(pendingComponents_.begin(), pendingComponents_.end());
        // Emptied before DestroyNow so that whatever the callbacks destroy queues up for the next
        // round.
        pendingObjects_.clear();
        pendingComponents_.clear();
        DestroyNow();
    }
}

void Scene::DestroyNow() {
    // Every dying component, by DestroyOrder (joints before bodies), then in creation order.
    // The batch is what was marked before it started: what its OnDestroy calls destroy in turn
    // waits for the next batch (it must still get its own OnDisable and OnDestroy, and must not
    // be freed under the next batch's feet).
    dying_.clear();
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->destroyed_) {
            components_[i]->sweeping_ = true;
            dying_.push_back({components_[i]->DestroyOrder(), i, components_[i]});
        }
    for (GameObject* o : sweepObjects_) o->sweeping_ = true;
    std::sort(dying_.begin(), dying_.end(), [](const Dying& a, const Dying& b) {
        // std::sort is not stable, so the index breaks ties. Entries (order 1, index 0), (0, 3),
        // (0, 2) run as indices 2, 3, 0.
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    for (const Dying& d : dying_) StopRoutinesOf(d.component);
    // Every callback in the batch runs before anything is freed, so dying components can still
    // reach each other. OnDisable goes only to those whose enable was called, OnDestroy only to
    // those that awoke.
    for (const Dying& d : dying_) {
        Component* c = d.component;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
    // The raw-pointer lists are purged first because their tests read `sweeping_` through the
    // pointer, which must still be alive.
    std::erase_if(components_, [](const Component* c) { return c->sweeping_; });
    for (TypeList& t : types_)
        std::erase_if(t.members, [](const TypedComponent& e) { return e.component->sweeping_; });
    // Components destroyed on their own are freed from their owner's list. This has to precede
    // freeing the objects, as the owner may be in the same batch.
    for (Component* c : sweepComponents_) {
        auto& list = c->owner_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Unhook every dying object from its parent (children die in the same batch), then free them.
    for (GameObject* o : sweepObjects_)
        if (o->transform().parent()) o->transform().SetParent(nullptr, false);
    // Frees the objects along with the components they still own.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->sweeping_; });
}

}  // namespace lf
