#pragma once
// Which of the scene's repeating hooks (physics step, frame, late frame) a component type declares
// for itself, read from the type when it is added: the scene walks only the components whose hook
// does something.

#include <cstdint>
#include <type_traits>

namespace lf {

class Component;

namespace hooks {

inline constexpr uint8_t kFixedUpdate = 1;
inline constexpr uint8_t kUpdate = 2;
inline constexpr uint8_t kLateUpdate = 4;

// A hook counts as declared unless the name plainly resolves to the base's do-nothing version; one
// declared where it cannot be seen from here (a private override) counts too.
#define LF_DECLARES_HOOK(Hook)                                                              \
    template <class T>                                                                      \
    constexpr bool Declares##Hook() {                                                       \
        if constexpr (requires { &T::Hook; })                                               \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>;              \
        else                                                                                \
            return true;                                                                    \
    }
LF_DECLARES_HOOK(FixedUpdate)
LF_DECLARES_HOOK(Update)
LF_DECLARES_HOOK(LateUpdate)
#undef LF_DECLARES_HOOK

template <class T>
constexpr uint8_t Of() {
    return static_cast<uint8_t>((DeclaresFixedUpdate<T>() ? kFixedUpdate : 0) | (DeclaresUpdate<T>() ? kUpdate : 0) |
                                (DeclaresLateUpdate<T>() ? kLateUpdate : 0));
}

}  // namespace hooks
}  // namespace lf
