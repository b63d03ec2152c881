#pragma once
// Class-wide key and foreground queries.

#include "engine/input/KeyCode.h"

class InputManager {
public:
    // The game runs as if always in front, as on the phone, paused or not.
    static bool isForegroundWindow() { return true; }
    // Whether the key went down this frame; `onlyInForeground` is ignored.
    static bool isKeyDown(engine::KeyCode key, bool onlyInForeground);
    static bool isKeyDownImmediate(engine::KeyCode key, bool onlyInForeground);
    // Desktop virtual-key codes mean nothing here.
    static bool isKeyDown(int vkcode, bool onlyInForeground) { return false; }
    static bool isKeyDownImmediate(int vkcode, bool onlyInForeground) { return false; }
};
