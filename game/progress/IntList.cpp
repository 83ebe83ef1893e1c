// Parsing with std::from_chars: no locale, no exceptions, overflow and junk are reported.
#include "game/progress/IntList.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace lf {

// Turns colon-joined records into integers and back. The parser cuts one piece at a time and
// rejects the whole text at the first bad one: "3:5" gives {3, 5}, while "3:" fails on its empty
// last piece.
std::optional<std::vector<int>> ParseIntList(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(':', start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int v = 0;
        const auto [ptr, ec] = std::from_chars(first, last, v);
        // from_chars stops quietly at the first foreign character, so "12x" is caught only by ptr
        // != last.
        if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
        values.push_back(v);
        if (end == text.size()) return values;
        start = end + 1;
    }
}

std::string JoinIntList(const std::vector<int>& values) { return fmt::format("{}", fmt::join(values, ":")); }

}  // namespace lf
