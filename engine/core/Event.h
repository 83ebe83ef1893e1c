#pragma once
// Multicast callback lists: listeners are called in subscription order. A listener may add or
// remove listeners while the list is being invoked; removals take effect at once, additions from
// the next invocation. Invoking an empty list does nothing.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lf {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Fn fn) {
        const Id id = ++lastId_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    void AddListener(Fn fn) { Add(std::move(fn)); }
    // Room for `n` listeners, so that subscribing that many later does not grow the list.
    void Reserve(size_t n) { entries_.reserve(n); }
    void Remove(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.fn = nullptr;
        if (depth_ == 0) entries_.clear();
    }
    bool Empty() const {
        for (auto& e : entries_)
            if (e.fn) return false;
        return true;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (e.fn) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].fn) {
                Fn fn = entries_[i].fn;  // a listener may remove itself while running
                fn(args...);
            }
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Id id;
        Fn fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int depth_ = 0;
};

// A parameterless callback list (the screens' and the ad service's "what happens next").
using CallbackList = Event<>;

}  // namespace lf
