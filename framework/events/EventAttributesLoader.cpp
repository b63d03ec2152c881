/*
 * Turns handler tables into registrations on the event bus. load() numbers the event enums and
 * then registers the class-level handlers, while each component later brings its own instance
 * handlers through the same scan. Both paths look numbers up in the shared offset map, so a marker
 * can only be resolved once buildEnumMap() has run. The scan collects methods, checks them, and
 * makes a delegate for each marker that passes.
 */
#include "framework/events/EventAttributesLoader.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "framework/events/ComponentFramework.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"

EventAttributesLoader::State& EventAttributesLoader::state() {
    static engine::RunScoped<State> s;
    return s.get();
}

// The order of this list decides the event numbers. An enum added in the middle shifts the numbers
// of those behind it.
std::span<const engine::EnumInfo* const> EventAttributesLoader::programEventEnums() {
    static const engine::EnumInfo* const enums[] = {
        &engine::enumInfoOf<EVENT_SYSTEM>(),
        &engine::enumInfoOf<EVENT_USER_INPUT>(),
        &engine::enumInfoOf<EVENT_COMMON_GUI>(),
        &engine::enumInfoOf<EVENT_SCENE_TRANSITION>(),
        &engine::enumInfoOf<GAME_EVENT>(),
    };
    return enums;
}

void EventAttributesLoader::load() {
    auto& s = state();
    if (s.isLoaded) return;
    // Set before the work starts, so a load() called from within it returns at once and registers
    // nothing twice.
    s.isLoaded = true;
    buildEnumMap();
    loadEventHandlers();
}

// Each enum gets the running total of the counts before it. With 21 values in EVENT_SYSTEM, 4 in
// EVENT_USER_INPUT, 8 in EVENT_COMMON_GUI and 3 in EVENT_SCENE_TRANSITION, the offsets are 0, 21,
// 25, 33 and 36. This relies on values running from 0 without gaps; a value at or above its enum's
// count would fall into the next enum's numbers.
void EventAttributesLoader::buildEnumMap() {
    auto& map = state().dicEnumOffset;
    map.clear();
    std::uint32_t next = 0;
    for (const engine::EnumInfo* e : programEventEnums()) {
        if (!e->marked()) continue;
        bool known = false;
        for (auto& entry : map) known = known || entry.first == e;
        if (known) continue;
        map.emplace_back(e, next);
        next += static_cast<std::uint32_t>(e->count());
    }
}

bool EventAttributesLoader::getEventTypeNumberFromEnum(const engine::EnumValue& enumValue, std::uint32_t& eventType) {
    // 0 is also the real number of the first value of the first enum, so callers must go by the
    // returned bool and not by the number.
    eventType = 0;
    if (!enumValue.type) return false;
    for (const auto& [type, offset] : state().dicEnumOffset) {
        if (type == enumValue.type) {
            eventType = offset + parseEnum(enumValue, 0);
            return true;
        }
    }
    return false;
}

// Gives failNum for a plain number or a negative value, which would otherwise wrap to a huge
// unsigned one.
std::uint32_t EventAttributesLoader::parseEnum(const engine::EnumValue& enumValue, std::uint32_t failNum) {
    if (!enumValue.type || enumValue.value < 0) return failNum;
    return static_cast<std::uint32_t>(enumValue.value);
}

void EventAttributesLoader::loadEventHandlers() {
    // A null script selects the class-level branch of the scan, and a null dependency leaves these
    // handlers tied to no scene object.
    for (const HandlerTable* table : programHandlerClasses()) registerEventHandlers(*table, nullptr, nullptr);
}

void EventAttributesLoader::registerEventHandlers(ComponentFramework* script) {
    if (!script) return;
    // The bus must exist before the scan, which calls through its pointer.
    EventManager::checkInstance();
    if (const HandlerTable* table = script->eventHandlerTable())
        registerEventHandlers(*table, script, script->sceneObject());
}

void EventAttributesLoader::registerEventHandlers(ComponentFramework* script, engine::SceneObject* dependencyObject) {
    if (!script) return;
    if (!dependencyObject)
        dependencyObject = engine::SceneObject::create(fmt::format("[Dependency Object Of {0}]", script->toString()));
    EventManager::checkInstance();
    if (const HandlerTable* table = script->eventHandlerTable()) registerEventHandlers(*table, script, dependencyObject);
}

bool EventAttributesLoader::canBeEventHandler(const HandlerMethod& method) { return method.validParameters; }

// An empty result means that no delegate can be made. The scan then skips the marker without
// logging.
EventProcessor EventAttributesLoader::createDelegate(const HandlerMethod& method) {
    if (!method.isStatic || !method.usableResult || !method.make) return {};
    return method.make(nullptr, {});
}

EventProcessor EventAttributesLoader::createDelegate(engine::Object* thisObject, const HandlerMethod& method) {
    if (!thisObject) return createDelegate(method);
    // A static method needs no object, so the one given is ignored.
    if (method.isStatic) return createDelegate(method);
    if (!method.usableResult || !method.make) return {};
    // A task a handler returns runs on the bus's own component; the send does not wait for it.
    return method.make(thisObject, [](engine::Task task) {
        if (auto* bus = EventManager::Instance()) bus->startTask(std::move(task));
    });
}

void EventAttributesLoader::registerEventHandlers(const HandlerTable& type, engine::Object* script,
                                                  engine::SceneObject* dependency) {
    // Instance handlers are registered only under a living scene object; otherwise the whole call
    // does nothing.
    if (script && !(dependency && dependency->isAlive())) return;

    struct Found {
        const HandlerTable* owner;
        const HandlerMethod* method;
    };
    std::vector<Found> methods;
    if (script) {
        // Walks from the class itself up through its bases, so inherited handlers are found too,
        // the most derived class first. The class-level branch stays within one table, because
        // load() passes each listed class by itself and walking the bases would register their
        // handlers again.
        for (const HandlerTable* t = &type; t; t = t->base)
            for (const auto& m : t->methods)
                if (!m.isStatic) methods.push_back({t, &m});
    } else {
        for (const auto& m : type.methods)
            if (m.isStatic) methods.push_back({&type, &m});
    }

    EventManager* bus = EventManager::Instance();
    for (const auto& [owner, method] : methods) {
        // Unmarked methods drop out before the argument check, so they never log an error.
        if (method->markers.empty()) continue;
        auto where = fmt::format("{0}.{1}", owner->className, method->methodName);
        if (!canBeEventHandler(*method)) {
            Debug::LogError("Event handler has an argument invalid! - " + where);
            continue;
        }
        engine::HandleId target = (script && method->target) ? method->target(script) : engine::HandleId{};
        // Each marker stands alone: a bad one is logged and skipped, and the method's other
        // markers are still registered.
        for (const auto& marker : method->markers) {
            if (!marker.isValid()) {
                Debug::LogError("Event handler attribute has an argument invalid! - " + where);
                continue;
            }
            if (marker.isMultiple()) {
                std::uint32_t first = 0, last = 0;
                // The order of the tests matters: first and last are compared only after both
                // lookups have filled them. Both ends must be of one enum, and equal ends are
                // allowed.
                bool ok = marker.eventType.type == marker.endEventType.type &&
                          getEventTypeNumberFromEnum(marker.eventType, first) &&
                          getEventTypeNumberFromEnum(marker.endEventType, last) && last >= first;
                if (!ok) {
                    Debug::LogError("Event handler multiple event type is invalid! - " + where);
                    continue;
                }
                EventProcessor handler = createDelegate(script, *method);
                if (!handler) continue;
                // The range is inclusive: EVENT_USER_BUTTON_CLICK to EVENT_USER_KEY_INPUT gives 21
                // to 23, hence three registrations. One delegate serves them all, so it must not
                // be moved from here as it is in the single case.
                for (std::uint32_t n = first; n <= last; ++n)
                    bus->internal_RegisterEventProcessor(script ? dependency : nullptr, n, marker.getPriority(), handler,
                                                         target);
            } else {
                std::uint32_t number = 0;
                if (!getEventTypeNumberFromEnum(marker.eventType, number)) {
                    Debug::LogError("Event handler event type is not event type enum! - " + where);
                    continue;
                }
                EventProcessor handler = createDelegate(script, *method);
                if (!handler) continue;
                bus->internal_RegisterEventProcessor(script ? dependency : nullptr, number, marker.getPriority(),
                                                     std::move(handler), target);
            }
        }
    }
}

// Logs each value under its number on the bus, offset plus value, which helps to trace a bare
// number back to its event. Prints nothing until the enum map is built.
void EventAttributesLoader::showEventTypes() {
    for (const auto& [type, offset] : state().dicEnumOffset)
        for (const auto& [value, name] : type->values())
            Debug::Log(fmt::format("{0} : {1}", offset + static_cast<std::uint32_t>(value), name));
}
