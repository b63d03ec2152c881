#pragma once
// Watches a few registered keys and turns them into key-down, key-up and key-press notices (a
// press is a release within keyCaptureTime of going down). The back key (27) is the one the
// game registers.

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "framework/core/ListenerList.h"
#include "framework/core/UniqueComponent.h"
#include "framework/events/HandlerTable.h"
#include "framework/utility/Pair.h"

class KeyEventManager : public UniqueComponent<KeyEventManager> {
public:
    LEXI_NESTED_ENUM(KEY_STATE, int, DOWN = 0, UP = 1)

    static inline float keyCaptureTime = 1.0f;

    static void initalize(EventBase* eventBase);
    static const HandlerTable& handlerTable();

    void onCreate() override { setInstance(); }
    void update() override;
    void onApplicationQuit() override { ClearEventKeys(); }

    void addEventKey(int keyCode);
    void addEventKeys(std::initializer_list<int> keyCodes);
    void addEventKeys(const std::vector<int>& keyCodes);
    void ClearEventKeys();

    ListenerList<int>& OnKeyDown() { return onKeyDown; }
    ListenerList<int>& OnKeyUp() { return onKeyUp; }
    ListenerList<int>& OnKeyPress() { return onKeyPress; }

    // Registered keys in registration order, each with its state and the game time it went down.
    const std::vector<std::pair<int, Pair<KEY_STATE, float>>>& keyDic() const { return m_keyDic; }

private:
    ListenerList<int> onKeyDown, onKeyUp, onKeyPress;
    std::vector<std::pair<int, Pair<KEY_STATE, float>>> m_keyDic;
};
