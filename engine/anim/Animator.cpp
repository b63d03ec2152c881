/*
 * Keeps a list of named states with one current state and the time spent in it, and turns the
 * passing of that time into event calls. Each step first lets the integer parameters pick the
 * state, then advances the time by the scaled step, then fires the events whose time was crossed.
 * States are looked up by name but the current one is kept as an index, which stays valid when the
 * list grows. Every entry resets the time and raises a counter, by which the event loop notices
 * that a handler has changed the state.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
// A step longer than this many loops fires each event at most this often: a stall must not
// flood the handlers.
constexpr long kMaxLoopsPerStep = 64;
}  // namespace

void Animator::addState(std::string name, float length, bool loop) {
    if (findState(name)) {
        Log::warning(fmt::format("Animator : state {} added twice", name));
        return;
    }
    // With length 0 the state counts as finished at once, and its events fire as for a one-shot
    // even when it is marked as looping.
    if (!std::isfinite(length) || length < 0.0f) {
        Log::warning(fmt::format("Animator : state {} has a bad length {}; using 0", name, length));
        length = 0.0f;
    }
    m_states.push_back(State{std::move(name), length, loop, {}});
    // Nothing is current only before the first state is added, so index 0 is that state.
    if (m_current < 0) enter(0);
}

void Animator::addEvent(std::string_view state, float time, std::string function) {
    if (!std::isfinite(time)) {
        Log::warning(fmt::format("Animator : event {} has a bad time", function));
        return;
    }
    State* s = findState(state);
    if (!s) {
        Log::warning(fmt::format("Animator : event {} on unknown state {}", function, state));
        return;
    }
    s->events.push_back(AnimationEvent{time, std::move(function)});
    // The stable sort keeps events of equal time in the order they were added.
    std::stable_sort(s->events.begin(), s->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void Animator::mapInteger(std::string_view parameter, int value, std::string_view state) {
    for (auto& m : m_mappings)
        if (m.parameter == parameter && m.value == value) {
            // Replacing in place keeps the mapping's position, and with it its priority in step.
            m.state = std::string(state);
            return;
        }
    // The state name is not checked here but looked up at each step, so a mapping may come before
    // its state.
    m_mappings.push_back(Mapping{std::string(parameter), value, std::string(state)});
}

bool Animator::hasState(std::string_view name) const { return findState(name) != nullptr; }

const std::string& Animator::currentStateName() const {
    return m_current >= 0 ? m_states[static_cast<std::size_t>(m_current)].name : kNoState;
}

float Animator::normalizedTime() const {
    if (m_current < 0) return 0.0f;
    float length = m_states[static_cast<std::size_t>(m_current)].length;
    // A clip without length is over as soon as it starts.
    return length > 0.0f ? m_time / length : 1.0f;
}

bool Animator::currentStateLoops() const {
    return m_current >= 0 && m_states[static_cast<std::size_t>(m_current)].loop;
}

void Animator::play(std::string_view state) {
    std::ptrdiff_t i = indexOf(state);
    if (i < 0) {
        Log::warning(fmt::format("Animator : no state {} on {}", state, toString()));
        return;
    }
    // Playing the current state restarts it. If a mapping that matches names another state, the
    // next step switches to that one.
    enter(static_cast<std::size_t>(i));
}

void Animator::step(float seconds) {
    // The mapped parameters choose the state first, so a value set this frame shows now.
    for (const auto& m : m_mappings) {
        auto it = m_ints.find(m.parameter);
        // A parameter that was never set matches no mapping, not even one for 0, although
        // getInteger reports 0 for it.
        if (it == m_ints.end() || it->second != m.value) continue;
        std::ptrdiff_t target = indexOf(m.state);
        if (target < 0) continue;
        // Entering only on a change lets the time run on while the parameter keeps its value.
        if (target != m_current) enter(static_cast<std::size_t>(target));
        break;
    }
    if (m_current < 0) return;
    float dt = seconds * speed;
    // The negated test also catches NaN. A paused step can still change the state above, but fires
    // nothing.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    float from = m_time;
    m_time += dt;
    // This stays last, because a handler may destroy the animator.
    fireCrossed(m_states[static_cast<std::size_t>(m_current)], from, m_time);
}

void Animator::lateUpdate() { step(Time::deltaTime()); }

Animator::State* Animator::findState(std::string_view name) {
    std::ptrdiff_t i = indexOf(name);
    return i < 0 ? nullptr : &m_states[static_cast<std::size_t>(i)];
}

const Animator::State* Animator::findState(std::string_view name) const {
    std::ptrdiff_t i = indexOf(name);
    return i < 0 ? nullptr : &m_states[static_cast<std::size_t>(i)];
}

std::ptrdiff_t Animator::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void Animator::enter(std::size_t index) {
    m_current = static_cast<std::ptrdiff_t>(index);
    m_time = 0.0f;
    ++m_entries;
}

// Fires the events with from <= time < to (time 0 fires on the first step into the state).
void Animator::fireCrossed(const State& state, float from, float to) {
    if (state.events.empty()) return;
    // Copies: a handler may add states or events, or destroy this animator.
    const std::vector<AnimationEvent> events = state.events;
    // Re-entering the same state also raises the counter, so a restart ends this pass too.
    const std::uint64_t entry = m_entries;
    Handle<Animator> self(this);
    auto fire = [&](const AnimationEvent& e) {
        // The copy keeps the running function alive if the handler replaces onEvent.
        auto handler = onEvent;
        if (handler) handler(e.function);
        if (!self.get() || !isAlive() || m_entries != entry) return false;
        if (SceneObject* object = sceneObject()) {
            // Handles rather than plain pointers, since one receiver may destroy another before
            // its turn.
            std::vector<Handle<Component>> receivers;
            for (Component* c : object->getComponents<Component>())
                if (dynamic_cast<AnimationEventReceiver*>(c)) receivers.emplace_back(c);
            for (const auto& h : receivers) {
                Component* c = h.get();
                if (!c || !c->isActiveAndEnabled()) continue;
                dynamic_cast<AnimationEventReceiver*>(c)->receiveAnimationEvent(e.function);
                if (!self.get() || !isAlive() || m_entries != entry) return false;
            }
        }
        return self.get() && isAlive() && m_entries == entry;
    };
    if (!state.loop || state.length <= 0.0f) {
        for (const auto& e : events)
            if (e.time >= from && e.time < to && !fire(e)) return;
        return;
    }
    const float length = state.length;
    long first = static_cast<long>(std::floor(from / length));
    long last = static_cast<long>(std::floor(to / length));
    // Keeps the latest loops: if the step ends in loop 100, firing starts no earlier than loop 37.
    first = std::max(first, last - kMaxLoopsPerStep + 1);
    for (long loop = first; loop <= last; ++loop) {
        for (const auto& e : events) {
            float local = std::fmod(e.time, length);
            if (local < 0.0f) local += length;
            // With length 2, a step from 1.5 to 4.5 covers loops 0 to 2. An event at 0.5 falls at
            // 0.5, 2.5 and 4.5, and only 2.5 fires; 4.5 is left to the next step.
            double at = static_cast<double>(loop) * length + local;
            if (at >= from && at < to && !fire(e)) return;
        }
    }
}

}  // namespace engine
