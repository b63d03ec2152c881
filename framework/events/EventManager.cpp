/*
 * Routes each event to a queue chosen by its type number and walks that queue's five priorities
 * until the event ends, is canceled or asks to wait. Registration files handlers into the queue as
 * class-level or object-tied. The performNew functions fill a pooled event and pass it to
 * performEvent, which finds the queue and starts performContinue at priority 0. The component's
 * lifecycle callbacks feed the same path, so frame ticks, scene loads and focus changes are
 * ordinary events. The queues live in per-run class state rather than in the component, and
 * classFirstUse must run before they are touched.
 */
#include "framework/events/EventManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/TypeName.h"
#include "engine/platform/Device.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/input/InputManager.h"
#include "framework/logging/Debug.h"
#include "framework/screen/ResolutionManager.h"
#include "framework/settings/coreSettings.h"

namespace {

// The result indexes the per-priority arrays directly, so it must stay in 0 to 4: 9 becomes 4 and
// -3 becomes 0.
int clampPriority(int priority) { return std::clamp(priority, 0, EventManager::EVENT_PRIORITY_COUNT - 1); }

// Start-up and scene events are announced, so the log shows the application's life in order.
void announce(std::string_view what) { Debug::Log(fmt::format("EventManager : {0}", what)); }

}  // namespace

EventManager::ClassState& EventManager::classState() {
    static engine::RunScoped<ClassState> s;
    return s.get();
}

void EventManager::classFirstUse() {
    auto& s = classState();
    if (s.initialized) return;
    // Set before the settings load, so a call back into the bus from loadSettings returns at the
    // check above instead of starting the set-up again.
    s.initialized = true;
    s.dicEventQueue.clear();
    if (!s.loadCoreSettings) {
        coreSettings::loadSettings();
        s.loadCoreSettings = true;
    }
}

// Going through classFirstUse lets handlers be registered before the component exists; the set-up
// clears the map just once, so onCreate does not lose them.
std::unordered_map<std::uint32_t, std::unique_ptr<EventManager::EventQueue>>& EventManager::dicEventQueue() {
    classFirstUse();
    return classState().dicEventQueue;
}

// Reads the flag without triggering the first-use set-up, so it can still report false.
bool EventManager::loadCoreSettings() { return classState().loadCoreSettings; }

EventManager* EventManager::Instance() {
    classFirstUse();
    return UniqueComponent<EventManager>::Instance();
}

void EventManager::checkInstance() {
    classFirstUse();
    UniqueComponent<EventManager>::checkInstance();
}

void EventManager::onCreate() {
    classFirstUse();
    auto& s = classState();
    // After classFirstUse the flag is still false only if that set-up has not finished, as when
    // this runs from inside its loadSettings call.
    if (!s.loadCoreSettings) {
        coreSettings::loadSettings();
        s.loadCoreSettings = true;
    }
    // A component that does not become the instance stops here and sends none of the start-up
    // events.
    if (!setInstance()) return;
    // Must come before the first send, because performEvent asks the loader for the event's
    // number.
    EventAttributesLoader::load();
    announce("EVENT_APPLICATION_INITALIZE");
    performNewCommonEvent(EVENT_SYSTEM::EVENT_APPLICATION_INITALIZE);
    // The baseline that update() compares against, taken once the initialize handlers have run and
    // before the start-up handlers do.
    currentScreenmode = ResolutionManager::ScreenMode();
    announce("EVENT_APPLICATION_STARTUP");
    performNewCommonEvent(EVENT_SYSTEM::EVENT_APPLICATION_STARTUP);
    // isAppHasFocus starts as CS_UNKNOWN, so the first report counts as a change whichever way it
    // goes.
    changedApplicationFocus(InputManager::isForegroundWindow());
}

void EventManager::start() {
    announce("EVENT_SCENE_INITALIZE");
    performNewCommonEvent(EVENT_SYSTEM::EVENT_SCENE_INITALIZE);
}

void EventManager::update() {
    bool fullScreen = engine::Device::shared().fullScreen();
    // The stored mode is replaced only after the send, so a handler reading currentScreenmode
    // still sees the old one. It then takes the value read at the top of this call, so a switch
    // made by a handler is noticed on the next update.
    if (fullScreen != currentScreenmode) {
        performNewCommonEvent(EVENT_SYSTEM::EVENT_APPLICATION_SCREEN_MODE_CHANGED);
        currentScreenmode = fullScreen;
    }
    performNewCommonEvent(EVENT_SYSTEM::EVENT_VELKIN_UPDATE);
}

void EventManager::lateUpdate() { performNewCommonEvent(EVENT_SYSTEM::EVENT_VELKIN_UPDATE_LATE); }
void EventManager::fixedUpdate() { performNewCommonEvent(EVENT_SYSTEM::EVENT_VELKIN_UPDATE_FIXED); }
void EventManager::onGUI() { performNewCommonEvent(EVENT_SYSTEM::EVENT_VELKIN_ON_GUI); }

void EventManager::onSceneLoaded(int buildIndex) {
    // Purging first means the scene event below does not meet, and log, handlers whose objects
    // went away with the old scene.
    unloadDestroyedEventProcessor();
    Debug::Log(fmt::format("OnLevelWasLoaded : {0}", buildIndex));
    announce("EVENT_SCENE_INITALIZE");
    performNewCommonEvent(EVENT_SYSTEM::EVENT_SCENE_INITALIZE);
}

// The platform's pause notice reports not focused and its focus notice focused, whatever flag
// comes with either.
void EventManager::onApplicationPause(bool) { changedApplicationFocus(false); }
void EventManager::onApplicationFocus(bool) { changedApplicationFocus(true); }

// Returns 0 for an empty processor, for an event type the loader does not know, and for a handler
// tied to an object. Only a class-level handler gets an id that unregisterEventProcessor can use.
std::uint64_t EventManager::registerEventProcessor(engine::SceneObject* dependencyObject,
                                                   const engine::EnumValue& eventTypeEnum, int priority,
                                                   EventProcessor processor) {
    if (!processor) return 0;
    std::uint32_t number = 0;
    if (!EventAttributesLoader::getEventTypeNumberFromEnum(eventTypeEnum, number)) return 0;
    return internal_RegisterEventProcessor(dependencyObject, number, priority, std::move(processor));
}

std::uint64_t EventManager::internal_RegisterEventProcessor(engine::SceneObject* dependencyObject,
                                                            std::uint32_t eventType, int priority,
                                                            EventProcessor processor, engine::HandleId target) {
    if (!processor) return 0;
    auto& queues = dicEventQueue();
    auto& queue = queues[eventType];
    // The map lookup above inserts a null pointer for a new type. Filling it at once keeps the
    // rule that each queue in the map exists, which the send, unregister and purge code rely on
    // when they dereference without a check.
    if (!queue) queue = std::make_unique<EventQueue>();
    int p = clampPriority(priority);
    if (dependencyObject && dependencyObject->isAlive()) {
        queue->registerMoniterTarget(dependencyObject, p, std::move(processor), target);
        // Object-tied handlers have no id: they leave through unregisterDestroyed once their
        // object is gone.
        return 0;
    }
    // One counter serves all event types and starts at 1, which leaves 0 free to mean that there
    // is no id.
    std::uint64_t id = classState().nextProcessorId++;
    queue->processors[static_cast<std::size_t>(p)].push_back(EventQueue::Processor{id, std::move(processor)});
    return id;
}

void EventManager::unregisterEventProcessor(std::uint32_t eventType, int priority, std::uint64_t processorId) {
    auto& queues = dicEventQueue();
    auto it = queues.find(eventType);
    if (it == queues.end()) return;
    // Clamped as at registration, so a handler registered with priority 9 is found with 9 or 4.
    // Only this one priority is searched; with another priority or an unknown id nothing is
    // removed.
    auto& list = it->second->processors[static_cast<std::size_t>(clampPriority(priority))];
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.id == processorId; });
    if (found != list.end()) list.erase(found);
}

// Expects a priority already clamped by the caller. The list is created on first use, so a null
// entry in monitorList means that no object was ever tied at that priority.
void EventManager::EventQueue::registerMoniterTarget(engine::SceneObject* dependency, int priority,
                                                     EventProcessor action, engine::HandleId target) {
    auto& list = monitorList[static_cast<std::size_t>(priority)];
    if (!list) list = std::make_unique<std::deque<EventMonitorData>>();
    list->push_back(EventMonitorData{engine::Handle<engine::SceneObject>(dependency), priority, std::move(action), target});
}

// Runs the priorities from currentPrioirty upward; performEvent enters with 0 and a delayed event
// re-enters where it left off. Cancel and delay are tested only after a whole priority has run, so
// a handler that cancels at priority 1 does not stop the others at 1, but 2 to 4 are not reached.
// Every path that finishes calls terminate, with true for a canceled event and false for one that
// ran through.
void EventManager::EventQueue::performContinue(const std::shared_ptr<EventBase>& eventBase, int currentPrioirty) {
    for (int p = currentPrioirty;; ++p) {
        if (p >= EVENT_PRIORITY_COUNT) {
            eventBase->terminate(false);
            return;
        }
        auto& classLevel = processors[static_cast<std::size_t>(p)];
        auto& monitors = monitorList[static_cast<std::size_t>(p)];
        if (classLevel.empty() && !monitors) continue;

        // A handler may register more handlers; those run from the next send on.
        const std::size_t classCount = classLevel.size();
        // The second bound covers a list that shrinks because a handler unregistered something
        // during the loop.
        for (std::size_t i = 0; i < classCount && i < classLevel.size(); ++i) classLevel[i].action(*eventBase);
        if (monitors) {
            const std::size_t count = monitors->size();
            for (std::size_t i = 0; i < count && i < monitors->size(); ++i) {
                auto& monitor = (*monitors)[i];
                if (monitor.dependency.get()) {
                    monitor.action(*eventBase);
                } else {
                    // The dead entry is only logged, not erased, since erasing here would shift
                    // the entries this loop is indexing.
                    Debug::Log("Unregistered Destroyed Action Founded");
                    // typeid on a reference to a polymorphic base yields the dynamic class, so the
                    // log names the concrete event.
                    const EventBase& event = *eventBase;
                    Debug::Log(fmt::format("{0} - {1} on {2}", event.eventType().name(),
                                           engine::typeName(typeid(event)), p));
                }
            }
        }

        // Tested before the delay, so an event that is both canceled and delaying ends at once
        // instead of waiting.
        if (eventBase->isCancelable() && eventBase->isCanceled()) {
            eventBase->terminate(true);
            return;
        }
        if (eventBase->isDelayable() && eventBase->isDelaying()) {
            // The copy keeps the event alive while it waits, after the sender has let go of its
            // own pointer. The queue is captured as a raw pointer; it sits behind a unique_ptr in
            // the map, so adding other event types does not move it.
            std::shared_ptr<EventBase> held = eventBase;
            // The priority that asked for the delay is not repeated: a delay at 1 resumes at 2,
            // and one at 4 resumes at 5, which simply terminates the event.
            const int next = p + 1;
            CommonUtility::executeCoroutineConditionDelay([held] { return !held->isDelaying(); },
                                                          [held] { return held->isCanceled(); },
                                                          [this, held, next] { performContinue(held, next); });
            return;
        }
    }
}

void EventManager::EventQueue::unregisterDestroyed() {
    for (auto& list : monitorList) {
        if (!list) continue;
        // An entry goes when its dependency is gone, or when the dependency lives but the known
        // target of the call does not. A target index of 0 means no target was recorded, so the
        // dependency alone decides.
        std::erase_if(*list, [](const EventMonitorData& m) {
            if (!m.dependency.get()) return true;
            return m.target.index != 0 && !engine::detail::lookupHandle(m.target);
        });
    }
}

void EventManager::unloadDestroyedEventProcessor() {
    for (auto& [number, queue] : dicEventQueue()) queue->unregisterDestroyed();
}

// Looks the queue up with find, so sending does not create queues. A type that nobody has
// registered for returns here without terminate being called on the event.
void EventManager::performEvent(const std::shared_ptr<EventBase>& eventBase) {
    if (!eventBase) return;
    std::uint32_t number = 0;
    if (!EventAttributesLoader::getEventTypeNumberFromEnum(eventBase->eventType(), number)) {
        Debug::LogError(fmt::format("Can't perform Event. type : {0}", eventBase->eventType().name()));
        return;
    }
    auto& queues = dicEventQueue();
    auto it = queues.find(number);
    if (it == queues.end()) return;
    it->second->performContinue(eventBase, 0);
}

// Keeps one event object per class to avoid an allocation on each send. The object is stored in
// the cache before delivery, so a handler that sends the same class again finds it busy and gets a
// fresh one. Exactly one branch runs, and with it setup runs once, which is why the callers'
// lambdas may move their captured arguments out.
template <class E, class Setup>
void EventManager::performPooled(std::shared_ptr<E>& cached, const engine::EnumValue& eventType, Setup setup) {
    if (!cached) {
        cached = std::make_shared<E>(eventType);
        setup(*cached);
        performEvent(cached);
    } else if (cached->isDestroyed()) {
        cached->reuse(eventType);
        setup(*cached);
        performEvent(cached);
    } else {
        // Still being delivered (or never terminated): a fresh event, not kept.
        auto fresh = std::make_shared<E>(eventType);
        setup(*fresh);
        performEvent(fresh);
    }
}

void EventManager::performNewCommonEvent(const engine::EnumValue& eventType) {
    performPooled(cachedEvent_CommonEvent, eventType, [](Event_CommonEvent&) {});
}

void EventManager::performNewCommonEventCancelable(const engine::EnumValue& eventType) {
    performPooled(cachedEvent_CommonEventCancelable, eventType, [](Event_CommonEventCancelable&) {});
}

void EventManager::performNewCommonEventArg(const engine::EnumValue& eventType, std::string arg1) {
    // Sets only arg1; arg2 stays as construction or reuse left it.
    performPooled(cachedEvent_CommonEventArg, eventType, [&](Event_CommonEventArg& e) { e.setArg1(std::move(arg1)); });
}

void EventManager::performNewCommonEventArg(const engine::EnumValue& eventType, std::string arg1, std::any arg2) {
    // Shares its pooled object with the overload above, since both send the same event class.
    performPooled(cachedEvent_CommonEventArg, eventType,
                  [&](Event_CommonEventArg& e) { e.setArg1(std::move(arg1)).setArg2(std::move(arg2)); });
}

void EventManager::performNewCommonEventArgCancelable(const engine::EnumValue& eventType, std::string arg1,
                                                      std::any arg2) {
    performPooled(cachedEvent_CommonEventArgCancelable, eventType,
                  [&](Event_CommonEventArgCancelable& e) { e.setArg1(std::move(arg1)).setArg2(std::move(arg2)); });
}

void EventManager::performNewCommonEventArgInt(const engine::EnumValue& eventType, std::string arg1, int arg2,
                                               std::any arg3) {
    performPooled(cachedEvent_CommonEventArgInt, eventType, [&](Event_CommonEventArgInt& e) {
        e.setArg1(std::move(arg1)).setArg2(arg2).setArg3(std::move(arg3));
    });
}

void EventManager::performNewCommonEventArgIntCancelable(const engine::EnumValue& eventType, std::string arg1,
                                                         int arg2, std::any arg3) {
    performPooled(cachedEvent_CommonEventArgIntCancelable, eventType, [&](Event_CommonEventArgIntCancelable& e) {
        e.setArg1(std::move(arg1)).setArg2(arg2).setArg3(std::move(arg3));
    });
}

void EventManager::performNewCommonEventArgInt64(const engine::EnumValue& eventType, std::string arg1,
                                                 std::int64_t arg2) {
    performPooled(cachedEvent_CommonEventArgInt64, eventType,
                  [&](Event_CommonEventArgInt64& e) { e.setArg1(std::move(arg1)).setArg2(arg2); });
}

void EventManager::changedApplicationFocus(bool currentState) {
    COMMON_STATE state = CommonUtility::booleanToCommonState(currentState);
    if (state == isAppHasFocus) return;
    // Stored before the send, so handlers that call IsAppHasFocus see the new state, and a nested
    // report of the same state stops at the check above.
    isAppHasFocus = state;
    if (!cachedEvent_ApplicationFocusChanged) cachedEvent_ApplicationFocusChanged = std::make_shared<Event_ApplicationFocusChanged>();
    cachedEvent_ApplicationFocusChanged->focusState = currentState;
    announce(fmt::format("EVENT_APPLICATION_FOCUS_CHANGED : {0}", logtext::of(currentState)));
    performEvent(cachedEvent_ApplicationFocusChanged);
}

void EventManager::changedApplicationFocus() { changedApplicationFocus(InputManager::isForegroundWindow()); }

// CS_UNKNOWN also gives false, so this is not focused until the first report arrives.
bool EventManager::IsAppHasFocus() { return Instance()->isAppHasFocus == COMMON_STATE::CS_TRUE; }
