#pragma once
// std::bit_cast where the standard library has it, the compiler's builtin (which it is built on)
// where it does not (libc++ 13, the browser build's).
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

namespace lf::port {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace lf::port
