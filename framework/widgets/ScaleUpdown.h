#pragma once
// A pulsing element: scales up to one end and down to the other, over and over, with an
// optional pause at the small end. Works on its own while its object is active.

#include "engine/core/Component.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class ScaleUpdown : public engine::Component {
public:
    LEXI_NESTED_ENUM(eScaleUpDown, int, up = 0, down = 1, wait = 2);

    void onCreate() override;
    void update() override;

    engine::Handle<engine::RectTransform> m_rt;
    float m_fNowScale = 1.0f;
    float m_fTargetScale_Up = 1.1f;
    float m_fTargetScale_Down = 1.0f;
    // Scale units per second, both ways.
    float m_fScaleSpeed = 1.0f;
    eScaleUpDown m_scaleState = eScaleUpDown::up;
    float m_fTime = 0.0f;
    // Seconds at the small end; 0: no pause.
    float m_fWaitDelay = 0.0f;
};
