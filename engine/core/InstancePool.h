#pragma once
// Instances of a template kept for re-use: a spent instance is deactivated and stays with its
// pool instead of being destroyed, and the next Take revives it. The pool holds generation-checked
// references, so members destroyed with their scene (a level's clean-up, Scene::Clear) are simply
// forgotten, from the moment they are marked for destruction (a member being swept must never
// be revived); a pool shared by several scenes only hands out members of the scene asking.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lf {

// What a component must offer to be pooled.
class Reusable {
public:
    virtual ~Reusable() = default;
    // From now on it is returned to its pool when spent, never destroyed by its own doing.
    virtual void JoinPool() = 0;
    // Deactivates it and marks it returned (a spent instance does this itself).
    virtual void Retire() = 0;
    // Returned and done with every effect of its last use (an impact still playing keeps it busy).
    virtual bool Idle() const = 0;
    // Active again, in the state it was built in.
    virtual void Revive() = 0;
};

class InstancePool {
public:
    // An idle member living in `scene`, taken out of the idle set (it must be revived at once);
    // none when every member is busy.
    Component* TakeIdle(const Scene& scene) {
        Forget();
        for (const Member& m : members_) {
            Component* c = m.ref.Get();
            if (&c->gameObject()->scene() == &scene && m.item->Idle()) return c;
        }
        return nullptr;
    }
    // Members living in `scene`, busy or idle.
    int CountIn(const Scene& scene) {
        Forget();
        int n = 0;
        for (const Member& m : members_) n += &m.ref.Get()->gameObject()->scene() == &scene ? 1 : 0;
        return n;
    }
    template <class T>
    void Add(T* instance) {
        members_.push_back({MakeRef<Component>(instance), instance});
        instance->JoinPool();
    }

private:
    struct Member {
        Ref<Component> ref;
        Reusable* item;  // the same object; used only while ref resolves
    };
    void Forget() {
        std::erase_if(members_, [](const Member& m) {
            const Component* c = m.ref.Get();
            return !c || c->gameObject()->destroyed();
        });
    }
    std::vector<Member> members_;
};

}  // namespace lf
