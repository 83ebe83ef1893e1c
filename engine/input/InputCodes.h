#pragma once
// The keys, mouse buttons and game controller controls the game reads, and the kinds of device.

#include <cstdint>

namespace lf {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadPeriod, NumpadPlus, NumpadMinus, NumpadMultiply, NumpadDivide,
    Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash, Minus, Equals, Grave,
    Insert, Delete, Home, End, PageUp, PageDown,
    Count
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

// Controller buttons in the common layout (A bottom, B right, X left, Y top). The triggers also read
// as buttons, pressed beyond half travel.
enum class PadButton : uint8_t {
    A, B, X, Y,
    Back, Start,
    LeftShoulder, RightShoulder,
    LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftTrigger, RightTrigger,
    Count
};

// Sticks -1..1 with +y up; triggers 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The kind of device that last did something on purpose. The mouse is apart from touch: a mouse
// click does not bring back the controls drawn for fingers.
enum class InputDevice : uint8_t { Touch, Keyboard, Controller, Mouse };

}  // namespace lf
