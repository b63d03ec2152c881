/*
 * Defines events that carry their type, cancelable flag and arguments as per-object values, so one
 * class can serve many event types. A sender constructs one, or calls reuse on an old one, and
 * then chains setters for the arguments. reuse resets the base fields and then calls the virtual
 * onReuse, where a subclass clears the fields it adds. None of these events can be delayed.
 */
#pragma once
// User and game events with their own fields. Nothing in the game builds them; they are part
// of the bus's vocabulary.

#include <any>
#include <cstdint>
#include <string>

#include "framework/events/EventBase.h"

class Event_CommonUserEvent : public EventBase {
public:
    Event_CommonUserEvent(engine::EnumValue type, int user, bool isCancelableEvent)
        : eventTypeValue(type), cancelable(isCancelableEvent), userId(user) {}
    engine::EnumValue eventType() const override { return eventTypeValue; }
    // Chosen per object; when it is false, the bus ignores a cancel request between priorities.
    bool isCancelable() const override { return cancelable; }
    // With false here the bus does not suspend the event, so delivery finishes inside the sending
    // call.
    bool isDelayable() const override { return false; }
    // Not virtual: subclasses take part through onReuse, called last. Arguments must be set after
    // this call, because it wipes them.
    void reuse(engine::EnumValue type, int user, bool isCancelableEvent) {
        eventTypeValue = type;
        userId = user;
        cancelable = isCancelableEvent;
        arg1 = 0;
        onReuse();
    }
    virtual void onReuse() {}
    int getUserID() const { return userId; }
    bool isEqualsUser(int user) const { return userId == user; }
    // Returns the base type, so in a chain on a subclass it has to come last:
    // setArg2(x).setArg1(3) compiles, while setArg1(3).setArg2(x) does not.
    Event_CommonUserEvent& setArg1(int value) {
        arg1 = value;
        return *this;
    }

    engine::EnumValue eventTypeValue;
    bool cancelable = false;
    int userId = 0;
    int arg1 = 0;
};

// One subclass per second argument's type, each reset to its default at reuse.
template <class Arg2>
class Event_CommonUserEventWith : public Event_CommonUserEvent {
public:
    using Event_CommonUserEvent::Event_CommonUserEvent;
    // Value-initialization gives 0 for the number types, an empty string, or an std::any that
    // holds nothing, which also releases the object held before.
    void onReuse() override { arg2 = Arg2{}; }
    Event_CommonUserEventWith& setArg2(Arg2 value) {
        arg2 = std::move(value);
        return *this;
    }
    Arg2 arg2{};
};

using Event_CommonUserEventObject = Event_CommonUserEventWith<std::any>;
using Event_CommonUserEventString = Event_CommonUserEventWith<std::string>;
using Event_CommonUserEventFloat = Event_CommonUserEventWith<float>;
using Event_CommonUserEventInt = Event_CommonUserEventWith<int>;
using Event_CommonUserEventInt64 = Event_CommonUserEventWith<std::int64_t>;

class Event_CommonUserEventObjectIntSet : public Event_CommonUserEvent {
public:
    using Event_CommonUserEvent::Event_CommonUserEvent;
    // A field added to this class must be reset here too, or a reused event would carry the
    // previous send's value.
    void onReuse() override {
        arg2.reset();
        arg3 = 0;
        arg4 = 0;
        arg5 = 0;
    }
    // These setters return this class, so setArg2 to setArg5 chain in any order; the inherited
    // setArg1 goes last.
    Event_CommonUserEventObjectIntSet& setArg2(std::any v) { arg2 = std::move(v); return *this; }
    Event_CommonUserEventObjectIntSet& setArg3(std::int64_t v) { arg3 = v; return *this; }
    Event_CommonUserEventObjectIntSet& setArg4(std::int64_t v) { arg4 = v; return *this; }
    Event_CommonUserEventObjectIntSet& setArg5(int v) { arg5 = v; return *this; }

    std::any arg2;
    std::int64_t arg3 = 0;
    std::int64_t arg4 = 0;
    int arg5 = 0;
};

class Event_CommonGameEvent : public EventBase {
public:
    Event_CommonGameEvent(engine::EnumValue type, bool isCancelableEvent)
        : eventTypeValue(type), cancelable(isCancelableEvent) {}
    // The scene object is not kept.
    template <class Object>
    Event_CommonGameEvent(engine::EnumValue type, Object*, bool isCancelableEvent)
        : Event_CommonGameEvent(type, isCancelableEvent) {}
    engine::EnumValue eventType() const override { return eventTypeValue; }
    bool isCancelable() const override { return cancelable; }
    bool isDelayable() const override { return false; }
    // Clears both base arguments before onReuse, so a subclass only looks after its own fields.
    void reuse(engine::EnumValue type, bool isCancelableEvent) {
        eventTypeValue = type;
        cancelable = isCancelableEvent;
        arg1 = 0;
        arg2.clear();
        onReuse();
    }
    virtual void onReuse() {}
    // As with the user events, the base setters return the base type, so setArg3 of the subclass
    // must precede them in a chain.
    Event_CommonGameEvent& setArg1(int v) { arg1 = v; return *this; }
    Event_CommonGameEvent& setArg2(std::string v) { arg2 = std::move(v); return *this; }

    engine::EnumValue eventTypeValue;
    bool cancelable = false;
    int arg1 = 0;
    std::string arg2;
};

class Event_CommonGameEventObject : public Event_CommonGameEvent {
public:
    using Event_CommonGameEvent::Event_CommonGameEvent;
    // Drops the held object at reuse, so an old payload does not reach the next receivers.
    void onReuse() override { arg3.reset(); }
    Event_CommonGameEventObject& setArg3(std::any v) { arg3 = std::move(v); return *this; }
    std::any arg3;
};
