/*
 * Both key-code queries make the same getKeyDown call, so their answers don't differ in timing.
 */
#include "framework/input/InputManager.h"

#include "engine/input/Input.h"

bool InputManager::isKeyDown(engine::KeyCode key, bool) { return engine::Input::shared().getKeyDown(key); }
bool InputManager::isKeyDownImmediate(engine::KeyCode key, bool) { return engine::Input::shared().getKeyDown(key); }
