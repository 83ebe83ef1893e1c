// Key and controller button names.
#include "engine/input/InputNames.h"

#include <array>
#include <cstddef>

namespace lf {
namespace {

// Two tables list the names in enum order, so turning a code into text is an index and turning
// text back into a code is a linear search of the same table. The entries must stay in step with
// the enumerators in InputCodes.h, because an insertion or swap on one side alone gives codes the
// wrong names. A table that is too short still compiles and leaves its last names empty.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Space", "Enter", "Escape", "Backspace", "Tab",
    "LShift", "RShift", "LCtrl", "RCtrl", "LAlt", "RAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9",
    "NumpadPeriod", "NumpadPlus", "NumpadMinus", "NumpadMultiply", "NumpadDivide",
    "Comma", "Period", "Slash", "Semicolon", "Apostrophe", "LeftBracket", "RightBracket", "Backslash", "Minus",
    "Equals", "Grave",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
};

constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kPadNames = {
    "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "LS", "RS", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "LT", "RT",
};

// The match is exact and case-sensitive, and the index found becomes the enumerator: "RB" sits at
// index 7 of kPadNames, which is PadButton::RightShoulder.
template <class E, size_t N>
E FromName(const std::array<std::string_view, N>& names, std::string_view name, E none) {
    // Empty text must not reach the search, where it could match a blank entry such as index 0 of
    // the key table.
    if (name.empty()) return none;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return none;
}

}  // namespace

std::string_view KeyName(Key k) {
    const auto i = static_cast<size_t>(k);
    // Key::Count equals the table size, so it fails this test too and yields an empty name.
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view();
}

Key KeyFromName(std::string_view name) { return FromName(kKeyNames, name, Key::Unknown); }

std::string_view PadButtonName(PadButton b) {
    const auto i = static_cast<size_t>(b);
    return i < kPadNames.size() ? kPadNames[i] : std::string_view();
}

PadButton PadButtonFromName(std::string_view name) { return FromName(kPadNames, name, PadButton::Count); }

}  // namespace lf
