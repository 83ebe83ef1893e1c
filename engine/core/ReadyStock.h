#pragma once
// Instances of a template made ahead of need, while a level or a round is being set up, so that
// spawning one in the middle of a fight builds nothing. A waiting instance is inactive at the
// world origin with no parent and has never been played; Take hands it out active, just as
// Template::Instantiate would have made it, or makes a fresh one when none waits.
//
// Waiting instances are ordinary (inactive) scene objects: whatever clears the scene takes them
// too, and a stock whose instances are gone simply makes new ones.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace lf {

template <class T>
class ReadyStock {
public:
    // Makes instances until `count` wait (none if `tpl` is empty).
    void Fill(Scene& scene, const Template<T>& tpl, size_t count) {
        Prune();
        if (waiting_.capacity() < count) waiting_.reserve(count);
        while (waiting_.size() < count) {
            T* made = tpl.Instantiate(scene);
            if (!made) return;
            ObjectOf(made)->SetActive(false);
            waiting_.push_back(MakeRef(made));
        }
    }

    // A waiting instance, activated; a new one from `tpl` when none waits.
    T* Take(Scene& scene, const Template<T>& tpl) {
        while (!waiting_.empty()) {
            T* ready = waiting_.back().Get();
            waiting_.pop_back();
            if (!ready || ObjectOf(ready)->destroyed()) continue;
            ObjectOf(ready)->SetActive(true);
            return ready;
        }
        return tpl.Instantiate(scene);
    }

private:
    static GameObject* ObjectOf(T* t) {
        if constexpr (std::is_same_v<T, GameObject>) return t;
        else return t->gameObject();
    }
    void Prune() {
        std::erase_if(waiting_, [](const Ref<T>& r) { return !r.Get() || ObjectOf(r.Get())->destroyed(); });
    }

    std::vector<Ref<T>> waiting_;
};

}  // namespace lf
