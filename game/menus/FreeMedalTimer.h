#pragma once
// The free-medal label: the time to the next free medal as "m:ss" while the timer runs, empty
// otherwise. Reads the registered timer every frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class FreeMedalTimer : public engine::Component {
public:
    void update() override;

    // "10:00", "9:59", "0:07".
    static std::string TimerText(int seconds);

    engine::Handle<engine::Text> m_textTimer;
    // Shown only while the timer runs (optional): the label's frame and icon. It must lie
    // below this component's object, which has to stay active to show it again.
    engine::Handle<engine::SceneObject> m_goShownWhileRunning;
};
