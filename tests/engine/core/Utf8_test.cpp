// UTF-8 decoding: well-formed text decodes, every malformed sequence reads as U+FFFD without
// swallowing the character after it, and a cut never splits a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/platform/NativeMessage.h"

namespace lf {
namespace {

// Decodes byte strings to code points and compares them with tables, then checks how log text is
// cut and escaped. NextCodepoint moves the index itself, so this loop has no increment and ends
// only because each call consumes at least one byte, malformed input included.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodepoint(s, i));
    return out;
}

TEST(Utf8, DecodesWellFormedAndReplacesEachMalformedPart) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> cps;
    };
    // A valid but unfinished prefix gives one replacement: E5 85 before 'a' is one R. A byte that
    // cannot follow its lead is replaced separately, so E0 80 8A gives three. Literals are split
    // before letters such as 'b' because a hex escape would take them in as further digits.
    const Case cases[] = {
        {"ascii and the edges of each length", "a\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {'a', 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
        {"overlong line feed", "\xC0\x8A" "b", {R, R, 'b'}},
        {"overlong two-byte lead C1", "\xC1\xBF", {R, R}},
        {"overlong three bytes", "\xE0\x80\x8A", {R, R, R}},
        {"overlong four bytes", "\xF0\x80\x80\x8A", {R, R, R, R}},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", {R, R, R, R, R, R}},
        {"last before the surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"leads F5 to FF", "\xF5\x80\xFF", {R, R, R}},
        {"stray continuation", "\x80" "a", {R, 'a'}},
        {"cut short keeps the next character", "\xE5\x85" "a", {R, 'a'}},
        {"cut short at the end", "a\xE5\x85\xB3\xE5", {'a', 0x5173, R}},
        {"lead followed by a new lead", "\xC3\xE5\x85\xB3", {R, 0x5173}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.cps) << c.what;
}

TEST(Utf8, LogLinesAreCutBetweenCharactersAndEscapeWhatIsNotText) {
    // 255 bytes of 'a' then a three-byte character crossing byte 256.
    const std::string crossing = std::string(255, 'a') + "\xE5\x85\xB3" + "tail";
    EXPECT_EQ(Utf8PrefixLength(crossing, 256), 255u);
    EXPECT_EQ(platform::LoggableText(crossing), std::string(255, 'a') + "... (262 bytes)");
    const std::string fitting = std::string(253, 'a') + "\xE5\x85\xB3" + "tail";
    // 253 + 3 = 256, so the character just fits and is kept; the count is that of the whole input.
    EXPECT_EQ(platform::LoggableText(fitting), std::string(253, 'a') + "\xE5\x85\xB3... (260 bytes)");
    EXPECT_EQ(platform::LoggableText("\xE5\x85\xB3"), "\xE5\x85\xB3");
    // A real U+FFFD in the input stays as text, so it must be told apart from a failed decode,
    // whose bytes are escaped one by one.
    EXPECT_EQ(platform::LoggableText("a\nb\xC0\x8A" "c\xEF\xBF\xBD"), "a\\x0ab\\xc0\\x8ac\xEF\xBF\xBD");
    EXPECT_EQ(Utf8PrefixLength("abc", 256), 3u);
}

}  // namespace
}  // namespace lf
