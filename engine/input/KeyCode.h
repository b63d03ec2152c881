#pragma once
// Key codes. Printable keys use their ASCII code; Escape (27) doubles as the phone's back key.

#include <optional>
#include <string_view>

namespace engine {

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
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    LeftShift = 304,
    RightShift = 303,
    LeftControl = 306,
    RightControl = 305,
};

// "left", "right", "up", "down", "space", "escape", "return", "enter", "backspace", "tab",
// "delete", "a".."z", "0".."9", "left shift", "right shift", "left ctrl", "right ctrl".
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace engine
