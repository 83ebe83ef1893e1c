#pragma once
// Which of the scene's repeating hooks (physics step, frame, late frame) and of the contact hooks a
// component type declares for itself, read from the type when it is added: the scene walks only
// the components whose hook does something, and contacts are told only to those that listen.

#include <cstdint>
#include <type_traits>

namespace lf {

class Component;
struct Collision;

namespace hooks {

inline constexpr uint8_t kFixedUpdate = 1;
inline constexpr uint8_t kUpdate = 2;
inline constexpr uint8_t kLateUpdate = 4;
inline constexpr uint8_t kListedHooks = kFixedUpdate | kUpdate | kLateUpdate;  // those the scene lists
inline constexpr uint8_t kContacts = 16;  // any of OnCollisionEnter, OnCollisionStay, OnCollisionExit

// A hook counts as declared unless the name plainly resolves to the base's do-nothing version; one
// declared where it cannot be seen from here (a private override) counts too.
#define LF_DECLARES_HOOK(Hook, ...)                                                         \
    template <class T>                                                                      \
    constexpr bool Declares##Hook() {                                                       \
        if constexpr (requires { &T::Hook; })                                               \
            return !std::is_same_v<decltype(&T::Hook), void (Component::*)(__VA_ARGS__)>;   \
        else                                                                                \
            return true;                                                                    \
    }
LF_DECLARES_HOOK(FixedUpdate)
LF_DECLARES_HOOK(Update)
LF_DECLARES_HOOK(LateUpdate)
LF_DECLARES_HOOK(OnCollisionEnter, const Collision&)
LF_DECLARES_HOOK(OnCollisionStay, const Collision&)
LF_DECLARES_HOOK(OnCollisionExit, const Collision&)
#undef LF_DECLARES_HOOK

template <class T>
constexpr uint8_t Of() {
    const bool contacts = DeclaresOnCollisionEnter<T>() || DeclaresOnCollisionStay<T>() || DeclaresOnCollisionExit<T>();
    return static_cast<uint8_t>((DeclaresFixedUpdate<T>() ? kFixedUpdate : 0) | (DeclaresUpdate<T>() ? kUpdate : 0) |
                                (DeclaresLateUpdate<T>() ? kLateUpdate : 0) | (contacts ? kContacts : 0));
}

}  // namespace hooks
}  // namespace lf
