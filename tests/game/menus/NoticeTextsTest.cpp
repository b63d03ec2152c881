// The notices of the menu screens promise only what the game does, in both languages: a level-up
// (the speed level bought on the upgrade screen, or a runner's level) claims no faster run, since
// the run's speed comes from the runner's own level; the ad cool-down notice names no timer, since
// none is shown; the upgrade screen's hint sells levels and runners, not speed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

namespace {

struct Language {
    explicit Language(const char* code) { engine::Settings::shared().set("language", code); }
    ~Language() { engine::Settings::shared().set("language", ""); }
};

}  // namespace

TEST(NoticeTexts, SayNothingTheScreensDoNotDo) {
    struct Case {
        const char* language;
        const char* key;
        std::vector<std::string> unsaid;
    };
    const Case cases[] = {
        {"en", "STR_UPGRADE_SUCCESS", {"faster", "speed"}},
        {"ko", "STR_UPGRADE_SUCCESS", {"빠르", "속도"}},
        {"en", "STR_WAIT_AD_COOLTIME", {"timer"}},
        {"ko", "STR_WAIT_AD_COOLTIME", {"타이머"}},
        {"en", "STR_GET_POINT", {"faster", "speed"}},
        {"ko", "STR_GET_POINT", {"빠르", "속도"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        Language language(c.language);
        engine::testing::HarnessOptions o;
        o.resources = LEXI_RESOURCES;
        engine::testing::Harness h(o);
        auto* tables = engine::SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        h.frame();
        ASSERT_EQ(QVTableManager::GetLanguageCodeBySystemLanguage(), c.language);
        ASSERT_TRUE(tables->IsKey(c.key));
        const std::string text = tables->GetString(c.key);
        EXPECT_FALSE(text.empty());
        for (const std::string& word : c.unsaid) EXPECT_EQ(text.find(word), std::string::npos) << text;
    }
}
