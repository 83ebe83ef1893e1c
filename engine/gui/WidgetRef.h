#pragma once
// A checked reference to a widget: Get() returns nullptr once the widget is gone (marked by
// Destroy() or deleted), so tweens, captured touches and game code never follow a dangling pointer
// across frames.

#include <memory>

namespace lf {

class Widget;

// The shared cell a widget clears when it is deleted.
struct WidgetHandle {
    Widget* widget = nullptr;
};

// True while the widget behind the handle exists and is not marked for destruction.
bool WidgetHandleAlive(const WidgetHandle& h);

template <class T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(T* w) : handle_(w ? w->handle() : nullptr) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return handle_ && WidgetHandleAlive(*handle_) ? static_cast<T*>(handle_->widget) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { handle_.reset(); }

private:
    std::shared_ptr<WidgetHandle> handle_;
};

}  // namespace lf
