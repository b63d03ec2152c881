// The data-driven texts of the game's popups stay inside their boxes in both content languages:
// the result popup, the pause popup, the two dialogs, the question board's fail popups and the
// menu popups, each label given the widest text it can show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "data/strings/QVTableManager.h"
#include "data/strings/Tbl_String.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Rect;
using engine::SceneObject;

// Runs once per content language: the fixture switches the language setting, starts a harness on
// the game's resources and puts a string table manager and an empty canvas in it. The test then
// builds a table of popup templates, label paths and candidate texts from that manager. Each popup
// is instantiated alone on the canvas, and each text is set, drawn for one frame and measured line
// by line against the label's screen rectangle. The setting must be in place before the harness
// starts, and a frame must pass between setting a text and measuring it.
struct Language {
    explicit Language(const char* code) { engine::Settings::shared().set("language", code); }
    ~Language() { engine::Settings::shared().set("language", ""); }
};

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

// What a label can show: one text, or the widest of several.
struct Label {
    // Path below the popup's root, as SceneObject::find takes it; a path that finds nothing fails
    // the test.
    const char* path;
    // Each text is set and measured in turn, so nobody has to work out beforehand which one is the
    // widest.
    std::vector<std::string> texts;
};
struct Popup {
    const char* templateName;
    std::vector<Label> labels;
};

// The test parameter is the language code, which the member `language` hands to the settings.
class PopupTextFitTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Without a font there are no lines to measure. The skip leaves SetUp at once and keeps
        // the test body from running, so `tables` and `canvas` staying null does no harm.
        if (engine::TextRenderer::findFont().empty()) GTEST_SKIP() << "no font installed";
        h.backend().setScreenSize(450, 800);
        registerGameScenes(h.runtime());
        // No scene is loaded here, so the string manager is added by hand; the frame that follows
        // runs before the test body asks it for any string.
        tables = SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        h.frame();
        canvas = engine::ui::canvas("Canvas", 0);
    }
    std::string str(const char* key) const { return tables->GetString(key); }
    // Only the keys are taken from the dictionary; the text comes from GetString, the same lookup
    // the other labels use.
    std::vector<std::string> allStrings() const {
        std::vector<std::string> out;
        for (const auto& [key, value] : tables->m_table_string->dicString) out.push_back(tables->GetString(key));
        return out;
    }
    // Each quest name appears with both progress forms, a count and a distance, which makes twelve
    // texts from six keys. The result popup draws name and progress in one label, so they have to
    // fit together.
    std::vector<std::string> quests() const {
        std::vector<std::string> out;
        for (const char* key : {"STR_QUEST_COMPLETE_3_STAR", "STR_QUEST_RUN_3000_METER", "STR_QUEST_ACTION_COMBO",
                                "STR_QUEST_ALL_CLEAR_RACE", "STR_QUEST_NEXT_CHALLENGE_OPEN", "STR_QUEST_PLAY_MY_WORD_LIST"}) {
            out.push_back(str(key) + " (10/10)");
            out.push_back(str(key) + " (2999m/3000m)");
        }
        return out;
    }

    // The same six quests without progress, because the quest row has a separate "Value" label for
    // the numbers.
    std::vector<std::string> questTexts() const {
        std::vector<std::string> out;
        for (const char* key : {"STR_QUEST_COMPLETE_3_STAR", "STR_QUEST_RUN_3000_METER", "STR_QUEST_ACTION_COMBO",
                                "STR_QUEST_ALL_CLEAR_RACE", "STR_QUEST_NEXT_CHALLENGE_OPEN", "STR_QUEST_PLAY_MY_WORD_LIST"})
            out.push_back(str(key));
        return out;
    }

    // Must stay declared above `h`: members are built in this order and destroyed in reverse, so
    // the language is set before the harness exists and changed again only after it is gone.
    Language language{GetParam()};
    // The lambda is called on the spot, so the options can be filled in inside a member
    // initializer.
    engine::testing::Harness h{[] {
        engine::testing::HarnessOptions o;
        o.resources = LEXI_RESOURCES;
        return o;
    }()};
    // Plain pointers into the harness's scene, set in SetUp; the fixture does not delete them.
    QVTableManager* tables = nullptr;
    SceneObject* canvas = nullptr;
};

}  // namespace

TEST_P(PopupTextFitTest, EveryLineStaysInsideItsLabel) {
    // The marathon box shows these three parts in one label, so they are measured as one joined
    // text.
    const std::string marathon = str("STR_MARATHON") + " " + str("STR_RUN_DIST") + " 42195.5m";
    // Built inside the test and not as a static table, because str() needs the manager that SetUp
    // creates for the current language.
    const std::vector<Popup> popups = {
        {"Prefabs/Game/GameResult",
         {{"TitleBar/Text", {str("STR_GAME_RESULT")}},
          {"NowDesc", {str("STR_RUN_DIST")}},
          {"BestDesc", {str("STR_BEST_RUN_DIST")}},
          {"NowDistance", {"123456m"}},
          {"BestDistance", {"123456m"}},
          {"Marathon/Dialog", {str("STR_MARATHON_DIALOG")}},
          {"Marathon/Distance", {marathon}},
          {"Info", {str("MSG_UPLOAD_RANKING")}},
          {"QuestProceed/Text", quests()}}},
        {"Prefabs/Game/GamePause", {{"Title", {str("STR_GAME_PAUSE")}}}},
        // A dialog may carry any message of the string table.
        {"Prefabs/Popup/Popup DialogOk", {{"Title", {str("STR_NOTICE")}}, {"Desc", allStrings()}}},
        {"Prefabs/Popup/Popup DialogYesNo",
         {{"Title", {str("STR_NOTICE"), "알림"}}, {"Desc", {str("STR_RECOMMEND_FRIEND"), "게임을 종료하시겠습니까?"}}}},
        {"Prefabs/Question/Result Fail 1", {{"Banner/Text", {str("STR_QUESTION_FAIL_1")}}}},
        {"Prefabs/Question/Result Fail 2", {{"Banner/Text", {str("STR_QUESTION_FAIL_2")}}}},
        {"Prefabs/Question/Result Fail 3", {{"Banner/Text", {str("STR_QUESTION_FAIL_3")}}}},
        {"Prefabs/Popup/Popup Quest", {{"TitleBar/Title", {str("STR_QUEST")}}, {"BtnClose/Text", {str("STR_CLOSE")}}}},
        {"Prefabs/Popup/Content Quest",
         {{"Content", questTexts()},
          {"Value", {"(<color=#ff0048ff>2999m</color>/3000m)"}},
          {"Reward", {str("STR_REWARD")}},
          {"RewardCount", {"X10"}},
          {"BtnRewardActive/Text", {str("STR_COMPLETE"), "10/10"}}}},
        {"Prefabs/GameOption/GameOption",
         {{"TitleBar/Title", {str("STR_OPTION")}},
          {"Settings/SoundLabel", {str("STR_OPTION_SOUND")}},
          {"Settings/VibrateLabel", {str("STR_OPTION_VIBRATE")}},
          {"Settings/BackgroundVolumeLabel", {str("STR_OPTION_BACKGROUND_VOLUME")}},
          {"Settings/EffectVolumeLabel", {str("STR_OPTION_EFFECT_VOLUME")}},
          {"Settings/WordVolumeLabel", {str("STR_OPTION_WORD_VOLUME")}},
          {"Services/BtnSelectLevel/Text", {str("STR_OPTION_SELECT_LEVEL")}},
          {"Services/BtnLanguage/Text", {str("STR_OPTION_LANGUAGE")}},
          {"Services/BtnLeaderboard/Text", {str("STR_LEADERBOARD_LIST")}},
          {"Services/BtnAchievement/Text", {str("STR_ACHIEVEMENT_LIST")}},
          {"Services/BtnGameReview/Text", {str("STR_GAME_REVIEW")}},
          {"Services/BtnOtherGame/Text", {str("STR_OPTION_OTHER_GAME")}},
          {"Services/BtnKakao/Text", {str("STR_OPTION_SHARE")}}}},
        {"Prefabs/Popup/Popup LanguageList", {{"TitleBar/Title", {str("STR_LANGUAGE_LIST")}}}},
        {"Prefabs/Popup/Content Language", {{"Name", {"한국어", "English"}}}},
        {"Prefabs/Popup/Popup Explain",
         {{"Page_0/Text", {str("STR_LOADING_INFO_MSG_1")}},
          {"Page_1/Text", {str("STR_LOADING_INFO_MSG_2")}},
          {"Page_2/Text", {str("STR_LOADING_INFO_MSG_3")}}}},
    };
    auto& ui = h.runtime().ui();
    for (const Popup& popup : popups) {
        SCOPED_TRACE(popup.templateName);
        SceneObject* root = h.runtime().templates().instantiate(popup.templateName, canvas);
        // An ASSERT ends the run for this language, since nothing below can work without the
        // object. The fit itself is an EXPECT, so one run reports every line that sticks out.
        ASSERT_NE(root, nullptr);
        h.frame();
        for (const Label& label : popup.labels) {
            SCOPED_TRACE(label.path);
            SceneObject* object = root->find(label.path);
            ASSERT_NE(object, nullptr);
            auto* text = object->getComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            // Parts a game shows only sometimes (the marathon box, the quests) are shown here.
            for (SceneObject* o = object; o && o != root; o = o->parent()) o->setActive(true);
            for (const std::string& value : label.texts) {
                SCOPED_TRACE(value);
                text->setText(value);
                // The frame lays out the new text; the rectangles read below must belong to this
                // value and not to the one before.
                h.frame();
                const Rect box = ui.screenRectOf(object);
                const auto lines = text->lineRects();
                // With no lines the loop below would check nothing and the label would pass
                // unseen.
                ASSERT_FALSE(lines.empty());
                for (const Rect& line : lines) {
                    // Half a unit of slack on each side absorbs rounding. A box from x 100 with
                    // width 200 accepts a line that runs from 99.5 to 300.5.
                    EXPECT_TRUE(line.x >= box.x - 0.5f && line.y >= box.y - 0.5f && line.x + line.w <= box.x + box.w + 0.5f &&
                                line.y + line.h <= box.y + box.h + 0.5f)
                        << describe(line) << " outside " << describe(box);
                }
            }
        }
        // Removed at once, so the next popup is laid out on an empty canvas.
        root->destroyImmediate();
    }
}

// Every TEST_P of the fixture runs once with each code; a further language needs its code added
// here.
INSTANTIATE_TEST_SUITE_P(Languages, PopupTextFitTest, ::testing::Values("ko", "en"));
