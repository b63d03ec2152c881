/*
 * The overloads without a mode pass BUTTON_DOWN, so their name is looked up as a virtual button,
 * not as a key.
 */
#pragma once
// Queries of named virtual buttons, keys and axes.

#include <string_view>

#include "engine/core/EnumInfo.h"

// IsPressed uses all four values; IsHeld only tells buttons from keys.
LEXI_ENUM(InputHandling, int, BUTTON_DOWN = 0, BUTTON_UP = 1, KEY_DOWN = 2, KEY_UP = 3)

class ControlHandler {
public:
    static bool IsPressed(std::string_view key) { return IsPressed(key, InputHandling::BUTTON_DOWN); }
    static bool IsPressed(std::string_view key, InputHandling how);
    static bool IsHeld(std::string_view key) { return IsHeld(key, InputHandling::BUTTON_DOWN); }
    static bool IsHeld(std::string_view key, InputHandling how);
    static float GetAxis(std::string_view key);
};
