#include "framework/core/CommonUtility.h"

void CommonUtility::executeCoroutineEndOfFrame(Action func) { Instance()->StartCoroutineEndOfFrame(std::move(func)); }

void CommonUtility::executeCoroutineNextFrame(Action func) { Instance()->StartCoroutineNextFrame(std::move(func)); }

void CommonUtility::executeCoroutineConditionDelay(Predicate conditionToExecute, Predicate conditionToBreak,
                                                   Action func) {
    Instance()->StartCoroutineCondition(std::move(conditionToExecute), std::move(conditionToBreak), std::move(func));
}
