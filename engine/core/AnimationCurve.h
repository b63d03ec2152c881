#pragma once
// A curve of one float over time: keys with a time, a value and the slopes on either side,
// joined by cubic Hermite segments. Outside the keys the wrap modes decide: clamp to the end
// keys (Default, Once, Clamp, ClampForever), repeat (Loop) or go back and forth (PingPong).
// A value type; an empty curve evaluates to 0 and a single key everywhere to its value.

#include <cstddef>
#include <vector>

#include "engine/core/EnumInfo.h"

namespace engine {

// The numbers are the stored ones: text assets and tables name these members or their values.
LEXI_ENUM(WrapMode, int, Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8);

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite slope makes
    // the segment a step: it holds the earlier key's value up to the later key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are kept ordered by time (a stable sort: equal times keep their given order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The two-key straight line through (timeStart, valueStart) and (timeEnd, valueEnd); both
    // tangents are the line's slope (0 when the two times are equal).
    static AnimationCurve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat line at `value` from timeStart to timeEnd.
    static AnimationCurve constant(float timeStart, float timeEnd, float value);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    std::size_t length() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }
    // Replaces every key (ordered by time as the constructor does).
    void setKeys(std::vector<Keyframe> keys);

    // Inserts in time order and returns the new key's index; a key already at exactly that time
    // is kept and -1 is returned.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe(time, value)); }
    // Replaces the key at `index` and returns where it ends up in time order. An index outside
    // the keys, or a time another key already has, changes nothing and returns `index` / -1
    // (logged).
    int moveKey(int index, const Keyframe& key);
    // Removes the key at `index`; an index outside the keys is logged and ignored.
    void removeKey(int index);
    // The key at `index`, or a zero key (logged) when there is none.
    Keyframe key(int index) const;

    WrapMode preWrapMode() const { return m_preWrap; }
    WrapMode postWrapMode() const { return m_postWrap; }
    void setPreWrapMode(WrapMode mode) { m_preWrap = mode; }
    void setPostWrapMode(WrapMode mode) { m_postWrap = mode; }

    // The curve's value at `time`. A time that is not a number gives the first key's value.
    float evaluate(float time) const;
    float operator()(float time) const { return evaluate(time); }

    bool operator==(const AnimationCurve&) const = default;

private:
    float evaluateInside(float time) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrap = WrapMode::Default;
    WrapMode m_postWrap = WrapMode::Default;
};

}  // namespace engine
