#pragma once
// The components one scene hook calls (start, physics step, frame, late frame), in creation order,
// kept up to date as components start, switch on and off and die, so that a walk touches only
// what it calls. A walk may change its own list: a component that joins behind the walk's place
// is called in the same walk, one that joins before it waits for the next walk, and one that
// leaves is not called, exactly as if the walk had checked every component when it reached it.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

class Component;

class HookList {
public:
    explicit HookList(size_t capacity) { items_.reserve(capacity); }

    // `order` is the component's creation order (unique, rising); its list membership is kept by
    // the caller, so Add and Remove are only called for a change.
    void Add(Component* c, uint64_t order) {
        const auto at = std::lower_bound(items_.begin(), items_.end(), order,
                                         [](const Item& i, uint64_t o) { return i.order < o; });
        const auto index = static_cast<size_t>(at - items_.begin());
        items_.insert(at, {order, c});
        if (walking_ && index < next_) ++next_;
    }
    void Remove(uint64_t order) {
        const auto at = std::lower_bound(items_.begin(), items_.end(), order,
                                         [](const Item& i, uint64_t o) { return i.order < o; });
        assert(at != items_.end() && at->order == order);
        const auto index = static_cast<size_t>(at - items_.begin());
        items_.erase(at);
        if (walking_ && index < next_) --next_;
    }

    // Calls fn(Component*) for every member in order. Not re-entrant.
    template <class F>
    void Walk(F&& fn) {
        assert(!walking_);
        walking_ = true;
        next_ = 0;
        while (next_ < items_.size()) fn(items_[next_++].component);
        walking_ = false;
    }

    size_t size() const { return items_.size(); }

private:
    struct Item {
        uint64_t order;
        Component* component;
    };
    std::vector<Item> items_;
    size_t next_ = 0;  // index of the next member the running walk calls
    bool walking_ = false;
};

}  // namespace lf
