#pragma once
// The framework's utility class. It is itself a single-instance component, which hosts
// deferred actions that must outlive their caller and every scene load (the event bus's
// delayed continuation, for one). Its other helpers join it as they are needed.

#include "framework/core/CommonState.h"
#include "framework/core/UniqueComponent.h"

class CommonUtility : public UniqueComponent<CommonUtility> {
public:
    void onCreate() override { setInstance(); }

    static void executeCoroutineEndOfFrame(Action func);
    static void executeCoroutineNextFrame(Action func);
    static void executeCoroutineConditionDelay(Predicate conditionToExecute, Predicate conditionToBreak, Action func);

    static COMMON_STATE booleanToCommonState(bool tf) { return tf ? COMMON_STATE::CS_TRUE : COMMON_STATE::CS_FALSE; }
    static bool commonStateToBoolean(COMMON_STATE cs) { return cs == COMMON_STATE::CS_TRUE; }
};
