#pragma once
// Calls a listener after every write of one key of a store (Prefs::writes), until Stop() or the
// watch's end. The store must outlive the watch, or Stop() must be called while it lives.
// A watch does not move: the store holds its address.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/Prefs.h"

namespace lf {

class KeyWatch {
public:
    KeyWatch() = default;
    ~KeyWatch() { Stop(); }
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

    // Watches `key` of `store` (a watch already running stops first).
    void Watch(Prefs& store, std::string_view key, std::function<void()> listener) {
        Stop();
        store_ = &store;
        key_ = key;
        listener_ = std::move(listener);
        id_ = store.writes().Add([this](std::string_view written) {
            if (written == key_) listener_();
        });
    }
    void Stop() {
        if (store_) store_->writes().Remove(id_);
        store_ = nullptr;
    }

private:
    Prefs* store_ = nullptr;
    std::string key_;
    std::function<void()> listener_;
    Event<std::string_view>::Id id_ = 0;
};

}  // namespace lf
