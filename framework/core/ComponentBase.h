#pragma once
// Base of the framework's components: deferred actions that start once a condition holds,
// after some seconds of game time, at the end of the frame or on the next frame. Each action
// is a task of this component and ends, unrun, with it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ComponentBase : public engine::Component {
public:
    using Predicate = std::function<bool()>;
    using Action = std::function<void()>;

    void StartCoroutineCondition(Predicate conditionToExecute, Predicate conditionBreak, Action func);
    void StartCoroutineCondition(Predicate condition, Action func);
    void StartCoroutineTimer(float time, Action func);
    // `condition` is a break condition that drops the action.
    void StartCoroutineTimerCondition(float time, Predicate condition, Action func);
    void StartCoroutineEndOfFrame(Action func);
    void StartCoroutineNextFrame(Action func);

    // The task bodies, built without being started.
    static engine::Task CoroutineCondition(Predicate conditionToExecute, Predicate conditionBreak, Action func);
    static engine::Task CoroutineTimerCondition(float time, Predicate conditionBreak, Action func);
    static engine::Task CoroutineTimer(float time, Action func);
    static engine::Task CoroutineEndOfFrame(Action func);
    static engine::Task CoroutineNextFrame(Action func);
};
