/*
 * Polls the shared input for each registered key in update and notifies listeners only on a change
 * of the stored state. Listeners run in the middle of the loop and may alter m_keyDic, so entries
 * are reached by index and no reference is held across a call.
 */
#include "framework/input/KeyEventManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/events/EventEnums.h"

void KeyEventManager::initalize(EventBase*) { checkInstance(); }

const HandlerTable& KeyEventManager::handlerTable() {
    static const HandlerTable table{
        "KeyEventManager",
        {handlerMethod<&KeyEventManager::initalize>(
            "initalize", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_INITALIZE, 0)})},
    };
    return table;
}

void KeyEventManager::addEventKey(int keyCode) {
    // A repeated registration keeps the existing entry, including its current state and time.
    bool known = std::any_of(m_keyDic.begin(), m_keyDic.end(), [&](const auto& e) { return e.first == keyCode; });
    if (!known) m_keyDic.emplace_back(keyCode, Pair<KEY_STATE, float>(KEY_STATE::UP, 0.0f));
}

void KeyEventManager::addEventKeys(std::initializer_list<int> keyCodes) {
    for (int k : keyCodes) addEventKey(k);
}

void KeyEventManager::addEventKeys(const std::vector<int>& keyCodes) {
    for (int k : keyCodes) addEventKey(k);
}

void KeyEventManager::ClearEventKeys() {
    m_keyDic.clear();
    onKeyDown.clear();
    onKeyUp.clear();
    onKeyPress.clear();
}

void KeyEventManager::update() {
    auto& input = engine::Input::shared();
    // By index: a listener may register or clear keys.
    for (std::size_t i = 0; i < m_keyDic.size(); ++i) {
        const int code = m_keyDic[i].first;
        const auto key = static_cast<engine::KeyCode>(code);
        if (input.getKeyDown(key) && m_keyDic[i].second.one == KEY_STATE::UP) {
            // State and time are stored before the notice, because a listener may clear the keys
            // and the entry would then be gone.
            m_keyDic[i].second.one = KEY_STATE::DOWN;
            m_keyDic[i].second.two = static_cast<float>(engine::Time::time());
            onKeyDown(code);
        } else if (input.getKeyUp(key) && m_keyDic[i].second.one == KEY_STATE::DOWN) {
            // Copied first, since onKeyUp may remove the entry. With a capture time of 1, down at
            // 10.0 and up at 10.8 is also a press; up at 11.5 is not.
            const float pressedAt = m_keyDic[i].second.two;
            onKeyUp(code);
            if (static_cast<float>(engine::Time::time()) - pressedAt <= keyCaptureTime) onKeyPress(code);
            // The listeners may have cleared or replaced the entry, so its place and code are
            // checked again.
            if (i < m_keyDic.size() && m_keyDic[i].first == code) m_keyDic[i].second.one = KEY_STATE::UP;
        }
    }
}
