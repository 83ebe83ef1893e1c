#pragma once
// A word of the word table with its "{0}", "{1}"... filled in, for the versus screens.

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/control/InputBindings.h"

namespace lf {

class Input;

// The word for `key` in the table's language (the key itself when the table lacks it), each
// "{i}" replaced by the i-th of `args`.
std::string FillWord(std::string_view key, const std::vector<std::string>& args);

// What a seat's device is called: "Keyboard left", "Keyboard right", "Controller 2" (its
// number as the players see it, 1-based; 0: "Controller", a pad no longer there); "" for another
// source.
std::string DeviceWord(InputSource device, int padNumber);
// A controller's number as shown: its place among the connected pads (1-based), 0 when gone.
int PadNumber(const Input& input, int padId);

template <class... Args>
std::string VersusWord(std::string_view key, const Args&... args) {
    return FillWord(key, {fmt::format("{}", args)...});
}

}  // namespace lf
