#pragma once
// Running sums of a curve's samples on 0..1, looked up by position; the sums are of the
// samples themselves, not multiplied by the step, and nothing is interpolated between them.

#include <map>
#include <optional>

#include "engine/core/AnimationCurve.h"

class CurveIntegralData {
public:
    // No curve: every lookup answers 0. devideLevel <= 0 samples every 0.1.
    CurveIntegralData(const engine::AnimationCurve* ac, float devideLevel);

    float getIntegral(float factor) const;
    const engine::AnimationCurve& getIntegralCurve() const { return integralCurve; }

    std::optional<engine::AnimationCurve> curve;
    engine::AnimationCurve integralCurve;
    float detail = 1.0f;
    std::map<int, float> dic;
    int lastKey = -1;
};
