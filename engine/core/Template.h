#pragma once
// A template of scene objects: a read-only definition whose fields are consulted before anything
// is spawned (an id, a group, statistics), and a builder that makes a fresh instance in a scene
// at the world origin. Whoever builds the scene fills both; spawning only clones.
// A template whose instances are made often (projectiles) can carry a pool, shared by every copy
// of the template: Take then re-uses spent instances instead of building new ones.

#include <functional>
#include <memory>

#include "engine/core/InstancePool.h"

namespace lf {

class Scene;

template <class T>
struct Template {
    // The definition: a component on an inactive object that lives as long as the run.
    T* definition = nullptr;
    // Makes a new, active instance at the origin with no rotation; returns its component.
    std::function<T*(Scene&)> build;
    // Spent instances kept for re-use; none when instances are not recycled. T is Reusable.
    std::shared_ptr<InstancePool> pool;

    explicit operator bool() const { return definition && build; }
    T* Instantiate(Scene& scene) const { return build ? build(scene) : nullptr; }

    // An active instance as built: an idle pooled one revived, else a new one (joining the pool
    // when there is one). Without a pool the same as Instantiate.
    T* Take(Scene& scene) const {
        if (!pool) return Instantiate(scene);
        if (Component* idle = pool->TakeIdle(scene)) {
            T* t = static_cast<T*>(idle);
            t->Revive();
            return t;
        }
        T* t = Instantiate(scene);
        if (t) pool->Add(t);
        return t;
    }
    // Builds idle pool members until `count` of them live in `scene` (nothing without a pool).
    void Fill(Scene& scene, int count) const {
        if (!pool) return;
        for (int n = pool->CountIn(scene); n < count; ++n) {
            T* t = Instantiate(scene);
            if (!t) return;
            pool->Add(t);
            t->Retire();
        }
    }
};

}  // namespace lf
