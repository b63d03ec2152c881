#pragma once
// Passes a toggle's value change on only while the toggle on the same object is on.

#include "engine/core/Component.h"
#include "framework/core/ListenerList.h"

class uFireOnlyActiveToggle : public engine::Component {
public:
    void OnValueChange(int idx);

    ListenerList<int> fireOnlyActive;
};
