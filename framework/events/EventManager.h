#pragma once
// The event bus. Delivers events synchronously, priority by priority (0 first), inside the call
// that sends them; within a priority class-level handlers run before object-tied ones, each in
// registration order. A handler tied to a destroyed object is skipped (and logged) until the
// next scene load purges it. The bus also turns the application's life into events.

#include <any>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "framework/core/CommonState.h"
#include "framework/core/UniqueComponent.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/HandlerTable.h"

class EventManager : public UniqueComponent<EventManager> {
public:
    static constexpr int EVENT_PRIORITY_COUNT = 5;
    static constexpr int EVENT_FIRST_PRIORITY = 0;
    static constexpr int EVENT_SECOND_PRIORITY = 1;
    static constexpr int EVENT_AVERAGE_PRIORITY = 2;
    static constexpr int EVENT_NEXT_TO_LAST_PRIORITY = 3;
    static constexpr int EVENT_LAST_PRIORITY = 4;

    class EventQueue {
    public:
        struct EventMonitorData {
            engine::Handle<engine::SceneObject> dependency;
            int priority = 0;
            EventProcessor action;
            engine::HandleId target;  // the object whose method the action calls, when known
        };
        struct Processor {
            std::uint64_t id;
            EventProcessor action;
        };

        void perform(const std::shared_ptr<EventBase>& eventBase) { performContinue(eventBase, 0); }
        void performContinue(const std::shared_ptr<EventBase>& eventBase, int currentPrioirty);
        void registerMoniterTarget(engine::SceneObject* dependency, int priority, EventProcessor action,
                                   engine::HandleId target);
        void unregisterDestroyed();

        // Deques: a handler that registers another handler must not move the one that is running.
        std::array<std::deque<Processor>, EVENT_PRIORITY_COUNT> processors;
        std::array<std::unique_ptr<std::deque<EventMonitorData>>, EVENT_PRIORITY_COUNT> monitorList;
    };

    // The bus's class is set up on its first use in a run (framework settings loaded once).
    static EventManager* Instance();
    static void checkInstance();

    void onCreate() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;
    void onGUI() override;
    void onSceneLoaded(int buildIndex) override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // With no dependency object the handler is class-level. Returns an id for unregistering.
    std::uint64_t registerEventProcessor(engine::SceneObject* dependencyObject, const engine::EnumValue& eventTypeEnum,
                                         int priority, EventProcessor processor);
    std::uint64_t internal_RegisterEventProcessor(engine::SceneObject* dependencyObject, std::uint32_t eventType,
                                                  int priority, EventProcessor processor,
                                                  engine::HandleId target = {});
    void unregisterEventProcessor(std::uint32_t eventType, int priority, std::uint64_t processorId);

    void performEvent(const std::shared_ptr<EventBase>& eventBase);
    void performNewCommonEvent(const engine::EnumValue& eventType);
    void performNewCommonEventCancelable(const engine::EnumValue& eventType);
    void performNewCommonEventArg(const engine::EnumValue& eventType, std::string arg1);
    void performNewCommonEventArg(const engine::EnumValue& eventType, std::string arg1, std::any arg2);
    void performNewCommonEventArgCancelable(const engine::EnumValue& eventType, std::string arg1, std::any arg2);
    void performNewCommonEventArgInt(const engine::EnumValue& eventType, std::string arg1, int arg2, std::any arg3);
    void performNewCommonEventArgIntCancelable(const engine::EnumValue& eventType, std::string arg1, int arg2,
                                               std::any arg3);
    void performNewCommonEventArgInt64(const engine::EnumValue& eventType, std::string arg1, std::int64_t arg2);

    void changedApplicationFocus(bool currentState);
    void changedApplicationFocus();
    void unloadDestroyedEventProcessor();
    static bool IsAppHasFocus();

    // Class-level state, fresh for every run.
    static std::unordered_map<std::uint32_t, std::unique_ptr<EventQueue>>& dicEventQueue();
    static bool loadCoreSettings();

    // The pooled events (empty until their first send).
    std::shared_ptr<Event_CommonEvent> cachedEvent_CommonEvent;
    std::shared_ptr<Event_CommonEventArg> cachedEvent_CommonEventArg;
    std::shared_ptr<Event_CommonEventArgInt> cachedEvent_CommonEventArgInt;
    std::shared_ptr<Event_CommonEventArgInt64> cachedEvent_CommonEventArgInt64;
    std::shared_ptr<Event_CommonEventCancelable> cachedEvent_CommonEventCancelable;
    std::shared_ptr<Event_CommonEventArgCancelable> cachedEvent_CommonEventArgCancelable;
    std::shared_ptr<Event_CommonEventArgIntCancelable> cachedEvent_CommonEventArgIntCancelable;
    COMMON_STATE isAppHasFocus = COMMON_STATE::CS_UNKNOWN;
    bool currentScreenmode = false;
    std::shared_ptr<Event_ApplicationFocusChanged> cachedEvent_ApplicationFocusChanged;

private:
    struct ClassState {
        bool initialized = false;
        bool loadCoreSettings = false;
        std::unordered_map<std::uint32_t, std::unique_ptr<EventQueue>> dicEventQueue;
        std::uint64_t nextProcessorId = 1;
    };
    static ClassState& classState();
    static void classFirstUse();

    template <class E, class Setup>
    void performPooled(std::shared_ptr<E>& cached, const engine::EnumValue& eventType, Setup setup);
};
