#pragma once
// Marks a method as an event handler: one event value, or an inclusive range of values of one
// enum, with a priority from 0 (first) to 4 (last).

#include "engine/core/EnumInfo.h"

class EventHandlerAttribute {
public:
    // A marker whose value is no enum value at all, as an unset marker holds.
    EventHandlerAttribute() : eventType(engine::EnumValue::plain(0)), endEventType(engine::EnumValue::plain(0)) {}
    EventHandlerAttribute(engine::EnumValue type) : eventType(type) {}  // NOLINT: reads like the marker it is
    EventHandlerAttribute(engine::EnumValue type, int prio) : eventType(type), priority(prio) {}
    EventHandlerAttribute(engine::EnumValue start, engine::EnumValue end, int prio)
        : eventType(start), endEventType(end), priority(prio), multiple(true) {}

    bool isValid() const { return eventType.isEnum() && (!multiple || endEventType.isEnum()); }
    const engine::EnumValue* getEventType() const { return eventType.isEnum() ? &eventType : nullptr; }
    const engine::EnumValue* getEventTypeRangeEnd() const { return endEventType.isEnum() ? &endEventType : nullptr; }
    int getPriority() const { return priority; }
    bool isMultiple() const { return multiple; }

    engine::EnumValue eventType;
    engine::EnumValue endEventType;  // a plain 0 for a single value
    int priority = 2;
    bool multiple = false;
};
