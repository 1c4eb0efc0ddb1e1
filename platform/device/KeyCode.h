// The keys of a keyboard. A key that bears an ASCII character has that character's number, letters in lower case.
#pragma once

#include <string_view>

namespace Orvid {

// clang-format off
enum class KeyCode {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = ' ',
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, KeypadEnter,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

// By its name above or as a keyboard labels it ("Left Ctrl", "7"), in any case. Throws for an unknown name.
KeyCode KeyNamed(std::string_view name);

// The key for one of SDL's key codes; None where there is none.
KeyCode KeyOfWindow(int code);

}  // namespace Orvid
