// Component state switches and routine helpers.
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace lf {

// Switches a component on and off and hands its routine calls to the owning scene. The enabled
// flag can change at any time, but OnEnable and OnDisable run only while the owner is active, with
// enabledCalled_ keeping the two paired.
void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    scene().RefreshHooks(this);
    // On an inactive object only the flag changes; GameObject::PropagateActive calls OnEnable once
    // the object activates.
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Time& Component::time() const { return owner_->scene().time(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return scene().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
    handle.Stop();
    handle = RoutineHandle();
}

void Component::StopAllCoroutines() { scene().StopRoutinesOf(this); }

namespace {
Routine DelayedCall(std::function<void()> fn, float delay) {
    co_await WaitSeconds(delay);
    fn();
}
}  // namespace

// The delay runs as a coroutine of this component, so StopAllCoroutines cancels a pending call
// too.
RoutineHandle Component::Invoke(std::function<void()> fn, float delaySeconds) {
    return StartCoroutine(DelayedCall(std::move(fn), delaySeconds));
}

bool RoutineHandle::Running() const { return scene_ && scene_->RoutineRunning(id_); }

void RoutineHandle::Stop() {
    if (scene_) scene_->StopRoutine(id_);
}

}  // namespace lf
