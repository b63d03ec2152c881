#pragma once
// The label that shows the remaining ad cool-down ("0:45") and, when given, a gauge filled by
// the part of the minute left. Reads only the registered AdCoolTimeManager.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AdCoolTime : public engine::Component {
public:
    void update() override;

    // "m:ss" of whole seconds.
    static std::string FormatSeconds(int seconds);

    engine::Handle<engine::Text> m_textTimer;
    engine::Handle<engine::Image> m_coolTimeFilter;  // may be absent
};
