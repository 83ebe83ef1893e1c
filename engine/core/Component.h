#pragma once
// Base of every behaviour attached to a scene object. The scene calls the hooks; all default to
// doing nothing. Order of calls within one kind of hook follows creation order.

#include <cstdint>
#include <functional>

#include "engine/core/Collision.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace lf {

class GameObject;
class Scene;
class Transform;

class Component : public Referable {
public:
    Component() = default;
    ~Component() override = default;

    // Lifecycle hooks.
    virtual void Awake() {}     // right after the component is added (or its object first activates)
    virtual void Start() {}     // once, before its first FixedUpdate or Update
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void FixedUpdate() {}  // each physics step, before the simulation
    virtual void Update() {}       // each frame
    virtual void LateUpdate() {}   // each frame, after every Update
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnDestroy() {}
    // Called after the object's layer changed (physics refreshes its filters).
    virtual void OnLayerChanged() {}
    // Components with a lower number are destroyed first when a batch is swept (joints before bodies).
    virtual int DestroyOrder() const { return 0; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Time& time() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines owned by this component.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();
    // Calls fn after delaySeconds of game time (a delayed call by name, in the reference engine).
    RoutineHandle Invoke(std::function<void()> fn, float delaySeconds);

    // Whether its type has any of the contact hooks (the others need not be told of contacts).
    bool hearsContacts() const { return (hooks_ & hooks::kContacts) != 0; }

    // Rises with every component a scene registers: the order hooks run in.
    uint64_t creationOrder() const { return order_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;
    uint8_t hooks_ = 0;   // hooks::k* its type declares
    uint8_t listed_ = 0;  // the scene's hook lists it is on
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable was called and OnDisable not yet
    bool destroyed_ = false;      // marked for destruction
    bool sweeping_ = false;       // in the batch being destroyed now
};

}  // namespace lf

#include "engine/core/GameObject.h"

namespace lf {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
}  // namespace lf
