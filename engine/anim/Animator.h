#pragma once
// Animation state driven by named parameters: states with a clip length (looping or one-shot),
// integer parameter values mapped to states, normalised time and animation events.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationEvent {
    float time;  // seconds into the clip
    std::string function;
};

// Components on the animator's object that take its events: every fired event reaches them,
// named by its function, after `Animator::onEvent`.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void receiveAnimationEvent(const std::string& function) = 0;
};

class Animator : public Component {
public:
    void setInteger(std::string_view name, int value) { m_ints[std::string(name)] = value; }
    int getInteger(std::string_view name) const {
        auto it = m_ints.find(name);
        return it == m_ints.end() ? 0 : it->second;
    }
    void setFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    float getFloat(std::string_view name) const {
        auto it = m_floats.find(name);
        return it == m_floats.end() ? 0.0f : it->second;
    }
    void setBool(std::string_view name, bool value) { m_bools[std::string(name)] = value; }
    bool getBool(std::string_view name) const {
        auto it = m_bools.find(name);
        return it != m_bools.end() && it->second;
    }
    float speed = 1.0f;

    // The first added state is the entry state.
    void addState(std::string name, float length, bool loop);
    void addEvent(std::string_view state, float time, std::string function);
    // While `parameter` == `value`, the animator is in `state`.
    void mapInteger(std::string_view parameter, int value, std::string_view state);
    bool hasState(std::string_view name) const;

    // Empty when there is no state.
    const std::string& currentStateName() const;
    // Time in state / length; keeps growing past 1 (2.5 = two and a half loops).
    float normalizedTime() const;
    // Seconds in the current state (scaled by speed).
    float stateTime() const { return m_time; }
    bool currentStateLoops() const;
    // Jumps to a state at time 0; an unknown name is logged and ignored.
    void play(std::string_view state);
    // Animation events, in the animator's step.
    std::function<void(const std::string& function)> onEvent;

    // One step of `seconds` game time (before speed): follow the mapped parameters, advance, fire
    // the crossed events. The late pass calls it with the frame time.
    void step(float seconds);
    void lateUpdate() override;

private:
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        std::vector<AnimationEvent> events;
    };
    struct Mapping {
        std::string parameter;
        int value;
        std::string state;
    };
    State* findState(std::string_view name);
    const State* findState(std::string_view name) const;
    std::ptrdiff_t indexOf(std::string_view name) const;
    void enter(std::size_t index);
    void fireCrossed(const State& state, float from, float to);

    std::map<std::string, int, std::less<>> m_ints;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, bool, std::less<>> m_bools;
    std::vector<State> m_states;
    std::vector<Mapping> m_mappings;
    std::ptrdiff_t m_current = -1;
    float m_time = 0.0f;
    // Counts state entries, so an event handler that jumps elsewhere ends the old state's events.
    std::uint64_t m_entries = 0;
};

}  // namespace engine
