// The event bus: numbering, start-up, delivery order, cancellation, delay locks, dead handlers,
// pooled events, focus and screen-mode notices.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/testing/Harness.h"
#include "framework/events/ComponentFramework.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/events/EventManager.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Sends events through EventManager and reads from this list which handlers ran and in what order;
// the fixture empties it before each test. Handlers are either methods of a Listener component,
// registered through its table, or lambdas registered without an owner, called class level here.
// performNewCommonEventArg takes the bus's cached event when that is free, while performEvent
// delivers an event that the test holds and can inspect afterwards. An event is free again only
// once it has been terminated, which is why several tests look at isDestroyed().
std::vector<std::string> g_calls;

// A component whose one instance handler appends its tag.
class Listener : public ComponentFramework {
public:
    // addComponent takes no arguments for the component, so the tag and priority of the next
    // Listener are passed through these statics.
    static inline std::string nextTag = "listener";
    static inline int priority = 2;

    const HandlerTable* eventHandlerTable() const override { return &table(); }
    // Copies the tag into the instance, since the static changes with the next Listener that is
    // made.
    void awake() override { tag = nextTag; }
    void eventStartWord(EventBase*) { g_calls.push_back(tag); }

    static const HandlerTable& table() {
        // Built per run so that the priority a test sets is the one registered.
        static HandlerTable t;
        // The same static object is assigned again at each call, so a pointer from an earlier call
        // stays valid but then shows the newest priority.
        t = HandlerTable{"Listener",
                         {handlerMethod<&Listener::eventStartWord>(
                             "eventStartWord", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD, priority)})}};
        return t;
    }
    std::string tag;
};

Listener* makeListener(const std::string& tag, int priority, const std::string& objectName = "listener") {
    // Both statics must be set before addComponent, which wakes the component and registers its
    // handler.
    Listener::nextTag = tag;
    Listener::priority = priority;
    return SceneObject::create(objectName)->addComponent<Listener>();
}

// A delayable event, which the game itself never sends.
class DelayableEvent : public Event_CommonEvent {
public:
    using Event_CommonEvent::Event_CommonEvent;
    // Locks count only on a delayable event; on a plain one getLock() changes nothing, as the
    // cancel test shows.
    bool isDelayable() const override { return true; }
    // Not cancelable through cancel(); a test marks it as a cancelable delayable event would be.
    void markCanceled() { canceled = true; }
};

struct EventBusTest : ::testing::Test {
    // Runs after the members are built, so whatever was recorded while the bus started is dropped
    // as well.
    void SetUp() override { g_calls.clear(); }
    Harness h;
    // Asking for the instance creates the bus, so start-up has already begun when a test body
    // starts. It needs the runtime, hence its place after h.
    EventManager* bus = EventManager::Instance();

    void classLevel(const engine::EnumValue& type, int priority, std::string tag) {
        // The null owner makes this a class-level handler. The tag is captured by value because
        // the bus keeps the lambda after this call returns.
        bus->registerEventProcessor(nullptr, type, priority, [tag](EventBase&) { g_calls.push_back(tag); });
    }
    void sendStartWord() { bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "", GAME_ACCESS{}); }
};

std::uint32_t numberOf(const engine::EnumValue& v) {
    std::uint32_t n = 0;
    // An ASSERT can't be used in a function that returns a value, so a failed lookup is reported
    // and the function still returns n.
    EXPECT_TRUE(EventAttributesLoader::getEventTypeNumberFromEnum(v, n)) << v.name();
    return n;
}

}  // namespace

TEST_F(EventBusTest, EnumsAreNumberedIntoOneSpace) {
    struct Case {
        engine::EnumValue value;
        std::uint32_t number;
    };
    // The enums follow each other without a gap: EVENT_SYSTEM ends at 20 and EVENT_USER_INPUT
    // begins at 21. A member added to an earlier enum would therefore move the numbers of the
    // later ones.
    for (Case c : {Case{EVENT_SYSTEM::EVENT_UNKNOWN, 0}, Case{EVENT_SYSTEM::EVENT_APPLICATION_EXIT, 15},
                   Case{EVENT_SYSTEM::EVENT_APPLICATION_SOUND_VOLUME_CHANGED, 20},
                   Case{EVENT_USER_INPUT::EVENT_USER_BUTTON_CLICK, 21},
                   Case{EVENT_COMMON_GUI::EVENT_COMMON_GUI_DATA_VIEW_APPLY, 25},
                   Case{EVENT_SCENE_TRANSITION::EVENT_BASE_BEGIN_TRANSITION, 33},
                   Case{GAME_EVENT::TRY_EVENT_START_WORD, 36}, Case{GAME_EVENT::TRY_EVENT_LAST, 42}}) {
        EXPECT_EQ(numberOf(c.value), c.number) << c.value.name();
    }
    // Starts at 99 so that the 0 written on failure is visible. 0 is also the number of
    // EVENT_UNKNOWN, so only the return value tells a failure from a real number.
    std::uint32_t n = 99;
    EXPECT_FALSE(EventAttributesLoader::getEventTypeNumberFromEnum(COMMON_STATE::CS_TRUE, n));
    EXPECT_EQ(n, 0u);
}

TEST_F(EventBusTest, CreationLogsTheStartUpInOrder) {
    h.frame();
    const std::vector<std::string> expected = {
        "coreSettings : loadSettings",
        "UniqueComponent <EventManager> created",
        "EventManager : EVENT_APPLICATION_INITALIZE",
        "UniqueComponent <KeyEventManager> created",
        "UniqueComponent <ExecuteManager> created",
        "EventManager : EVENT_APPLICATION_STARTUP",
        "EventManager : EVENT_APPLICATION_FOCUS_CHANGED : True",
        "EventManager : EVENT_SCENE_INITALIZE",
    };
    auto log = h.logTexts();
    std::vector<std::string> seen;
    // Keeps just the lines named in expected, so other lines may come between them. A line logged
    // twice is kept twice and fails the comparison.
    std::copy_if(log.begin(), log.end(), std::back_inserter(seen),
                 [&](const std::string& l) { return std::find(expected.begin(), expected.end(), l) != expected.end(); });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(bus->isAppHasFocus, COMMON_STATE::CS_TRUE);
    EXPECT_TRUE(bus->sceneObject()->keptAcrossLoads());
    EXPECT_EQ(bus->sceneObject()->name(), "[New EventManager Instance]");
}

TEST_F(EventBusTest, PrioritiesRunInOrderClassLevelFirstThenObjectsInRegistrationOrder) {
    makeListener("object p0", 0, "a");
    makeListener("object p2 first", 2, "b");
    makeListener("object p2 second", 2, "c");
    // Registered after the objects, yet it runs before both of them at priority 2: class level
    // comes first whatever the order of registration.
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 2, "class p2");
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 1, "class p1");
    // Priorities are limited to 0 to 4, so 7 becomes 4 and the -3 below becomes 0. There it runs
    // even before the object handler that was registered first.
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 7, "class p7 runs at 4");
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, -3, "class p-3 runs at 0");
    sendStartWord();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"class p-3 runs at 0", "object p0", "class p1", "class p2",
                                                 "object p2 first", "object p2 second", "class p7 runs at 4"}));
}

TEST_F(EventBusTest, NestedSendIsDeliveredBeforeTheHandlerGoesOn) {
    classLevel(GAME_EVENT::TRY_EVENT_TEST, 2, "inner");
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_START_WORD, 0, [this](EventBase&) {
        g_calls.push_back("outer before");
        bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_TEST, "");
        g_calls.push_back("outer after");
    });
    // Runs after "inner", although that handler has the later priority 2: priorities order the
    // handlers of one send, and the nested send is finished first.
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 1, "outer p1");
    sendStartWord();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer before", "inner", "outer after", "outer p1"}));
}

TEST_F(EventBusTest, CancelAtPriorityOneStopsTheRestAndTerminatesOnceAsSuspended) {
    class Counted : public Event_CommonEventCancelable {
    public:
        using Event_CommonEventCancelable::Event_CommonEventCancelable;
        void onTerminateEvent(bool suspend) override {
            // The base method must still run, as overriding it would otherwise replace the event's
            // own termination; the flag is recorded afterwards.
            Event_CommonEventCancelable::onTerminateEvent(suspend);
            terminations.push_back(suspend);
        }
        std::vector<bool> terminations;
    };
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 0, "p0");
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_START_WORD, 1, [](EventBase& e) {
        g_calls.push_back("p1 cancels");
        EXPECT_TRUE(e.cancel());
    });
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 2, "p2");
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 4, "p4");
    auto event = std::make_shared<Counted>(GAME_EVENT::TRY_EVENT_START_WORD);
    bus->performEvent(event);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p0", "p1 cancels"}));
    // One entry means a single termination, and true means that it was ended as suspended because
    // a handler canceled it.
    EXPECT_EQ(event->terminations, (std::vector<bool>{true}));

    // A plain event cannot be canceled.
    Event_CommonEvent plain(GAME_EVENT::TRY_EVENT_START_WORD);
    EXPECT_FALSE(plain.cancel());
    EXPECT_FALSE(plain.isCanceled());
    plain.getLock();
    EXPECT_FALSE(plain.isDelaying());
}

TEST_F(EventBusTest, DelayableEventWaitsForBothLocksToBeReleased) {
    std::shared_ptr<DelayableEvent> event = std::make_shared<DelayableEvent>(GAME_EVENT::TRY_EVENT_START_WORD);
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_START_WORD, 0, [](EventBase& e) {
        g_calls.push_back("p0 locks twice");
        // Locks are counted, so two calls need two releases. The other handlers of the event wait
        // while the count is above 0.
        e.getLock();
        e.getLock();
    });
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 1, "p1");
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 4, "p4");
    bus->performEvent(event);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p0 locks twice"}));
    h.frame();
    // One lock is left, so the next frames must deliver nothing.
    event->releaseLock();
    h.frame();
    EXPECT_EQ(g_calls.size(), 1u);
    h.frame();
    event->releaseLock();
    // Releasing the last lock doesn't deliver anything by itself; the bus picks the event up in
    // the next frame. It goes on with p1 and doesn't run p0 again.
    EXPECT_EQ(g_calls.size(), 1u);
    h.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p0 locks twice", "p1", "p4"}));
    EXPECT_TRUE(event->isDestroyed());
}

TEST_F(EventBusTest, DelayedEventCanceledWhileWaitingIsDroppedUnterminated) {
    auto event = std::make_shared<DelayableEvent>(GAME_EVENT::TRY_EVENT_START_WORD);
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_START_WORD, 0, [](EventBase& e) { e.getLock(); });
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 1, "p1");
    bus->performEvent(event);
    event->markCanceled();
    h.frame();
    event->releaseLock();
    h.frame(3);
    EXPECT_TRUE(g_calls.empty());
    // Dropping the event skips its termination, so it still counts as in use even though the bus
    // will not deliver it any more.
    EXPECT_FALSE(event->isDestroyed());
}

TEST_F(EventBusTest, DeadHandlerIsLoggedAtEverySendThenPurgedAtTheNextSceneLoad) {
    h.runtime().scenes().registerScene("First", 0, [](engine::Scene&) {});
    h.runtime().scenes().registerScene("Next", 1, [](engine::Scene&) {});
    h.runtime().scenes().loadScene("First");  // the very first load sends no after-load notice
    h.frame();
    auto* doomed = makeListener("doomed", 2, "doomed");
    makeListener("alive", 2, "alive");
    doomed->sceneObject()->destroyImmediate();
    // Cleared so that the counts below cover exactly the two sends.
    h.clearLog();
    sendStartWord();
    sendStartWord();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"alive", "alive"}));
    // A send skips the dead handler and reports it but doesn't remove it, so two sends give two
    // lines. The line after it names the event, its class and the priority, 2.
    EXPECT_EQ(h.countLogged("Unregistered Destroyed Action Founded"), 2u);
    EXPECT_EQ(h.countLogged("TRY_EVENT_START_WORD - Event_CommonEventArg on 2"), 2u);

    h.runtime().scenes().loadScene("Next");
    h.frame();
    EXPECT_TRUE(h.logged("OnLevelWasLoaded : 1"));
    h.clearLog();
    g_calls.clear();
    sendStartWord();
    // The missing line shows that the handler has left the list, since a send would report it
    // again if it were still there.
    EXPECT_FALSE(h.logged("Unregistered Destroyed Action Founded"));
}

TEST_F(EventBusTest, PooledEventIsReusedOnlyOnceFreeAndAnUnhandledOneStaysInUse) {
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 2, "h");
    sendStartWord();
    // Holding a reference keeps this event alive, so comparing addresses later can't be fooled by
    // reused memory.
    auto first = bus->cachedEvent_CommonEventArg;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isDestroyed());
    sendStartWord();
    EXPECT_EQ(bus->cachedEvent_CommonEventArg, first);  // reused

    // A nested send of the same class while the cached one is delivered gets a fresh event.
    std::vector<EventBase*> seen;
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_TEST, 2, [&](EventBase& e) { seen.push_back(&e); });
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, 2, [&](EventBase& e) {
        seen.push_back(&e);
        // The cached event is still being delivered and so not yet terminated, which forces the
        // nested send to make another one. The outer handler records its event first, so seen[0]
        // is the cached one.
        bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_TEST, "");
    });
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], first.get());
    EXPECT_NE(seen[1], first.get());

    // TRY_EVENT_CLEAR_WORD has no handler: the cached event is never terminated...
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_CLEAR_WORD, "");
    EXPECT_FALSE(bus->cachedEvent_CommonEventArg->isDestroyed());
    // ...so the next send of the class is a fresh event, not kept.
    seen.clear();
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_TEST, "");
    ASSERT_EQ(seen.size(), 1u);
    // Only the addresses are compared, as the fresh event may already be gone. The cached one is
    // still alive, so a different address is a different event.
    EXPECT_NE(seen[0], bus->cachedEvent_CommonEventArg.get());

    // The plain common event stays in use from start-up on (STARTUP has no handler).
    ASSERT_TRUE(bus->cachedEvent_CommonEvent);
    EXPECT_FALSE(bus->cachedEvent_CommonEvent->isDestroyed());
}

TEST_F(EventBusTest, ReusedEventStartsWithDefaultArguments) {
    Event_CommonEventArg event(GAME_EVENT::TRY_EVENT_START_WORD);
    EXPECT_FALSE(event.isDestroyed());
    EXPECT_EQ(event.arg1, "");
    EXPECT_FALSE(event.arg2.has_value());
    event.setArg1("x").setArg2(GAME_ACCESS{});
    // Terminating sets a state and frees nothing, so the object can still be read and used again.
    event.terminate(false);
    EXPECT_TRUE(event.isDestroyed());
    // Reuse has to reset the arguments along with the type and the destroyed state, or the next
    // send would carry the values of the last one.
    event.reuse(GAME_EVENT::TRY_EVENT_TEST);
    EXPECT_FALSE(event.isDestroyed());
    EXPECT_EQ(event.arg1, "");
    EXPECT_FALSE(event.arg2.has_value());
    EXPECT_EQ(event.eventType(), engine::EnumValue(GAME_EVENT::TRY_EVENT_TEST));

    Event_CommonEventArgCancelable cancelable(GAME_EVENT::TRY_EVENT_START_WORD);
    EXPECT_TRUE(cancelable.cancel());
    // A cancel mark left over from the last use would make the reused event count as canceled from
    // the start.
    cancelable.reuse(GAME_EVENT::TRY_EVENT_START_WORD);
    EXPECT_FALSE(cancelable.isCanceled());
}

TEST_F(EventBusTest, EventWithoutANumberIsAnErrorAndRunsNothing) {
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 2, "h");
    // COMMON_STATE has no event numbers, so the lookup fails and the bus reports the type by name
    // instead of sending it.
    bus->performEvent(std::make_shared<Event_CommonEvent>(COMMON_STATE::CS_TRUE));
    EXPECT_TRUE(h.logged("Can't perform Event. type : CS_TRUE"));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventBusTest, FailingHandlerStopsTheSendAndTheRuntimeCatchesIt) {
    bus->registerEventProcessor(nullptr, GAME_EVENT::TRY_EVENT_START_WORD, 1,
                                [](EventBase&) { throw std::runtime_error("handler failed"); });
    classLevel(GAME_EVENT::TRY_EVENT_START_WORD, 2, "after");
    // The send comes from an update, so the exception passes through the runtime, which catches it
    // and logs the component. Sent from the test body, it would end the test.
    class Sender : public engine::Component {
    public:
        void update() override {
            // The flag is set before the send, so the exception can't cause a second send in the
            // next frame.
            if (!std::exchange(sent, true)) EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");
        }
        bool sent = false;
    };
    SceneObject::create("sender")->addComponent<Sender>();
    h.frame(2);
    EXPECT_TRUE(g_calls.empty());
    // The exception left the send before its termination, so the cached event stays in use.
    EXPECT_FALSE(bus->cachedEvent_CommonEventArg->isDestroyed());
    EXPECT_TRUE(h.logged("Exception in sender (Sender) (pass 0): handler failed"));
}

TEST_F(EventBusTest, PauseAndFocusNoticesReportFocusChanges) {
    std::vector<bool> focus;
    bus->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_FOCUS_CHANGED, 2, [&](EventBase& e) {
        // The cast is unchecked and relies on the bus sending this event type with this class.
        focus.push_back(static_cast<Event_ApplicationFocusChanged&>(e).isGotFocus());
    });
    h.runtime().setPaused(true);
    h.runtime().setPaused(false);
    h.runtime().setPaused(true);  // already unfocused: nothing
    h.runtime().setFocused(false);  // a focus notice reports focused, whatever its flag
    // The first pause reports false. Resuming reports nothing, so the second pause finds the focus
    // already lost, and the focus notice then gives the single true.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(EventManager::IsAppHasFocus());
}

TEST_F(EventBusTest, FullScreenChangeIsSentOnceBeforeThatFramesUpdate) {
    std::vector<std::string> order;
    bus->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_SCREEN_MODE_CHANGED, 2,
                                [&](EventBase&) { order.push_back("mode"); });
    bus->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_VELKIN_UPDATE, 2, [&](EventBase&) { order.push_back("update"); });
    // A first frame gets the start-up notices out of the way, and what it recorded is cleared.
    h.frame();
    order.clear();
    h.runtime().device().setFullScreen(true);
    h.frame(2);
    // Two frames give two updates but one mode notice, so the change is not reported again while
    // the mode stays the same.
    EXPECT_EQ(order, (std::vector<std::string>{"mode", "update", "update"}));
}

TEST_F(EventBusTest, TwoComponentsOfOneClassRunInCreationOrder) {
    makeListener("first", 2, "one");
    makeListener("second", 2, "two");
    sendStartWord();
    // Handlers are registered per instance, so two components of one class each get the event, in
    // order of creation at equal priority.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
}
