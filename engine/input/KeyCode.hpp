// Key codes: the numbers follow the classic SDL 1.2 key symbols (Escape 27, "A" 97,
// LeftShift 304), so scene files and recorded input stay readable and stable.
// Names and numbers come from one table (KeyCode.cpp), so both directions always agree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Up = 273, Down = 274, Right = 275, Left = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
};

// "A", "Alpha3", "Keypad8", "LeftShift", "F5", "None" (exact spelling); nullopt for a name that is not a key.
std::optional<KeyCode> keyCodeFromName(std::string_view name);
// The key with that number (27 -> Escape); nullopt for a number that is no key of the table.
std::optional<KeyCode> keyCodeFromNumber(int number);
// The name of a key; a number outside the table is written as its decimal digits.
std::string keyCodeName(KeyCode key);

}  // namespace eng
