// Finding handlers in the tables: accepted forms, the four error texts, ranges and markers.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "framework/events/ComponentFramework.h"
#include "framework/events/EventAttributesLoader.h"
#include "framework/events/EventManager.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Builds two handler tables, one for a component class and one for class-level functions, and
// checks which entries end up listening on the event bus. Handlers that run append their names to
// one shared list, so a test sends an event and compares the list to see who ran and in what
// order. The fixture starts the harness, then the bus, then adds the component, so registration
// and its error logs are already done when a test body begins. Tests that look inside the queues
// use the event's number as key and a marker's last argument as the slot.
LEXI_ENUM(PLAIN_ENUM, int, PLAIN_A, PLAIN_B)

std::vector<std::string> g_calls;

class Forms : public ComponentFramework {
public:
    const HandlerTable* eventHandlerTable() const override { return &table(); }

    void noArgument() { g_calls.push_back("noArgument"); }
    // A null event is recorded under its own text, so a test can tell a call without an event from
    // one that carried it.
    void anyEvent(EventBase* e) { g_calls.push_back(e ? "anyEvent" : "anyEvent none"); }
    // Takes a derived event class. An event of another class still causes the call, but with null,
    // and the list then shows "onlyArgEvents none".
    void onlyArgEvents(Event_CommonEventArg* e) { g_calls.push_back(e ? "onlyArgEvents" : "onlyArgEvents none"); }
    // Refused at registration for its second parameter, so its name must not turn up in the list.
    void twoArguments(EventBase*, int) { g_calls.push_back("twoArguments"); }
    void notAnEvent(int) { g_calls.push_back("notAnEvent"); }
    // Has an accepted parameter but an int result. It is left out with no log line, so its absence
    // from the list is the sole sign that it was refused.
    int withResult(EventBase*) {
        g_calls.push_back("withResult");
        return 1;
    }
    // Suspends for one frame between its two entries, which lets a test see whether the sender
    // waited for the end.
    engine::Task asTask(EventBase*) {
        g_calls.push_back("task begins");
        co_await engine::nextFrame();
        g_calls.push_back("task ends");
    }
    void ranged(EventBase*) { g_calls.push_back("ranged"); }
    void twoMarkers(EventBase*) { g_calls.push_back("twoMarkers"); }
    // The empty parameter list is an accepted form, so the errors logged for this method come from
    // its markers alone.
    void badMarkers() { g_calls.push_back("badMarkers"); }

    // The table is a function-local static, built on the first call and then shared by the
    // component and by the test that passes it to the loader directly.
    static const HandlerTable& table() {
        // Entry order matters: the first test expects the handlers of TRY_EVENT_START_WORD to run
        // in the order they stand here.
        static const HandlerTable t{
            "Forms",
            {
                handlerMethod<&Forms::noArgument>("noArgument", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)}),
                handlerMethod<&Forms::anyEvent>("anyEvent", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)}),
                handlerMethod<&Forms::onlyArgEvents>("onlyArgEvents", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)}),
                handlerMethod<&Forms::twoArguments>("twoArguments", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)}),
                handlerMethod<&Forms::notAnEvent>("notAnEvent", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)}),
                handlerMethod<&Forms::withResult>("withResult", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)}),
                handlerMethod<&Forms::asTask>("asTask", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_CLEAR_WORD)}),
                handlerMethod<&Forms::ranged>("ranged", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_STARTUP,
                                                                               EVENT_SYSTEM::EVENT_APPLICATION_EXIT, 2)}),
                handlerMethod<&Forms::twoMarkers>("twoMarkers",
                                                  {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_TEST, 0),
                                                   EventHandlerAttribute(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, 3)}),
                handlerMethod<&Forms::badMarkers>(
                    "badMarkers",
                    {EventHandlerAttribute(),
                     EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_STARTUP, GAME_EVENT::TRY_EVENT_TEST, 2),
                     EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_EXIT, EVENT_SYSTEM::EVENT_APPLICATION_STARTUP, 2),
                     EventHandlerAttribute(PLAIN_ENUM::PLAIN_B, 2)}),
            }};
        return t;
    }
};

void classNoArgument() { g_calls.push_back("class noArgument"); }
void classTwo(EventBase*, EventBase*) {}
// Its entries are plain functions, not members of Forms, so they can be called with no object at
// hand.
const HandlerTable& classTable() {
    static const HandlerTable t{
        "ClassLevel",
        {handlerMethod<&classNoArgument>("classNoArgument", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD, 4)}),
         handlerMethod<&classTwo>("classTwo", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD)})}};
    return t;
}

// Members are initialised in the order they are declared: the harness must exist before the bus,
// and the bus before the component. SetUp runs after all three and drops whatever was recorded
// while they were made.
struct HandlerRegistrationTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    Harness h;
    EventManager* bus = EventManager::Instance();
    Forms* forms = SceneObject::create("forms")->addComponent<Forms>();
};

}  // namespace

TEST_F(HandlerRegistrationTest, WrongFormsAreLoggedWithTheirTextsAndSkipped) {
    // Of the last three texts, the first belongs to the empty marker, the second to the two ranges
    // and the third to PLAIN_ENUM, which is an enum but not one of events.
    const std::vector<std::string> errors = {
        "Event handler has an argument invalid! - Forms.twoArguments",
        "Event handler has an argument invalid! - Forms.notAnEvent",
        "Event handler attribute has an argument invalid! - Forms.badMarkers",
        "Event handler multiple event type is invalid! - Forms.badMarkers",
        "Event handler event type is not event type enum! - Forms.badMarkers",
    };
    for (const auto& e : errors) EXPECT_TRUE(h.logged(e)) << e;
    // The two invalid ranges: ends from two enums, and an end before its start.
    EXPECT_EQ(h.countLogged("Event handler multiple event type is invalid! - Forms.badMarkers"), 2u);
    EXPECT_FALSE(h.logged("Event handler has an argument invalid! - Forms.withResult"));  // skipped silently

    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");
    // The exact list also proves that twoArguments, notAnEvent and withResult were not registered,
    // though they carry the same event.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"noArgument", "anyEvent", "onlyArgEvents"}));
}

TEST_F(HandlerRegistrationTest, DerivedParameterGetsTheEventOnlyForItsExactClass) {
    // This call sends an event that is not an Event_CommonEventArg. anyEvent takes the base class
    // and still receives it, while onlyArgEvents is called with null.
    bus->performNewCommonEvent(GAME_EVENT::TRY_EVENT_START_WORD);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"noArgument", "anyEvent", "onlyArgEvents none"}));
}

TEST_F(HandlerRegistrationTest, RangeRegistersOneHandlerForEveryNumber) {
    // The last number belongs to the range: 2 through 15 must have a listener and 16 must not.
    for (int n = 2; n <= 15; ++n) {
        auto& queues = EventManager::dicEventQueue();
        auto it = queues.find(static_cast<std::uint32_t>(n));
        // ASSERT, not EXPECT, because the next lines dereference the iterator and then the slot.
        ASSERT_NE(it, queues.end()) << n;
        ASSERT_TRUE(it->second->monitorList[2]) << n;
        EXPECT_EQ(it->second->monitorList[2]->size(), 1u) << n;
    }
    auto& queues = EventManager::dicEventQueue();
    auto sixteen = queues.find(16u);
    // Number 16 may have no queue at all, or a queue whose slot 2 is empty; both mean that the
    // range did not reach it.
    EXPECT_TRUE(sixteen == queues.end() || !sixteen->second->monitorList[2]);
    // An event that the marker does not name, but which lies between its two ends, must reach the
    // handler once.
    bus->performNewCommonEvent(EVENT_SYSTEM::EVENT_APPLICATION_WINDOW_SIZE);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ranged"}));
}

TEST_F(HandlerRegistrationTest, MethodWithTwoMarkersIsRegisteredOncePerMarker) {
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_TEST, "");
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"twoMarkers", "twoMarkers"}));
    auto& queues = EventManager::dicEventQueue();
    // The keys are the events' numbers, 41 for TRY_EVENT_TEST and 39 for
    // TRY_EVENT_UPDATE_WORD_LIST, and slots 0 and 3 come from the two markers.
    EXPECT_TRUE(queues.at(41u)->monitorList[0]);
    EXPECT_TRUE(queues.at(39u)->monitorList[3]);
}

TEST_F(HandlerRegistrationTest, TaskResultRunsOnTheBusWithoutHoldingTheSend) {
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_CLEAR_WORD, "");
    // The send has returned while the task is suspended at its co_await, so the second entry is
    // still missing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"task begins"}));
    // After its co_await the task uses just the global list. Reading a member of Forms there would
    // touch an object that is already destroyed.
    forms->sceneObject()->destroyImmediate();  // the task is the bus's, not the component's
    h.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"task begins", "task ends"}));
}

TEST_F(HandlerRegistrationTest, ClassLevelScanTakesOnlyClassMethodsOfTheTable) {
    // With null for the objects there is no instance to call, so this scan is limited to the
    // table's class-level functions.
    EventAttributesLoader::registerEventHandlers(classTable(), nullptr, nullptr);
    EXPECT_TRUE(h.logged("Event handler has an argument invalid! - ClassLevel.classTwo"));
    bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");
    // The fixture's component handles this event too, so the list has earlier entries and the test
    // looks at the last one.
    EXPECT_EQ(g_calls.back(), "class noArgument");

    // Instance methods of a table are not class-level handlers.
    g_calls.clear();
    // The fixture's component already logged this same text during setup; without clearing the log
    // the check below would find that old line.
    h.clearLog();
    EventAttributesLoader::registerEventHandlers(Forms::table(), nullptr, nullptr);
    EXPECT_FALSE(h.logged("Event handler has an argument invalid! - Forms.twoArguments"));
}

TEST_F(HandlerRegistrationTest, LoadRunsOncePerRun) {
    EXPECT_TRUE(EventAttributesLoader::isLoaded());
    // The count is taken before the second load, so a load that registered its handlers again
    // would show as a larger number.
    auto before = EventManager::dicEventQueue().at(1u)->processors[0].size();
    EventAttributesLoader::load();
    EXPECT_EQ(EventManager::dicEventQueue().at(1u)->processors[0].size(), before);
    EXPECT_EQ(before, 3u);  // the key watcher, the plug-in path, the quit controller
}

// Uses no fixture, since the fixture creates the bus before its component and so would hide the
// order tested here.
TEST(HandlerRegistration, ComponentMadeBeforeAnyBusBringsTheBusUpFirst) {
    Harness h;
    g_calls.clear();
    // existing() reports the bus without creating it, whereas Instance() would bring it up and
    // spoil the test.
    EXPECT_EQ(EventManager::existing(), nullptr);
    SceneObject::create("forms")->addComponent<Forms>();
    ASSERT_NE(EventManager::existing(), nullptr);
    auto log = h.logTexts();
    auto startup = std::find(log.begin(), log.end(), "EventManager : EVENT_APPLICATION_STARTUP");
    auto firstError = std::find(log.begin(), log.end(), "Event handler has an argument invalid! - Forms.twoArguments");
    // Compares positions in the log. If the startup line were missing, its iterator would be
    // end(), which is not less than any other, and the check would fail.
    EXPECT_LT(startup, firstError);
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");
    EXPECT_FALSE(g_calls.empty());
}

TEST(HandlerRegistration, DependencyObjectIsMadeWhenNoneIsGiven) {
    Harness h;
    auto* forms = SceneObject::create("forms")->addComponent<Forms>();
    EventAttributesLoader::registerEventHandlers(forms, nullptr);
    // The name of the new object is put together from the scene object's name and the component's
    // class, here "forms" and "Forms".
    EXPECT_NE(h.runtime().findObject("[Dependency Object Of forms (Forms)]"), nullptr);
}
