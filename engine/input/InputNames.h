#pragma once
// Names of keys and controller buttons: short, stable and the same in every language, so they
// serve both as the text shown for a binding and as the word a saved binding is written with.

#include <string_view>

#include "engine/input/InputCodes.h"

namespace lf {

// "A", "1", "Left", "Space", "Numpad1", "Comma", ... (letters, digits and words only, so a list of
// names can be written with punctuation between them); "" for Key::Unknown or a value out of range.
std::string_view KeyName(Key k);
// The key a name written by KeyName stands for; Key::Unknown for any other text.
Key KeyFromName(std::string_view name);

// "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "LS", "RS", "DPadUp", "DPadDown", "DPadLeft",
// "DPadRight", "LT", "RT"; "" for a value out of range.
std::string_view PadButtonName(PadButton b);
// The button a name written by PadButtonName stands for; PadButton::Count for any other text.
PadButton PadButtonFromName(std::string_view name);

}  // namespace lf
