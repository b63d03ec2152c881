// The classes with class-level event handlers, in declaration order: within a priority their
// handlers run in this order.

#include "framework/app/ExecuteManager.h"
#include "framework/app/NativePluginLoader.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/input/KeyEventManager.h"
#include "framework/legacy/GlobalLocalization.h"
#include "framework/screen/ResolutionManager.h"
#include "framework/settings/coreSettings.h"

std::span<const HandlerTable* const> EventAttributesLoader::programHandlerClasses() {
    static const HandlerTable* const classes[] = {
        &KeyEventManager::handlerTable(),
        &NativePluginLoader::handlerTable(),
        &ExecuteManager::handlerTable(),
        &GlobalLocalization::handlerTable(),
        &coreSettingBase::handlerTable(),
        &ResolutionManager::handlerTable(),
    };
    return classes;
}
