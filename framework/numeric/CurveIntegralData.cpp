/*
 * Samples the curve at multiples of detail and keeps the running sum under each step's index, from
 * which lookups start.
 */
#include "framework/numeric/CurveIntegralData.h"

CurveIntegralData::CurveIntegralData(const engine::AnimationCurve* ac, float devideLevel) {
    detail = 1.0f;
    if (!ac) return;
    curve = *ac;
    detail = devideLevel <= 0.0f ? 0.1f : 1.0f / devideLevel;
    dic.clear();
    lastKey = -1;
    integralCurve = engine::AnimationCurve();
    int k = 0;
    float t = 0.0f, sum = 0.0f;
    while (t <= 1.0f) {
        if (t == 1.0f) lastKey = k;
        sum += curve->evaluate(t);
        dic[k] = sum;
        integralCurve.addKey(t, sum);
        ++k;
        t = detail * static_cast<float>(k);
    }
    // The steps missed 1 exactly: devideLevel 2.5 gives 0, 0.4 and 0.8 as keys 0 to 2, so key 3
    // closes the range.
    if (lastKey < 0) {
        lastKey = static_cast<int>(dic.size());
        dic[lastKey] = sum + curve->evaluate(1.0f);
        integralCurve.addKey(1.0f, sum + curve->evaluate(1.0f));
    }
}

float CurveIntegralData::getIntegral(float factor) const {
    if (!curve) return 0.0f;
    if (factor <= 0.0f) return dic.at(0);
    if (factor >= 1.0f) return dic.at(lastKey);
    const int k = static_cast<int>(factor / detail);
    auto it = dic.find(k);
    float value = it == dic.end() ? dic.at(lastKey) : it->second;
    // Between samples the curve's value at factor is added whole: step 0.25 and factor 0.6 give
    // dic[2] + evaluate(0.6).
    if (factor - detail * static_cast<float>(k) != 0.0f) value += curve->evaluate(factor);
    return value;
}
