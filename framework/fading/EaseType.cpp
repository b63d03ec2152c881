/*
 * Maps elapsed time to an eased value between a start and start plus distance. value() checks the
 * type, turns time into progress from 0 to 1 and scales the result of curve(), which holds the
 * formulas. function() returns a plain function pointer with the type already bound, which leads
 * back into value(). Types without a curve are logged and treated as Linear.
 */
#include "framework/fading/EaseType.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/logging/Debug.h"

namespace Ease {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float inPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The ease-in curve turned around: for t = 0.25 and n = 2 it gives 1 - 0.75 * 0.75 = 0.4375.
float outPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
// The factors make both halves meet at 0.5: for n = 2 the first gives 2 * 0.25 = 0.5 and the
// second 1 - 1 / 2 = 0.5.
float inOutPow(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) / 2.0f;
}

// Relies on the enum values running from 0 to 21. A new curve needs this bound raised as well as a
// case in both curve() and function().
bool known(EaseType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v <= 21;
}

// The type is a template argument, so each curve gets its own function, and a bare pointer can
// stand for it without carrying state.
template <EaseType T>
float eased(float start, float distance, float elapsed, float duration) {
    return value(T, start, distance, elapsed, duration);
}

}  // namespace

float curve(EaseType type, float t) {
    // The circular curves need this range, since outside it their square roots would get negative
    // input.
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve; the formulas below only shape the inside.
    if (t <= 0.0f) return 0.0f;
    // Without the exact ends the exponential curves would miss them: EaseOutExpo at 1 gives 1 -
    // 2^-10, about 0.999, and EaseInExpo at 0 gives about 0.001.
    if (t >= 1.0f) return 1.0f;
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::EaseInQuad: return inPow(t, 2);
        case EaseType::EaseOutQuad: return outPow(t, 2);
        case EaseType::EaseInOutQuad: return inOutPow(t, 2);
        case EaseType::EaseInCubic: return inPow(t, 3);
        case EaseType::EaseOutCubic: return outPow(t, 3);
        case EaseType::EaseInOutCubic: return inOutPow(t, 3);
        case EaseType::EaseInQuart: return inPow(t, 4);
        case EaseType::EaseOutQuart: return outPow(t, 4);
        case EaseType::EaseInOutQuart: return inOutPow(t, 4);
        case EaseType::EaseInQuint: return inPow(t, 5);
        case EaseType::EaseOutQuint: return outPow(t, 5);
        case EaseType::EaseInOutQuint: return inOutPow(t, 5);
        case EaseType::EaseInSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseType::EaseOutSine: return std::sin(t * kPi / 2.0f);
        case EaseType::EaseInOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case EaseType::EaseInExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case EaseType::EaseOutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseType::EaseInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case EaseType::EaseInCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case EaseType::EaseOutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::EaseInOutCirc:
            // At t = 0.5 both roots are 0, so both halves give 0.5 and the curve has no jump.
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    }
    return t;
}

float value(EaseType type, float start, float distance, float elapsed, float duration) {
    if (!known(type)) {
        Debug::LogError(fmt::format("EaseType : no curve {}", static_cast<int>(type)));
        type = EaseType::Linear;
    }
    // A zero or negative duration counts as finished, which also avoids dividing by zero.
    const float progress = (duration <= 0.0f || elapsed >= duration) ? 1.0f : elapsed / duration;
    if (progress >= 1.0f) return start + distance;
    // Negative elapsed time holds the start value.
    if (progress <= 0.0f) return start;
    return start + distance * curve(type, progress);
}

Function function(EaseType type) {
    switch (type) {
// Each enum name becomes a case that returns the matching eased instance.
#define LEXI_EASE_CASE(name) \
    case EaseType::name: return &eased<EaseType::name>;
        LEXI_EASE_CASE(Linear)
        LEXI_EASE_CASE(EaseInQuad)
        LEXI_EASE_CASE(EaseOutQuad)
        LEXI_EASE_CASE(EaseInOutQuad)
        LEXI_EASE_CASE(EaseInCubic)
        LEXI_EASE_CASE(EaseOutCubic)
        LEXI_EASE_CASE(EaseInOutCubic)
        LEXI_EASE_CASE(EaseInQuart)
        LEXI_EASE_CASE(EaseOutQuart)
        LEXI_EASE_CASE(EaseInOutQuart)
        LEXI_EASE_CASE(EaseInQuint)
        LEXI_EASE_CASE(EaseOutQuint)
        LEXI_EASE_CASE(EaseInOutQuint)
        LEXI_EASE_CASE(EaseInSine)
        LEXI_EASE_CASE(EaseOutSine)
        LEXI_EASE_CASE(EaseInOutSine)
        LEXI_EASE_CASE(EaseInExpo)
        LEXI_EASE_CASE(EaseOutExpo)
        LEXI_EASE_CASE(EaseInOutExpo)
        LEXI_EASE_CASE(EaseInCirc)
        LEXI_EASE_CASE(EaseOutCirc)
        LEXI_EASE_CASE(EaseInOutCirc)
#undef LEXI_EASE_CASE
    }
    // Reached only by a value with no case above; the caller still gets a usable pointer, not
    // null.
    Debug::LogError(fmt::format("EaseType : no curve {}", static_cast<int>(type)));
    return &eased<EaseType::Linear>;
}

}  // namespace Ease
