#pragma once
// A scene: owns its objects, runs the frame loop and the timed routines. One frame:
//  1. the physics steps owed by the accumulator, each: FixedUpdate of every behaviour, routines
//     waiting for the physics step, then ScenePhysics::StepSimulation (simulation + contacts);
//  2. Update of every behaviour, then routines waiting on game or real time;
//  3. LateUpdate; due delayed destructions;
//  4. the render hook, routines waiting for the end of frame, then the destruction sweep.
// Headless runs and tests call Frame(dt) or StepFixed(); the same inputs give the same results.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace lf {

class Prefs;

// What the physics layer offers the frame loop.
struct ScenePhysics {
    virtual ~ScenePhysics() = default;
    // One fixed step of dt seconds: simulate, write poses back, deliver contact callbacks.
    virtual void StepSimulation(float dt) = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks an object (and its children) for destruction at the end of the frame, or after
    // `delay` seconds of game time.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // Destroys every object at once (OnDestroy called, joints first). The physics must still exist.
    void Clear();

    Time& time() { return time_; }
    const Time& time() const { return time_; }

    void SetPhysics(ScenePhysics* physics) { physics_ = physics; }
    ScenePhysics* physics() const { return physics_; }
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Whether anything draws this scene's frames (a window, an off-screen picture): work that only
    // feeds the picture can wait while nothing does.
    bool drawn() const { return static_cast<bool>(renderHook_); }

    // The saved data this scene's game reads and writes: a store the program (or a test) opened
    // and gave the scene, which must outlive it. Two scenes may run side by side on two stores.
    void SetPrefs(Prefs& store) { prefs_ = &store; }
    // The store given; throws std::logic_error when the scene was given none.
    Prefs& prefs() const;

    // Runs one frame of `realDeltaSeconds` real time (clamped to time().maximumDeltaTime).
    void Frame(float realDeltaSeconds);
    // Runs one frame whose real length makes exactly one physics step at the current time scale
    // (or one frame of a 60th of a second while the time scale is 0).
    void StepFixed();
    // Runs frames of StepFixed until `gameSeconds` of game time have passed.
    void RunFor(double gameSeconds);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&out](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    // Calls `fn(T*)` for every component FindObjectsOfType<T> would list, in the same order,
    // without building the list (for walks made every frame). `fn` must not add or destroy
    // components. The scene keeps a list per type asked for, so a walk visits only components
    // of that type.
    template <class T, class F>
    void ForEachObjectOfType(F&& fn, bool includeInactive = false) const {
        for (const TypedComponent& e : OfType(LookedUp<T>::Slot(), &CastTo<T>)) {
            if (e.component->destroyed_) continue;
            if (!includeInactive && !e.component->gameObject()->activeInHierarchy()) continue;
            fn(static_cast<T*>(e.typed));
        }
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypedComponent& e : OfType(LookedUp<T>::Slot(), &CastTo<T>)) {
            if (e.component->destroyed_) continue;
            if (!includeInactive && !e.component->gameObject()->activeInHierarchy()) continue;
            return static_cast<T*>(e.typed);
        }
        return nullptr;
    }
    GameObject* FindObject(const std::string& name) const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Routines (normally reached through Component::StartCoroutine).
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(uint64_t id);
    bool RoutineRunning(uint64_t id) const;
    void StopRoutinesOf(const Component* owner);
    size_t runningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    // A component and the same object seen as the type of its list.
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    using CastFn = void* (*)(Component*);
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    // One small number per type any lookup is written for, shared by all scenes. Every such type
    // is noted before main (`eager`), so a scene keeps its list from the start and no lookup
    // (the first one in a fight included) has to make one.
    static size_t NoteLookedUpType(CastFn cast);
    static std::vector<CastFn>& LookedUpTypes();
    template <class T>
    struct LookedUp {
        static size_t Slot() {
            static const size_t slot = NoteLookedUpType(&CastTo<T>);
            (void)eager;
            return slot;
        }
        static inline const size_t eager = Slot();
    };
    // Every registered component of one looked-up type (subclasses included), in creation order,
    // kept up to date as components come and go (made at the first lookup for a type noted after
    // the scene was made).
    struct TypeList {
        CastFn cast = nullptr;
        std::vector<TypedComponent> members;
    };
    const std::vector<TypedComponent>& OfType(size_t slot, CastFn cast) const;
    struct RoutineEntry {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;  // checked against ownerRef before use
        Ref<Component> ownerRef;
        WaitState wait;
        long waitFrame = 0;
        long waitFixedStep = 0;
        bool stopped = false;
        bool running = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    void RegisterComponent(Component* c);
    // Puts `c` on the hook lists it belongs on now (and takes it off the others).
    void RefreshHooks(Component* c);
    void FixedStep();
    void StartPass();
    void ResumeRoutines(WaitKind kind);
    void Resume(size_t index);
    void Arm(RoutineEntry& e);
    void CompactRoutines();
    void MarkDestroyed(GameObject* o);
    void Sweep();
    void DestroyNow();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; the order hooks run in
    // Live (enabled, active, not destroyed) components waiting for Start, and the started ones
    // whose type declares each repeating hook.
    HookList starting_{4096}, fixed_{1024}, update_{1024}, late_{512};
    uint64_t nextOrder_ = 0;
    // By type slot; a deque so that a list stays where it is while a new type's list is added
    // (a walk over one type may look up another).
    mutable std::deque<TypeList> types_;
    std::vector<RoutineEntry> routines_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    struct Dying {
        int order;
        size_t index;
        Component* component;
    };
    std::vector<GameObject*> sweepObjects_;
    std::vector<Component*> sweepComponents_;
    std::vector<Dying> dying_;
    Time time_;
    double accumulator_ = 0.0;
    ScenePhysics* physics_ = nullptr;
    Prefs* prefs_ = nullptr;
    std::function<void()> renderHook_;
    uint64_t nextRoutineId_ = 0;
    int routineDepth_ = 0;
    bool routinesDirty_ = false;
};

}  // namespace lf
