#include "framework/screen/ResolutionManager.h"

#include "engine/platform/Device.h"
#include "framework/core/CommonUtility.h"

namespace {
struct ScreenState {
    COMMON_STATE value = COMMON_STATE::CS_UNKNOWN;
};
}  // namespace

COMMON_STATE& ResolutionManager::syncVelkinScreenMode() {
    static engine::RunScoped<ScreenState> state;
    return state.get().value;
}

bool ResolutionManager::ScreenMode() {
    COMMON_STATE& mode = syncVelkinScreenMode();
    if (mode == COMMON_STATE::CS_UNKNOWN) mode = CommonUtility::booleanToCommonState(engine::Device::shared().fullScreen());
    return CommonUtility::commonStateToBoolean(mode);
}
