/*
 * Runs an action later by wrapping it in a coroutine and handing that to startTask. The Start
 * methods only build and start a task, while the Coroutine bodies hold the waiting and the checks.
 * Conditions are polled in a loop with a zero-second wait between rounds. Parameters are taken by
 * value because the coroutine's frame must own them after the starting call has returned.
 */
#include "framework/core/ComponentBase.h"

#include "engine/core/Time.h"

namespace {
// Sums of frame times stand for exact seconds: 2.0 s is reached at 2.0 minus rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void ComponentBase::StartCoroutineCondition(Predicate conditionToExecute, Predicate conditionBreak, Action func) {
    startTask(CoroutineCondition(std::move(conditionToExecute), std::move(conditionBreak), std::move(func)));
}

// The break predicate here is constantly false, so the task waits until the condition holds or the
// task itself ends.
void ComponentBase::StartCoroutineCondition(Predicate condition, Action func) {
    StartCoroutineCondition(std::move(condition), [] { return false; }, std::move(func));
}

void ComponentBase::StartCoroutineTimer(float time, Action func) { startTask(CoroutineTimer(time, std::move(func))); }

void ComponentBase::StartCoroutineTimerCondition(float time, Predicate condition, Action func) {
    startTask(CoroutineTimerCondition(time, std::move(condition), std::move(func)));
}

void ComponentBase::StartCoroutineEndOfFrame(Action func) { startTask(CoroutineEndOfFrame(std::move(func))); }

void ComponentBase::StartCoroutineNextFrame(Action func) { startTask(CoroutineNextFrame(std::move(func))); }

engine::Task ComponentBase::CoroutineCondition(Predicate conditionToExecute, Predicate conditionBreak, Action func) {
    // Before the first round the break condition has priority, unlike inside the loop. An empty
    // conditionToExecute never fires and an empty conditionBreak never stops the wait.
    if (conditionBreak && conditionBreak()) co_return;
    for (;;) {
        // The execute condition wins when both hold in the same frame.
        if (conditionToExecute && conditionToExecute()) {
            if (func) func();
            co_return;
        }
        if (conditionBreak && conditionBreak()) co_return;
        co_await engine::seconds(0.0);
    }
}

engine::Task ComponentBase::CoroutineTimerCondition(float time, Predicate conditionBreak, Action func) {
    if (conditionBreak && conditionBreak()) co_return;
    const double startTime = engine::Time::time();
    for (;;) {
        // With time = 2 and 1.9999995 s elapsed, the added 1e-6 lets the action run now instead of
        // one round later. Time is tested before the break condition, so an elapsed timer wins.
        if (engine::Time::time() - startTime + kTimeEpsilon >= time) {
            if (func) func();
            co_return;
        }
        if (conditionBreak && conditionBreak()) co_return;
        co_await engine::seconds(0.0);
    }
}

engine::Task ComponentBase::CoroutineTimer(float time, Action func) {
    co_await engine::seconds(time);
    if (func) func();
}

engine::Task ComponentBase::CoroutineEndOfFrame(Action func) {
    co_await engine::endOfFrame();
    if (func) func();
}

engine::Task ComponentBase::CoroutineNextFrame(Action func) {
    co_await engine::nextFrame();
    if (func) func();
}
