// CommonUtility on animation curves: value tests on the keys and the normalisation onto 0..1.

#include <vector>

#include "framework/core/CommonUtility.h"
#include "framework/logging/Debug.h"

// Looks at the keys alone, not at the curve between them. With keys at 0 and 1, a value of 1
// matches only when includeEquals is set.
bool CommonUtility::hasCurveOverValue(const engine::AnimationCurve& curve, float value, bool includeEquals) {
    for (const auto& k : curve.keys())
        if (k.value > value || (includeEquals && k.value == value)) return true;
    return false;
}

bool CommonUtility::hasCurveUnderValue(const engine::AnimationCurve& curve, float value, bool includeEquals) {
    for (const auto& k : curve.keys())
        if (k.value < value || (includeEquals && k.value == value)) return true;
    return false;
}

void CommonUtility::normalizeCurve(engine::AnimationCurve& curve, float insertPreMute, float muteValue, bool careTangent) {
    const auto& keys = curve.keys();
    if (keys.empty()) {
        curve = engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    // A single key has no time span to scale, so its value is held over the whole range.
    if (keys.size() == 1) {
        const float v = keys.front().value;
        curve = engine::AnimationCurve::linear(0.0f, v, 1.0f, v);
        return;
    }
    // The lead-in would fill the whole range and leave no room for the keys.
    if (insertPreMute >= 1.0f) {
        curve = engine::AnimationCurve::linear(0.0f, muteValue, 1.0f, muteValue);
        return;
    }
    const float first = keys.front().time, last = keys.back().time;
    // Keys that all share one time would make the scale below divide by zero.
    if (last - first <= 0.0f) {
        curve = engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    const float p = insertPreMute <= 0.0f ? 0.0f : insertPreMute;
    // For keys at times 2 and 6 with insertPreMute 0.2, scale is 0.8 / 4 = 0.2, so 2 lands on 0.2
    // and 6 on 1.
    const float scale = (1.0f - p) / (last - first);
    if (p == 0.0f && scale == 1.0f) return;
    std::vector<engine::Keyframe> moved(keys.begin(), keys.end());
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        if (careTangent) Debug::Log("careTanget will very slow on complex curve!");
        // Tangents stay as they were, whatever careTangent says.
        it->time = (p + scale * it->time) + (0.0f - scale * first);
    }
    curve.setKeys(std::move(moved));
    if (p > 0.0f) {
        const engine::Keyframe head = curve.keys().front();
        const float t0 = head.time;
        // Holds muteValue until just before the first key: with that key at 0.2, the lead-in runs
        // from 0 to 0.19999. For a first key within 0.00001 of zero, the factor 0.9 keeps this key
        // between 0 and it.
        curve.addKey(engine::Keyframe(t0 > 0.00001f ? t0 - 0.00001f : t0 * 0.9f, muteValue, 0.0f, head.inTangent));
        curve.addKey(engine::Keyframe(0.0f, muteValue, 0.0f, 0.0f));
    }
}
