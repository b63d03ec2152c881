#pragma once
// Each class declares its marked handler methods in a static table, in declaration order:
//
//     const HandlerTable& KeyEventManager::handlerTable() {
//         static const HandlerTable table{"KeyEventManager", {
//             handlerMethod<&KeyEventManager::initalize>("initalize",
//                 {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_INITALIZE, 0)}),
//         }};
//         return table;
//     }
//
// The method's form is read from its signature, so forms the loader must refuse (two
// parameters, a parameter that is no event, a result other than nothing or a task) can still be
// written down and are reported when the table is scanned.

#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/events/EventBase.h"
#include "framework/events/EventHandlerAttribute.h"

using EventProcessor = std::function<void(EventBase&)>;

struct HandlerMethod {
    std::string_view methodName;
    bool isStatic = false;
    bool validParameters = false;  // none, or one event pointer
    bool usableResult = false;     // nothing, or a task (instance methods)
    std::vector<EventHandlerAttribute> markers;
    // Builds the handler. `self` is the object whose method runs (null for class-level methods);
    // `taskHost` starts a returned task.
    std::function<EventProcessor(engine::Object* self, std::function<void(engine::Task)> taskHost)> make;
    // The component the handler calls into, to test whether it still lives; null id when none.
    std::function<engine::HandleId(engine::Object* self)> target;
};

struct HandlerTable {
    std::string_view className;
    std::vector<HandlerMethod> methods;
    const HandlerTable* base = nullptr;  // inherited instance handlers
};

namespace handler_detail {

template <class T>
struct MethodTraits;

template <class R, class C, class... Args>
struct MethodTraits<R (C::*)(Args...)> {
    using Result = R;
    using Class = C;
    static constexpr bool isStatic = false;
    using ArgTuple = std::tuple<Args...>;
    static constexpr std::size_t arity = sizeof...(Args);
};

template <class R, class... Args>
struct MethodTraits<R (*)(Args...)> {
    using Result = R;
    using Class = void;
    static constexpr bool isStatic = true;
    using ArgTuple = std::tuple<Args...>;
    static constexpr std::size_t arity = sizeof...(Args);
};

template <class A>
constexpr bool isEventPointer() {
    if constexpr (std::is_pointer_v<A>) {
        using E = std::remove_cv_t<std::remove_pointer_t<A>>;
        return std::is_base_of_v<EventBase, E>;
    } else {
        return false;
    }
}

// The event as the method's parameter: the exact class it names, else none.
template <class A>
A convertEvent(EventBase& event) {
    using E = std::remove_cv_t<std::remove_pointer_t<A>>;
    if constexpr (std::is_same_v<E, EventBase>) {
        return &event;
    } else {
        return typeid(event) == typeid(E) ? static_cast<A>(&event) : nullptr;
    }
}

}  // namespace handler_detail

template <auto Method>
HandlerMethod handlerMethod(std::string_view name, std::vector<EventHandlerAttribute> markers) {
    using Traits = handler_detail::MethodTraits<decltype(Method)>;
    using R = typename Traits::Result;
    HandlerMethod m;
    m.methodName = name;
    m.isStatic = Traits::isStatic;
    m.markers = std::move(markers);

    constexpr bool validParameters = [] {
        if constexpr (Traits::arity == 0) return true;
        else if constexpr (Traits::arity == 1)
            return handler_detail::isEventPointer<std::tuple_element_t<0, typename Traits::ArgTuple>>();
        else return false;
    }();
    constexpr bool returnsTask = std::is_same_v<R, engine::Task>;
    constexpr bool usable = std::is_void_v<R> || (returnsTask && !Traits::isStatic);
    m.validParameters = validParameters;
    m.usableResult = usable;

    if constexpr (validParameters && usable) {
        m.make = [](engine::Object* script, std::function<void(engine::Task)> taskHost) -> EventProcessor {
            using C = typename Traits::Class;
            C* self = nullptr;
            if constexpr (!Traits::isStatic) {
                self = dynamic_cast<C*>(script);
                if (!self) return {};
            }
            auto call = [self](EventBase& event) -> R {
                if constexpr (Traits::isStatic) {
                    (void)self;
                    if constexpr (Traits::arity == 0) return Method();
                    else return Method(handler_detail::convertEvent<std::tuple_element_t<0, typename Traits::ArgTuple>>(event));
                } else {
                    auto* object = self;
                    if constexpr (Traits::arity == 0) return (object->*Method)();
                    else
                        return (object->*Method)(
                            handler_detail::convertEvent<std::tuple_element_t<0, typename Traits::ArgTuple>>(event));
                }
            };
            if constexpr (Traits::isStatic) {
                return call;
            } else {
                // The object is called only while it lives.
                {
                    engine::Handle<C> alive(self);
                    if constexpr (returnsTask) {
                        return [alive, call, taskHost](EventBase& e) {
                            if (alive.get() && taskHost) taskHost(call(e));
                        };
                    } else {
                        return [alive, call](EventBase& e) {
                            if (alive.get()) call(e);
                        };
                    }
                }
            }
        };
        if constexpr (!Traits::isStatic) {
            using C = typename Traits::Class;
            static_assert(std::is_base_of_v<engine::Object, C>, "instance handlers belong to engine objects");
            m.target = [](engine::Object* self) -> engine::HandleId {
                auto* object = dynamic_cast<C*>(self);
                return object ? object->handleId() : engine::HandleId{};
            };
        }
    }
    return m;
}
