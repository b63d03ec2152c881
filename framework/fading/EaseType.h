#pragma once
// The easing curves of the faders (Penner's equations). Every curve starts exactly at `start`
// and ends exactly at start + distance, the exponential ones included.

#include "engine/core/EnumInfo.h"

LEXI_ENUM(EaseType, int, Linear = 0, EaseInQuad = 1, EaseOutQuad = 2, EaseInOutQuad = 3, EaseInCubic = 4,
          EaseOutCubic = 5, EaseInOutCubic = 6, EaseInQuart = 7, EaseOutQuart = 8, EaseInOutQuart = 9,
          EaseInQuint = 10, EaseOutQuint = 11, EaseInOutQuint = 12, EaseInSine = 13, EaseOutSine = 14,
          EaseInOutSine = 15, EaseInExpo = 16, EaseOutExpo = 17, EaseInOutExpo = 18, EaseInCirc = 19,
          EaseOutCirc = 20, EaseInOutCirc = 21);

namespace Ease {

// The curve at a progress from 0 to 1 (clamped).
float curve(EaseType type, float progress);
// start + distance * curve(elapsed / duration); the progress is 1 once elapsed reaches the
// duration (and for a duration of 0 or less). An unknown type is linear (logged).
float value(EaseType type, float start, float distance, float elapsed, float duration);

using Function = float (*)(float start, float distance, float elapsed, float duration);
// The easing function of a type, as the faders keep it.
Function function(EaseType type);

}  // namespace Ease
