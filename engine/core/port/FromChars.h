#pragma once
// std::from_chars for integers and floating point. Standard libraries without the floating-point
// overloads (libc++ 13, the browser build's) get them from strtod/strtof with the same rules:
// no leading space or '+', no hexadecimal prefix, ERANGE as result_out_of_range.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace lf::port {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        return std::from_chars(first, last, value);
#else
        const char* p = first;
        if (p != last && *p == '-') ++p;
        const bool refused = first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r') ||
                             (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'));
        if (refused) return {first, std::errc::invalid_argument};
        const std::string text(first, last);
        char* end = nullptr;
        errno = 0;
        T parsed;
        if constexpr (std::is_same_v<T, float>)
            parsed = std::strtof(text.c_str(), &end);
        else
            parsed = std::strtod(text.c_str(), &end);
        const char* stop = first + (end - text.c_str());
        if (stop == first) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = parsed;
        return {stop, std::errc()};
#endif
    }
}

}  // namespace lf::port
