#pragma once
// A template of scene objects: a read-only definition whose fields are consulted before anything
// is spawned (an arena's id and group, a weapon's id and statistics), and a builder that makes a
// fresh instance in a scene at the world origin. content/ fills both; the director only clones.

#include <functional>

namespace lf {

class Scene;

template <class T>
struct Template {
    // The definition: a component on an inactive object that lives as long as the run.
    T* definition = nullptr;
    // Makes a new, active instance at the origin with no rotation; returns its component.
    std::function<T*(Scene&)> build;

    explicit operator bool() const { return definition && build; }
    T* Instantiate(Scene& scene) const { return build ? build(scene) : nullptr; }
};

}  // namespace lf
