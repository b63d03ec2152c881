/*
 * Draws from the run's single engine, so for a given seed the order of calls decides which numbers
 * each caller gets.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(m_engine);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // The upper end is excluded here, so the next float above max makes max itself reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    float v = d(m_engine);
    return v > max ? max : v;
}

Random& Random::shared() { return Runtime::current().random(); }

}  // namespace engine
