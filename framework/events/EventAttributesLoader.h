#pragma once
// Connects marked handler methods to the event bus: numbers the event enums into one space,
// checks each method's form and markers, and registers a handler per marker. Class-level
// handlers of every class once per run; a component's instance handlers at its creation, tied
// to its scene object. Wrong forms are logged with one of four texts and skipped.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/RunScoped.h"
#include "framework/events/HandlerTable.h"

namespace engine {
class SceneObject;
}
class ComponentFramework;

class EventAttributesLoader {
public:
    static void load();
    static void buildEnumMap();
    // False (number 0) for a value of an enum that is not numbered.
    static bool getEventTypeNumberFromEnum(const engine::EnumValue& enumValue, std::uint32_t& eventType);
    static std::uint32_t parseEnum(const engine::EnumValue& enumValue, std::uint32_t failNum);
    static void loadEventHandlers();
    // A component's instance handlers, tied to its own scene object.
    static void registerEventHandlers(ComponentFramework* script);
    // With no dependency object, one is made: "[Dependency Object Of {script}]".
    static void registerEventHandlers(ComponentFramework* script, engine::SceneObject* dependencyObject);
    // The scan: instance handlers of `script` (and those it inherits), or with no script the
    // class-level handlers declared by `type` itself.
    static void registerEventHandlers(const HandlerTable& type, engine::Object* script, engine::SceneObject* dependency);
    static bool canBeEventHandler(const HandlerMethod& method);
    static EventProcessor createDelegate(const HandlerMethod& method);
    static EventProcessor createDelegate(engine::Object* thisObject, const HandlerMethod& method);
    static void showEventTypes();

    static bool isLoaded() { return state().isLoaded; }
    // The event enums and the classes with class-level handlers, in declaration order.
    static std::span<const engine::EnumInfo* const> programEventEnums();
    static std::span<const HandlerTable* const> programHandlerClasses();

private:
    struct State {
        bool isLoaded = false;
        std::vector<std::pair<const engine::EnumInfo*, std::uint32_t>> dicEnumOffset;
    };
    static State& state();
};
