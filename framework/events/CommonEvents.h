/*
 * Carries the data of one send from the sender to its handlers. The general classes take their
 * event value at construction, while the special ones return a fixed value. Arguments are filled
 * by chained setters. In the general classes termination only sets a flag, and reuse() clears the
 * state of the last send, each level resetting its own fields after its base. A class that gains a
 * field must therefore reset it in reuse(), or the old value reaches the next send.
 */
#pragma once
// The event classes the bus and the game send. The Event_CommonEvent family is pooled by the
// bus: a terminated ("destroyed") event is free to be reused for the next send of its class.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/events/EventBase.h"
#include "framework/events/EventEnums.h"

class Event_CommonEvent : public EventBase {
public:
    explicit Event_CommonEvent(engine::EnumValue type) : eventTypeValue(type) {}

    engine::EnumValue eventType() const override { return eventTypeValue; }
    bool isCancelable() const override { return false; }
    bool isDelayable() const override { return false; }
    // The suspend flag is ignored, so a cancelled run frees the event just as a completed one
    // does. A holder should not read the event after this point, since the next reuse() overwrites
    // its type and arguments.
    void onTerminateEvent(bool) override { destroyed = true; }
    // Readies the event for another send: in use again, arguments back to their defaults.
    virtual void reuse(engine::EnumValue type) {
        destroyed = false;
        eventTypeValue = type;
    }
    bool isDestroyed() const { return destroyed; }

    bool destroyed = false;
    engine::EnumValue eventTypeValue;
};

class Event_CommonEventCancelable : public Event_CommonEvent {
public:
    using Event_CommonEvent::Event_CommonEvent;
    bool isCancelable() const override { return true; }
    void reuse(engine::EnumValue type) override {
        Event_CommonEvent::reuse(type);
        // The flag lives in EventBase and outlasts a send. Without this line, an event cancelled
        // once would start its next send already cancelled. The plain form needs no such reset,
        // because cancel() never sets the flag on an event that is not cancelable.
        canceled = false;
    }
};

// The argument fields of the pooled classes, shared by their plain and cancelable forms.
template <class Base, class Self>
class CommonEventArgFields : public Base {
public:
    using Base::Base;
    // The base runs first, so the in-use flag, the type and, in cancelable forms, the cancel flag
    // are reset as well. The arguments are dropped here and not at termination, so an object held
    // in arg2 lives on until the next reuse.
    void reuse(engine::EnumValue type) override {
        Base::reuse(type);
        arg1.clear();
        arg2.reset();
    }
    // Returns the concrete class, so a chain such as setArg1(...).setArg2(...) still ends in the
    // full event type. The cast holds only while Self is the class that derives from this
    // template.
    Self& setArg1(std::string value) {
        arg1 = std::move(value);
        return static_cast<Self&>(*this);
    }
    Self& setArg2(std::any value) {
        arg2 = std::move(value);
        return static_cast<Self&>(*this);
    }

    std::string arg1;
    std::any arg2;  // empty: none
};

// Differs from the form above by an int in second place, which moves the std::any to arg3. The int
// has no empty state: 0 means either unset or a real zero.
template <class Base, class Self>
class CommonEventArgIntFields : public Base {
public:
    using Base::Base;
    void reuse(engine::EnumValue type) override {
        Base::reuse(type);
        arg1.clear();
        arg2 = 0;
        arg3.reset();
    }
    Self& setArg1(std::string value) {
        arg1 = std::move(value);
        return static_cast<Self&>(*this);
    }
    Self& setArg2(int value) {
        arg2 = value;
        return static_cast<Self&>(*this);
    }
    Self& setArg3(std::any value) {
        arg3 = std::move(value);
        return static_cast<Self&>(*this);
    }

    std::string arg1;
    int arg2 = 0;
    std::any arg3;
};

class Event_CommonEventArg : public CommonEventArgFields<Event_CommonEvent, Event_CommonEventArg> {
public:
    using CommonEventArgFields::CommonEventArgFields;
};

class Event_CommonEventArgCancelable
    : public CommonEventArgFields<Event_CommonEventCancelable, Event_CommonEventArgCancelable> {
public:
    using CommonEventArgFields::CommonEventArgFields;
};

class Event_CommonEventArgInt : public CommonEventArgIntFields<Event_CommonEvent, Event_CommonEventArgInt> {
public:
    using CommonEventArgIntFields::CommonEventArgIntFields;
};

class Event_CommonEventArgIntCancelable
    : public CommonEventArgIntFields<Event_CommonEventCancelable, Event_CommonEventArgIntCancelable> {
public:
    using CommonEventArgIntFields::CommonEventArgIntFields;
};

// Has no cancelable twin, so it needs no template and its setters return their own type directly.
class Event_CommonEventArgInt64 : public Event_CommonEvent {
public:
    using Event_CommonEvent::Event_CommonEvent;
    void reuse(engine::EnumValue type) override {
        Event_CommonEvent::reuse(type);
        arg1.clear();
        arg2 = 0;
    }
    Event_CommonEventArgInt64& setArg1(std::string value) {
        arg1 = std::move(value);
        return *this;
    }
    Event_CommonEventArgInt64& setArg2(std::int64_t value) {
        arg2 = value;
        return *this;
    }

    std::string arg1;
    std::int64_t arg2 = 0;
};

class Event_ApplicationFocusChanged : public EventBase {
public:
    Event_ApplicationFocusChanged() = default;
    explicit Event_ApplicationFocusChanged(bool focus) : focusState(focus) {}
    engine::EnumValue eventType() const override { return EVENT_SYSTEM::EVENT_APPLICATION_FOCUS_CHANGED; }
    bool isCancelable() const override { return false; }
    bool isDelayable() const override { return false; }
    // Unlike the pooled classes, this has no in-use flag and its type is fixed, so only the focus
    // state changes. It does not override the reuse() of Event_CommonEvent, which is not a base
    // here.
    Event_ApplicationFocusChanged& reuse(bool focus) {
        focusState = focus;
        return *this;
    }
    bool isGotFocus() const { return focusState; }
    bool isLostFocus() const { return !focusState; }

    bool focusState = false;
};

// Cancelable, so a handler can veto the load by calling cancel().
class Event_RequestLoadLevel : public EventBase {
public:
    engine::EnumValue eventType() const override { return EVENT_SYSTEM::EVENT_APPLICATION_REQUEST_LOAD_LEVEL; }
    bool isCancelable() const override { return true; }
    bool isDelayable() const override { return false; }

    std::optional<std::string> sceneName;  // none for a load by index
    // The default of -1 is no valid index, so an unset index can be told from scene 0.
    int sceneIndex = -1;
    bool async = false;
    bool additive = false;
};

class Event_DumpInfo : public EventBase {
public:
    engine::EnumValue eventType() const override { return EVENT_SYSTEM::EVENT_APPLICATION_REQUEST_DUMP_INFO; }
    bool isCancelable() const override { return false; }
    bool isDelayable() const override { return false; }
    // Every line is closed with a newline, the last one too. Adding "a" and "b" stores "a\nb\n",
    // and print("\r\n") gives "a\r\nb\r\n". A newline inside a line is replaced in the same way.
    void addLine(const std::string& line) {
        sb += line;
        sb += '\n';
    }
    std::string print(const std::string& lineEnd) const;

    std::string sb;
};
