/*
 * Forwards name queries to the shared engine input, with the InputHandling value choosing between
 * button and key calls; an empty name yields false or 0 without asking it.
 */
#include "framework/input/ControlHandler.h"

#include "engine/input/Input.h"

bool ControlHandler::IsPressed(std::string_view key, InputHandling how) {
    if (key.empty()) return false;
    auto& input = engine::Input::shared();
    switch (how) {
        case InputHandling::BUTTON_DOWN: return input.getButtonDown(key);
        case InputHandling::BUTTON_UP: return input.getButtonUp(key);
        case InputHandling::KEY_DOWN: return input.getKeyDown(key);
        case InputHandling::KEY_UP: return input.getKeyUp(key);
    }
    return false;
}

bool ControlHandler::IsHeld(std::string_view key, InputHandling how) {
    if (key.empty()) return false;
    auto& input = engine::Input::shared();
    // Both button values mean the same here, since holding has no down or up edge; anything else
    // is read as a key.
    if (how == InputHandling::BUTTON_DOWN || how == InputHandling::BUTTON_UP) return input.getButton(key);
    return input.getKey(key);
}

float ControlHandler::GetAxis(std::string_view key) {
    if (key.empty()) return 0.0f;
    return engine::Input::shared().getAxisRaw(key);
}
