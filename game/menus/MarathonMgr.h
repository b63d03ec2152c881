#pragma once
// The marathon bar: the metres the current course has credited, as a runner figure between
// a start mark and an end mark and a caption in kilometres. Drawn once, when it starts.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MarathonMgr : public engine::Component {
public:
    static constexpr float kMarathonMeters = 42195.0f;
    static constexpr float kCaptionDivisor = 1000.0f;

    void start() override { Apply(); }
    void Apply();

    // The caption for a credited distance (already limited to the marathon).
    static std::string DistanceCaption(float meters);

    engine::Handle<engine::RectTransform> m_rtStart;
    engine::Handle<engine::RectTransform> m_rtEnd;
    engine::Handle<engine::SceneObject> m_swordMan;
    engine::Handle<engine::Text> m_textDistance;
};
