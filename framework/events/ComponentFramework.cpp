/*
 * Fixes the order of a component's creation: handlers first, then awake(), which is skipped if the
 * component is no longer alive.
 */
#include "framework/events/ComponentFramework.h"

#include "framework/events/EventAttributesLoader.h"

void ComponentFramework::onCreate() {
    EventAttributesLoader::registerEventHandlers(this);
    if (isAlive()) awake();
}
