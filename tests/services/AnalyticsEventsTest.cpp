// The analytics events: the standard event and the description sent as both parameters, the
// language part and the course marker, and the start-up check's login event or error.

#include <gtest/gtest.h>

#include <functional>

#include "data/courses/SelectLevelManager.h"
#include "engine/core/Settings.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/FirebaseManager.h"
#include "ServicesWorld.h"

using engine::FakeAnalytics;

namespace {

// The fixture records the events in a fake service, so each test can compare exactly what one call
// sent. The course manager is made as well, because stage events take their course marker from it.
struct AnalyticsEventsTest : ::testing::Test {
    services_test::World w;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    FirebaseManager* firebase = nullptr;
    SelectLevelManager* level = nullptr;

    void SetUp() override {
        // The fake has to be in place before the FirebaseManager is made, since making it runs the
        // start-up check, which already sends an event.
        engine::AnalyticsService::setShared(analytics);
        level = w.make<SelectLevelManager>("SelectLevelManager");
        w.strings();
        firebase = w.make<FirebaseManager>("FirebaseManager");
        // Drops the login event of the start-up check. Otherwise only() would find two events
        // after the first call.
        analytics->clear();
    }
    // Expects exactly one event since the last clear and empties the record, so the next call in a
    // loop starts from nothing. The size check does not stop the test, so an empty record gives a
    // blank event instead of reading past the end.
    FakeAnalytics::Event only() {
        auto events = analytics->events();
        EXPECT_EQ(events.size(), 1u);
        analytics->clear();
        return events.empty() ? FakeAnalytics::Event{} : events[0];
    }
    // Builds the expected event. The same description stands under both keys, and item_id comes
    // first because the parameters are compared in order.
    static FakeAnalytics::Event event(const char* name, const std::string& description) {
        return {name, {{"item_id", description}, {"content_type", description}}};
    }
};

}  // namespace

TEST_F(AnalyticsEventsTest, EachMethodSendsItsEventWithTheDescriptionTwice) {
    // Stage and section are passed counting from 0 and sent counting from 1: (2, 1) becomes "3
    // stage : 2 section". The level 7 of the level-up call does not appear in its text. The three
    // social network clicks are share events, while the shared links go out as select_content.
    struct Case {
        std::function<void(FirebaseManager&)> call;
        const char* event;
        const char* description;
    } cases[] = {
        {[](FirebaseManager& f) { f.Log_BuyCharacter("Runner_Cat"); }, "select_content", "buy character - Runner_Cat"},
        {[](FirebaseManager& f) { f.Log_LevelUpCharacter("Runner_Cat", 7); }, "select_content", "levelup character - Runner_Cat"},
        {[](FirebaseManager& f) { f.Log_WatchAd(); }, "select_content", "watch ad"},
        {[](FirebaseManager& f) { f.Log_RecieveQuestReward(); }, "select_content", "receive quest reward"},
        {[](FirebaseManager& f) { f.Log_ChangeLanguage("ja"); }, "select_content", "change language-(ja)"},
        {[](FirebaseManager& f) { f.Log_PlayStageSection(2, 1); }, "select_content", "(ko) 3 stage : 2 section"},
        {[](FirebaseManager& f) { f.Log_PlayMywordList(); }, "select_content", "(ko) play my word list"},
        {[](FirebaseManager& f) { f.Log_ClickSnsFacebook(); }, "share", "facebook"},
        {[](FirebaseManager& f) { f.Log_ClickSnsTwitter(); }, "share", "twitter"},
        {[](FirebaseManager& f) { f.Log_ClickSnsInstagram(); }, "share", "instagram"},
        {[](FirebaseManager& f) { f.Log_ClickGameReview(); }, "select_content", "gamereview clicked"},
        {[](FirebaseManager& f) { f.Log_ClickOtherGame(); }, "select_content", "othergame clicked"},
        {[](FirebaseManager& f) { f.Log_GotoGameReview(); }, "select_content", "goto gamereview"},
        {[](FirebaseManager& f) { f.Log_ShareKakaoLink("option:ko"); }, "select_content", "share kakao link-(option:ko)"},
        {[](FirebaseManager& f) { f.Log_ShareTwitterLink("final section:ko"); }, "select_content", "share twitter-(final section:ko)"},
        {[](FirebaseManager& f) { f.Log_BattleAward(); }, "select_content", "BattleAward"},
        {[](FirebaseManager& f) { f.Log_Study(); }, "select_content", "StudyContentsUse"},
        {[](FirebaseManager& f) { f.Log_WordImage(); }, "select_content", "WordImageUse"},
    };
    for (const auto& c : cases) {
        c.call(*firebase);
        // The description is added to the message because several rows send the same event name,
        // and it tells which call failed.
        EXPECT_EQ(only(), event(c.event, c.description)) << c.description;
    }
}

TEST_F(AnalyticsEventsTest, CourseGamesCarryTheLanguageAndTheCourseMarker) {
    // The marker stands directly after the language, without a space. Basic has none, and neither
    // has 42, a value outside the courses listed here: it is sent like Basic and not refused.
    // Stage 9, section 19 becomes "10 stage : 20 section".
    struct Case {
        LevelType course;
        int stage, section;
        const char* description;
    } cases[] = {
        {LevelType::Kids, 0, 0, "(ko)[kids] 1 stage : 1 section"},
        {LevelType::Basic, 2, 1, "(ko) 3 stage : 2 section"},
        {LevelType::Toeic_700, 9, 19, "(ko)[toeic_700] 10 stage : 20 section"},
        {LevelType::Toeic_800, 0, 4, "(ko)[toeic_800] 1 stage : 5 section"},
        {LevelType::Toeic_900, 1, 0, "(ko)[toeic_900] 2 stage : 1 section"},
        {static_cast<LevelType>(42), 0, 0, "(ko) 1 stage : 1 section"},
    };
    for (const auto& c : cases) {
        // The course is read anew for each event, so changing the field is enough and the managers
        // need not be made again.
        level->m_levelType = c.course;
        firebase->Log_PlayStageSection(c.stage, c.section);
        EXPECT_EQ(only(), event("select_content", c.description));
    }
}

TEST(AnalyticsLanguage, WithNoLanguageChosenTheDeviceLanguageIsNamedInEnglish) {
    // These names are words such as "Korean", where a chosen language is sent as its code, "(ko)".
    // A device language that is not known, such as "xx", is sent as "(Unknown)" and the event
    // still goes out.
    struct Case {
        const char* device;
        const char* description;
    } cases[] = {
        {"en", "(English) play my word list"},
        {"ko", "(Korean) play my word list"},
        {"ja", "(Japanese) play my word list"},
        {"nl", "(Dutch) play my word list"},
        {"xx", "(Unknown) play my word list"},
    };
    for (const auto& c : cases) {
        services_test::World w;
        // Without this key no language counts as chosen, and the name comes from the device
        // language set on the next line. Both have to be settled before w.strings() and the
        // manager are made.
        w.prefs().deleteKey("language_code");
        engine::Settings::shared().set("language", c.device);
        auto analytics = std::make_shared<FakeAnalytics>();
        engine::AnalyticsService::setShared(analytics);
        w.strings();
        auto* firebase = w.make<FirebaseManager>("FirebaseManager");
        analytics->clear();
        firebase->Log_PlayMywordList();
        // The setting outlives this World. It is cleared before the ASSERT because a failed ASSERT
        // leaves the test at once and would pass the language on to later tests.
        engine::Settings::shared().set("language", "");
        // Exactly one event has to be there before the next line reads index 0.
        ASSERT_EQ(analytics->events().size(), 1u);
        EXPECT_EQ(analytics->events()[0].parameters[0].value, c.description) << c.device;
    }
}

TEST(AnalyticsStartUp, TheCheckReportsALoginOrLogsTheStatus) {
    // onWorker makes the fake finish the check on another thread. The outcome must be the same
    // either way: a login event when the dependencies are available, otherwise no event and an
    // error that names the status. A null error means that the case expects no such message.
    struct Case {
        engine::analytics::DependencyStatus status;
        bool onWorker;
        bool login;
        const char* error;
    } cases[] = {
        {engine::analytics::DependencyStatus::Available, false, true, nullptr},
        {engine::analytics::DependencyStatus::Available, true, true, nullptr},
        {engine::analytics::DependencyStatus::UnavailableMissing, true, false,
         "Could not resolve all analytics dependencies: UnavailableMissing"},
        {engine::analytics::DependencyStatus::UnavailableUpdateRequired, false, false,
         "Could not resolve all analytics dependencies: UnavailableUpdateRequired"},
    };
    for (const auto& c : cases) {
        // A new World for each case lets its first FirebaseManager become the registered instance
        // and run the check again.
        services_test::World w;
        auto analytics = std::make_shared<FakeAnalytics>();
        analytics->status = c.status;
        analytics->completeOnWorkerThread = c.onWorker;
        engine::AnalyticsService::setShared(analytics);
        auto* first = w.make<FirebaseManager>("FirebaseManager");
        EXPECT_TRUE(w.h.logged("FirebaseManager is Awake"));
        // No frame is stepped before this, so the login event must be there as soon as the manager
        // has been made, even when the check finished on a worker.
        auto events = analytics->events();
        EXPECT_EQ(events.size(), c.login ? 1u : 0u);
        if (c.login) {
            // The login event carries no parameters, unlike the other events, which send the
            // description twice.
            EXPECT_EQ(events[0], (FakeAnalytics::Event{"login", {}}));
        }
        if (c.error) {
            EXPECT_TRUE(w.h.logged(c.error));
        }
        // A later copy runs no check of its own.
        w.make<FirebaseManager>("FirebaseManager (copy)");
        // The count is still 1 after two managers were made, and Instance() still gives the first,
        // so the login is not reported a second time.
        EXPECT_EQ(analytics->checks, 1);
        EXPECT_EQ(FirebaseManager::Instance(), first);
    }
}

TEST(AnalyticsDesktop, EventsReachTheFileInTheDataFolder) {
    services_test::World w;
    engine::AnalyticsService::setShared(nullptr);  // the desktop service
    w.strings();
    // Two events come from this line: the login when the manager is made, then the watched ad.
    // Both have to be in the file when it is read below, with no frame or quit in between.
    w.make<FirebaseManager>("FirebaseManager")->Log_WatchAd();
    auto text = w.h.runtime().dataFolder().readFile("analytics.jsonl");
    // Stops the test when the file does not exist, because the searches below read through the
    // optional.
    ASSERT_TRUE(text.has_value());
    // The search starts at the name, so whatever stands before it on the line is not checked. The
    // name, the parameters, their order and the closing braces have to match to the letter.
    EXPECT_NE(text->find(R"("name":"login","parameters":{}})"), std::string::npos);
    EXPECT_NE(text->find(R"("name":"select_content","parameters":{"item_id":"watch ad","content_type":"watch ad"}})"),
              std::string::npos);
}
