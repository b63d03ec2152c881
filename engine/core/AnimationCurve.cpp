/*
 * Stores keys sorted by time and evaluates the curve between and beyond them. Every change to the
 * keys keeps that order, which the binary searches in addKey and evaluateInside depend on.
 * evaluate first maps a time outside the keys back into their range, or holds an end value, and
 * evaluateInside then blends the two neighbouring keys.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A key whose time is not a number sorts after all others, so the order stays a strict one.
bool byTime(const Keyframe& a, const Keyframe& b) {
    bool aNan = std::isnan(a.time);
    bool bNan = std::isnan(b.time);
    if (aNan || bNan) return !aNan && bNan;
    return a.time < b.time;
}

void logBadIndex(const char* what, int index, std::size_t count) {
    Log::error("AnimationCurve::" + std::string(what) + ": no key " + std::to_string(index) + " of " +
               std::to_string(count));
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

AnimationCurve AnimationCurve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::constant(float timeStart, float timeEnd, float value) {
    return linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    std::stable_sort(m_keys.begin(), m_keys.end(), byTime);
}

int AnimationCurve::addKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so an equal time can only be at this
    // position.
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, byTime);
    if (at != m_keys.end() && at->time == key.time) return -1;
    at = m_keys.insert(at, key);
    return static_cast<int>(at - m_keys.begin());
}

int AnimationCurve::moveKey(int index, const Keyframe& key) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_keys.size()) {
        logBadIndex("moveKey", index, m_keys.size());
        return index;
    }
    // The clash is looked for before the erase, so a refused move leaves the curve as it was.
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (i != static_cast<std::size_t>(index) && m_keys[i].time == key.time) return -1;
    m_keys.erase(m_keys.begin() + index);
    // The index is the one after removal: with keys at 0, 1 and 2, moving key 0 to time 1.5
    // returns 1.
    return addKey(key);
}

void AnimationCurve::removeKey(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_keys.size()) {
        logBadIndex("removeKey", index, m_keys.size());
        return;
    }
    m_keys.erase(m_keys.begin() + index);
}

Keyframe AnimationCurve::key(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_keys.size()) {
        logBadIndex("key", index, m_keys.size());
        return {};
    }
    return m_keys[static_cast<std::size_t>(index)];
}

float AnimationCurve::evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    if (m_keys.size() == 1 || std::isnan(time)) return first.value;
    if (time >= first.time && time <= last.time) return evaluateInside(time);

    WrapMode mode = time < first.time ? m_preWrap : m_postWrap;
    float span = last.time - first.time;
    bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    // Repeating needs a finite distance into a span of some length; anything else holds the end.
    if (!repeats || !(span > 0.0f) || !std::isfinite(time)) return time < first.time ? first.value : last.value;

    // In double so that a time far from the keys still lands inside them.
    double offset = static_cast<double>(time) - first.time;
    // PingPong goes there and back in one period. With keys from 0 to 2, time 3 under Loop gives 3
    // mod 2 = 1; under PingPong the period is 4, and 3 lies on the way back, at 4 - 3 = 1.
    double period = mode == WrapMode::Loop ? span : 2.0 * span;
    double into = std::fmod(offset, period);
    // fmod keeps the sign of the offset, so a time before the keys needs one period added: -0.5
    // with period 2 becomes 1.5.
    if (into < 0.0) into += period;
    if (mode == WrapMode::PingPong && into > span) into = period - into;
    float local = static_cast<float>(first.time + into);
    // Rounding back to float can land just outside the keys, hence the clamp.
    return evaluateInside(std::clamp(local, first.time, last.time));
}

float AnimationCurve::evaluateInside(float time) const {
    // Finds the first key strictly later than the time, so a time exactly on a key starts the
    // segment leaving that key. Among keys of equal time the last one counts.
    auto after = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (after == m_keys.end()) return m_keys.back().value;
    if (after == m_keys.begin()) return m_keys.front().value;
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // An infinite slope on either side of the segment makes it a step, and it would turn the sum
    // below into infinity or NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by dt. For
    // keys (0, 0) and (2, 4) with slopes of 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2, the
    // middle of the line.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
