#pragma once
// Stepping through UTF-8 text one code point at a time.

#include <cstddef>
#include <string_view>

namespace lf {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at byte `i`; advances `i` past it. Only well-formed UTF-8 decodes: an
// overlong form, a surrogate (U+D800..U+DFFF), a code point above U+10FFFF, a stray continuation
// byte or a sequence cut short reads as U+FFFD, one per maximal ill-formed part (a lead byte and
// the continuation bytes that were still possible after it), so a malformed sequence never hides
// the valid character that follows it, and every input terminates.
char32_t NextCodepoint(std::string_view s, std::size_t& i);

// The length of the longest prefix of `s` of at most `maxBytes` bytes that ends between two code
// points (it never ends inside a well-formed multi-byte character).
std::size_t Utf8PrefixLength(std::string_view s, std::size_t maxBytes);

}  // namespace lf
