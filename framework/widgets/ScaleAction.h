#pragma once
// Scales its element uniformly from one scale to another at a fixed speed (the result popup's
// stars: from 1.7 times their size down to it at 2 per second).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class ScaleAction : public engine::Component {
public:
    void onCreate() override;
    void update() override;

    // The first step, and so the first change of scale, comes with the next frame.
    void Action(float _fNowScale, float _fTargetScale, float _fScaleSpeed);

    engine::Handle<engine::RectTransform> m_rt;
    float m_fNowScale = 1.0f;
    float m_fTargetScale = 1.0f;
    // Scale units per second.
    float m_fScaleSpeed = 1.0f;
};
