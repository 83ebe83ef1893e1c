#pragma once
// Saved records made of decimal integers joined by ':' ("2026:3:5:2"), as the saved state keeps
// dates, reward progress and star lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// The integers of `text` split at ':'. Every piece must be a whole decimal int (an optional
// '-', digits, nothing else, within the int range); otherwise, or for an empty text, none.
std::optional<std::vector<int>> ParseIntList(std::string_view text);

// The integers in plain decimal joined by ':'.
std::string JoinIntList(const std::vector<int>& values);

}  // namespace lf
