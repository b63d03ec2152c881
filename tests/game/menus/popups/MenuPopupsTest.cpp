// The quest list, option, language list and how-to-play popups, opened from the stage screen
// where the screen has a button for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/characters/CharacterDataManager.h"
#include "data/quests/QuestDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ShareLinks.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/character/layouts/CharacterCell.h"
#include "game/menus/layouts/CustomWordScene.h"
#include "game/menus/layouts/MenuPopups.h"
#include "game/menus/layouts/ShopScene.h"
#include "game/menus/layouts/StickerScene.h"
#include "game/menus/layouts/UpgradeScene.h"
#include "game/menus/popups/ContentLanguage.h"
#include "game/menus/popups/ContentQuest.h"
#include "game/menus/popups/GameModelGameExplain.h"
#include "game/menus/popups/GameModelLanguageList.h"
#include "game/menus/popups/GameModelQuestList.h"
#include "game/menus/popups/GameOption.h"
#include "game/runner/layouts/RunnerModels.h"
#include "services/analytics/FirebaseManager.h"
#include "services/review/GameReviewManager.h"
#include "services/sharing/KakaoLinkManager.h"
#include "services/sharing/SnsManager.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

using menutest::MenuFixture;

// Runs the menu popups inside a live stage screen: a popup is opened by clicking a button of the
// scene or by pushing it on the window stack, and top() then runs a frame and hands back its
// component. Quest records are edited in place before the list is opened, so the rows are built
// from the values a test chose. OptionPopup and LanguagePopup extend this setup by opening their
// own popup first. Effects are read back from the managers, the stored preferences, the quest
// file, the log and the list of played sounds.
struct MenuPopups : MenuFixture {
    QuestDataManager* quests = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        registerMenuPopupTemplates(h.runtime().templates());
        auto& scenes = h.runtime().scenes();
        // Both scenes have an empty builder: the tests only check that a scene became active, by
        // name. The course button leads to SelectLevel and a language change to Loading.
        for (const auto& [name, index] : std::vector<std::pair<const char*, int>>{{"Loading", 0}, {"SelectLevel", 12}})
            scenes.registerScene(name, index, [](engine::Scene&) {});
        quests = engine::SceneObject::create("QuestDataManager")->addComponent<QuestDataManager>();
        // The tests address quests and rows 0 to 3 by index. A fatal failure here in SetUp keeps
        // the test body from running on a shorter list.
        ASSERT_EQ(quests->quest()->listQuest().size(), 4u);
    }

    // The popup of that component on top of the stack, after its start has run.
    template <class T>
    T* top() {
        h.frame();
        engine::SceneObject* popup = topPopup();
        // Null means either an empty stack or a top popup without a T, so callers assert on the
        // result before using it.
        return popup ? popup->getComponent<T>() : nullptr;
    }
    // Opens the stage screen, clicks the button at that scene path and returns the popup it
    // brought up. A click that does not land gives null at once, so a popup already on the stack
    // is not taken for the new one.
    template <class T>
    T* openFromStageScreen(const char* button) {
        openScreen();
        if (!h.click(find(button))) return nullptr;
        return top<T>();
    }

    // A reference to the manager's own record, so an edit needs no copying back. An index out of
    // range throws from at().
    QuestData& questAt(int i) { return *quests->quest()->m_listQuest.at(i); }
    // Takes the claimed flag, then the count pair, the value pair and the reward: (2, 0, 0, 1,
    // 1234, 3000, 2) makes quest 2 unclaimed, at 0 of 1, with value 1234 of 3000 and a reward of
    // 2. It changes memory only; the file stays as it was until SaveQuestFolder.
    void setQuest(int i, int complete, int nowCount, int maxCount, int nowValue, int maxValue, int reward) {
        QuestData& q = questAt(i);
        q.questComplete = complete;
        q.questNowCount = nowCount;
        q.questMaxCount = maxCount;
        q.questNowValue = nowValue;
        q.questMaxValue = maxValue;
        q.questRewardCount = reward;
    }
    // The whole quest file as one string, for comparing before and after. A file that cannot be
    // opened gives an empty string.
    std::string questFile() {
        std::ifstream in(h.dataDir() / QuestDataManager::kFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// --- Quests ---

TEST_F(MenuPopups, QuestRowsShowProgressRewardAndWhichButton) {
    // One record for each state a row can show: count not reached, count reached but not claimed,
    // progress with a value, and already claimed.
    setQuest(0, 0, 2, 3, 0, 0, 3);
    setQuest(1, 0, 3, 3, 0, 0, 2);
    // The only record with a maximum value above zero, and so the only row expected to show a
    // value text.
    setQuest(2, 0, 0, 1, 1234, 3000, 2);
    setQuest(3, 1, 1, 1, 0, 0, 5);
    auto* popup = openFromStageScreen<GameModelQuestList>("Canvas/MenuBar/Quest");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_textTitle.get()->text(), table->GetString("STR_QUEST"));
    ASSERT_EQ(popup->m_listContentQuest.size(), 4u);
    struct Case {
        int row;
        std::string button, value, reward;
        bool active, firstBack;
    };
    const std::string complete = table->GetString("STR_COMPLETE");
    // Reaching the count is not enough for an active button: row 1 at 3/3 is unclaimed and active,
    // while row 3 at 1/1 is claimed, so it shows the complete text and stays inactive.
    const Case cases[] = {
        {0, "2/3", "", "X3", false, true},
        {1, "3/3", "", "X2", true, false},
        {2, "0/1", "(<color=#ff0048ff>1234m</color>/3000m)", "X2", false, true},
        {3, complete, "", "X5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ContentQuest* row = popup->m_listContentQuest[c.row].get();
        EXPECT_EQ(row->m_textContent.get()->text(), table->GetString(questAt(c.row).questStringType));
        EXPECT_EQ(row->m_textValue.get()->text(), c.value);
        EXPECT_EQ(row->m_textRewardCount.get()->text(), c.reward);
        EXPECT_EQ(row->m_textReward.get()->text(), table->GetString("STR_REWARD"));
        EXPECT_EQ(row->m_goRewardButton_Active.get()->activeSelf(), c.active);
        // Exactly one of the two buttons is on at a time, yet both carry the same label, as the
        // next checks show.
        EXPECT_EQ(row->m_goRewardButton_Deactive.get()->activeSelf(), !c.active);
        EXPECT_EQ(row->m_textRewardButton_Active.get()->text(), c.button);
        EXPECT_EQ(row->m_textRewardButton_Deactive.get()->text(), c.button);
        EXPECT_EQ(row->m_goBack_type_1.get()->activeSelf(), c.firstBack);
        EXPECT_EQ(row->m_goBack_type_2.get()->activeSelf(), !c.firstBack);
    }
}

TEST_F(MenuPopups, AClaimPaysOnceAndRewritesTheQuestFile) {
    loadSounds();
    setQuest(1, 0, 3, 3, 0, 0, 2);
    // Puts the unclaimed record on disk first, so that the claimed flag read from the file further
    // down can only come from the claim.
    ASSERT_TRUE(quests->SaveQuestFolder());
    const int before = money->medal();
    auto* popup = openFromStageScreen<GameModelQuestList>("Canvas/MenuBar/Quest");
    ASSERT_NE(popup, nullptr);
    ContentQuest* row = popup->m_listContentQuest[1].get();
    // The result is dropped on purpose: the call empties the list of played sounds, so the click
    // that opened the popup does not count below.
    playedSince();
    ASSERT_TRUE(h.click(row->m_goRewardButton_Active.get()));
    EXPECT_EQ(money->medal(), before + 2);
    EXPECT_EQ(questAt(1).questComplete, 1);
    // The comparison includes the order: the button sound comes first, then the reward sound.
    EXPECT_EQ(playedSince(), (std::vector<std::string>{"btn_common", "speed_levelup"}));
    EXPECT_EQ(dialogText(), table->GetString("STR_REWARD_QUEST"));
    EXPECT_FALSE(row->m_goRewardButton_Active.get()->activeSelf());
    EXPECT_EQ(row->m_textRewardButton_Deactive.get()->text(), table->GetString("STR_COMPLETE"));
    // The stored record is the claimed one.
    Tbl_Quest stored(QuestDataManager::kFileName, false);
    // Read through a separate table, so these checks do not lean on the manager's record in
    // memory, which was checked above.
    ASSERT_EQ(stored.listQuest().size(), 4u);
    EXPECT_EQ(stored.listQuest()[1]->questComplete, 1);

    // A second tap (the handler itself: its button is gone) pays nothing and opens nothing.
    const std::string file = questFile();
    // The reward dialog is still open here, so the stack is compared with its present size and not
    // with a fixed number.
    const std::size_t open = popups().size();
    row->OnClickReward();
    EXPECT_EQ(money->medal(), before + 2);
    EXPECT_EQ(popups().size(), open);
    EXPECT_EQ(questFile(), file);
}

TEST_F(MenuPopups, AnUnfinishedQuestIsNeverPaid) {
    setQuest(0, 0, 2, 3, 0, 0, 3);
    auto* popup = openFromStageScreen<GameModelQuestList>("Canvas/MenuBar/Quest");
    ASSERT_NE(popup, nullptr);
    const int before = money->medal();
    // The handler is called directly because a row at 2 of 3 has its active button hidden and a
    // click could not reach it.
    popup->m_listContentQuest[0].get()->OnClickReward();
    EXPECT_EQ(money->medal(), before);
    EXPECT_EQ(questAt(0).questComplete, 0);
    // The list is still on top, so no reward dialog was opened either.
    EXPECT_EQ(topPopup(), popup->sceneObject());
}

// --- Options ---

struct OptionPopup : MenuPopups {
    // The popup opened last. After PopAll it has to be assigned again before use, as the tests
    // that reopen the popup do.
    GameOption* option = nullptr;
    GameOptionManager* options() { return GameOptionManager::Instance(); }
    void SetUp() override {
        MenuPopups::SetUp();
        loadSounds();
        option = openFromStageScreen<GameOption>("Canvas/TopBar/Option");
        ASSERT_NE(option, nullptr);
    }
    // Looks below whatever popup is on top, so the names of the option controls resolve only while
    // no other popup covers it.
    engine::SceneObject* control(const char* name) { return topPopup()->find(name); }
    // The fallback of -1 differs from every volume set in these tests, so a key that was never
    // written cannot pass for a stored value.
    float storedBackground() { return h.runtime().prefs().getFloat("option_back_volume", -1.0f); }
};

TEST_F(OptionPopup, ShowsTheStoredOptions) {
    options()->SetUseVibrate(0);
    options()->SetEffectVolume(0.25f);
    // The options were changed behind an open popup. Closing it and opening a new one makes the
    // controls take the values as they are now.
    WindowManager::Instance()->PopAll();
    option = openFromStageScreen<GameOption>("Canvas/TopBar/Option");
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->m_toggleSound.get()->isOn());
    EXPECT_FALSE(option->m_toggleVibrate.get()->isOn());
    EXPECT_FLOAT_EQ(option->m_backgroundVolume.get()->value(), 0.1f);
    EXPECT_FLOAT_EQ(option->m_effectVolume.get()->value(), 0.25f);
    // A fresh install's volume.
    EXPECT_FLOAT_EQ(option->m_wordVolume.get()->value(), 0.1f);
    EXPECT_FALSE(option->m_goKakaoButton.get()->activeSelf());
    // The Korean text behind STR_OPTION, since no language has been chosen and the device is
    // Korean.
    EXPECT_EQ(topPopup()->find("TitleBar/Title")->getComponent<engine::Text>()->text(), "설정");
}

TEST_F(OptionPopup, ASliderStoresOnlyWhileSoundIsOn) {
    auto* slider = option->m_backgroundVolume.get();
    // Sound on: every change is stored at once.
    slider->setValue(0.4f);
    EXPECT_FLOAT_EQ(options()->m_fBackgroundVolume, 0.4f);
    EXPECT_FLOAT_EQ(storedBackground(), 0.4f);

    ASSERT_TRUE(h.click(control("Settings/Sound")));
    EXPECT_EQ(options()->m_nUseSound, 0);
    EXPECT_EQ(h.runtime().prefs().getInt("option_sound", -1), 0);
    // With sound off the slider itself still moves to 0.7, but the manager and the preferences
    // both keep 0.4.
    slider->setValue(0.7f);
    EXPECT_FLOAT_EQ(options()->m_fBackgroundVolume, 0.4f);
    EXPECT_FLOAT_EQ(storedBackground(), 0.4f);

    ASSERT_TRUE(h.click(control("Settings/Sound")));
    EXPECT_EQ(options()->m_nUseSound, 1);
    // Switching sound back on stores where the slider stands now, so the 0.7 set while it was off
    // takes effect and the earlier 0.4 is replaced.
    EXPECT_FLOAT_EQ(options()->m_fBackgroundVolume, 0.7f);
    EXPECT_FLOAT_EQ(storedBackground(), 0.7f);
    EXPECT_EQ(h.runtime().prefs().getInt("option_sound", -1), 1);
}

TEST_F(OptionPopup, TheSwitchSoundIsHeardOnlyWhenSwitchingOff) {
    // Clears the sound of the click that opened the popup.
    playedSince();
    ASSERT_TRUE(h.click(control("Settings/Sound")));
    EXPECT_EQ(playedSince(), (std::vector<std::string>{"btn_common"}));
    ASSERT_TRUE(h.click(control("Settings/Sound")));
    EXPECT_EQ(playedSince(), (std::vector<std::string>{}));
    // Sound is on again at this point, which is what lets the vibrate switch be heard.
    ASSERT_TRUE(h.click(control("Settings/Vibrate")));
    EXPECT_EQ(options()->m_nUseVibrate, 0);
    EXPECT_EQ(h.runtime().prefs().getInt("option_vibrate", -1), 0);
    EXPECT_EQ(playedSince(), (std::vector<std::string>{"btn_common"}));
}

TEST_F(OptionPopup, CourseChoiceLeavesForTheCourseScreen) {
    ASSERT_TRUE(h.click(control("Services/BtnSelectLevel")));
    // The scene change is not immediate; the frames let the load finish before the active scene is
    // read.
    h.frame(2);
    EXPECT_EQ(activeScene(), "SelectLevel");
    // The popup belonged to the stage screen.
    EXPECT_TRUE(popups().empty());
}

TEST_F(OptionPopup, TheLanguageButtonOpensTheListOnTop) {
    ASSERT_TRUE(h.click(control("Services/BtnLanguage")));
    auto* list = top<GameModelLanguageList>();
    ASSERT_NE(list, nullptr);
    // The option popup stays open below the language list.
    EXPECT_EQ(popups().size(), 2u);
}

TEST_F(OptionPopup, OtherGamesOpensThePublisherPageOnlyWhenConfigured) {
    auto links = std::make_shared<engine::FakeLinkOpener>();
    engine::LinkOpener::setShared(links);
    struct Case {
        const char *host, *publisher;
        std::vector<std::string> opened;
        bool warned;
    };
    // Both settings are needed: with either one empty, nothing opens and the warning is logged. In
    // the address, the colon after pub is written %3a and the space in the name becomes a plus
    // sign.
    const Case cases[] = {
        {"", "", {}, true},
        {"store.example", "", {}, true},
        {"", "Quorvel Games", {}, true},
        {"store.example", "Quorvel Games", {"https://store.example/store/search?q=pub%3aQuorvel+Games&c=apps"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + c.publisher);
        // Each case gets its own opener, so opened() holds only the links of that case.
        auto fresh = std::make_shared<engine::FakeLinkOpener>();
        engine::LinkOpener::setShared(fresh);
        engine::Settings::shared().set("play_store_host", c.host);
        engine::Settings::shared().set("publisher_name", c.publisher);
        // Three cases log the warning before the last one, which expects none; without clearing,
        // the older lines would still match.
        h.clearLog();
        ASSERT_TRUE(h.click(control("Services/BtnOtherGame")));
        EXPECT_EQ(fresh->opened(), c.opened);
        EXPECT_EQ(h.logged("share address not configured; nothing opened"), c.warned);
    }
    // Settings and the link opener are shared by the whole process, so they are put back for the
    // tests that follow.
    engine::Settings::shared().set("play_store_host", "");
    engine::Settings::shared().set("publisher_name", "");
    engine::LinkOpener::setShared(nullptr);
}

TEST_F(OptionPopup, TheReviewButtonMarksTheReviewDoneAndOpensTheStorePage) {
    auto links = std::make_shared<engine::FakeLinkOpener>();
    engine::LinkOpener::setShared(links);
    engine::Settings::shared().set("play_store_host", "store.example");
    engine::SceneObject::create("SnsManager")->addComponent<SnsManager>();
    auto* review = engine::SceneObject::create("GameReviewManager")->addComponent<GameReviewManager>();
    // Lets the two new components start before the click relies on them.
    h.frame();
    ASSERT_TRUE(h.click(control("Services/BtnGameReview")));
    EXPECT_EQ(review->m_nGoToGameReview, 1);
    EXPECT_EQ(h.runtime().prefs().getInt("game_review_goto", -1), 1);
    ASSERT_EQ(links->opened().size(), 1u);
    // rfind with position 0 matches only at the start, so this tests the prefix of the address and
    // leaves the id after it open.
    EXPECT_EQ(links->opened()[0].rfind("https://store.example/store/apps/details?id=", 0), 0u);
    engine::Settings::shared().set("play_store_host", "");
    engine::LinkOpener::setShared(nullptr);
}

TEST_F(OptionPopup, TheMessengerShareShowsOnlyWithTheMessengerAndNamesTheLanguage) {
    auto analytics = std::make_shared<engine::FakeAnalytics>();
    engine::AnalyticsService::setShared(analytics);
    auto* kakao = engine::SceneObject::create("KakaoLinkManager")->addComponent<KakaoLinkManager>();
    engine::SceneObject::create("FirebaseManager")->addComponent<FirebaseManager>();
    h.frame(2);
    kakao->m_isKakaoInstalled = true;
    // Decided when the popup starts: the one already open keeps its hidden button.
    EXPECT_FALSE(option->m_goKakaoButton.get()->activeSelf());
    // The popup has to be opened again, because a popup that is already open does not look at the
    // messenger a second time.
    WindowManager::Instance()->PopAll();
    option = openFromStageScreen<GameOption>("Canvas/TopBar/Option");
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(option->m_goKakaoButton.get()->activeSelf());

    struct Case {
        std::string code, tag;
    };
    // The device is Korean in these tests.
    const Case cases[] = {{"non", "option:Korean"}, {"en", "option:en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        table->m_strTwoLetterLanguageCode = c.code;
        // Drops the events of the previous case, so its tag cannot satisfy this one.
        analytics->clear();
        ASSERT_TRUE(h.click(option->m_goKakaoButton.get()));
        bool found = false;
        // Searches every parameter of every event, so the check does not depend on the names of
        // the event or its parameters.
        for (const auto& e : analytics->events())
            for (const auto& p : e.parameters)
                if (p.value.find(c.tag) != std::string::npos) found = true;
        EXPECT_TRUE(found);
    }
    engine::AnalyticsService::setShared(nullptr);
}

TEST_F(MenuPopups, TheOptionButtonOpensThePopupInAnyScene) {
    auto& templates = h.runtime().templates();
    registerStickerTemplates(templates);
    registerCharacterTemplates(templates);
    registerRunnerModelTemplates(templates, h.runtime().resources());
    auto& scenes = h.runtime().scenes();
    scenes.registerScene("CustomWord", 3, buildCustomWordScene);
    scenes.registerScene("Shop", 4, buildShopScene);
    scenes.registerScene("Sticker", 5, buildStickerScene);
    scenes.registerScene("Upgrade", 6, buildUpgradeScene);
    // The manager has to outlive the scene loads in the loop below, and a load would otherwise
    // destroy it with its scene.
    engine::SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>()->sceneObject()->dontDestroyOnLoad();
    for (const char* scene : {"StageSection", "CustomWord", "Shop", "Sticker", "Upgrade"}) {
        SCOPED_TRACE(scene);
        h.runtime().scenes().loadScene(scene);
        h.frame(2);
        ASSERT_EQ(activeScene(), scene);
        ASSERT_TRUE(h.click(find("Canvas/TopBar/Option")));
        EXPECT_NE(top<GameOption>(), nullptr);
        // Not single-instance: a second press opens a second one. The first covers the button,
        // so the second goes to the scene's bar.
        find("Canvas")->getComponent<UISystemButton>()->OnOptionButtonClicked();
        EXPECT_NE(top<GameOption>(), nullptr);
        EXPECT_EQ(popups().size(), 2u);
        EXPECT_EQ(activeScene(), scene);
        // Empties the stack so that the count of two holds for the next scene as well.
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

// --- Languages ---

struct LanguagePopup : MenuPopups {
    GameModelLanguageList* list = nullptr;
    void SetUp() override {
        MenuPopups::SetUp();
        openScreen();
        // Pushed straight onto the stack, so the list is the only popup open and no option popup
        // lies below it.
        WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_LANGUAGE_LIST, false);
        list = top<GameModelLanguageList>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->m_listContentLanguage.size(), 2u);
    }
    // Finds a row by its code, whatever its position. The tests use the result without a check, so
    // the code must be one the table lists.
    ContentLanguage* row(const std::string& code) {
        for (auto& r : list->m_listContentLanguage)
            if (r.get()->m_strTwoLetterCode == code) return r.get();
        return nullptr;
    }
    // The fallback text is no language code, which tells "nothing saved" apart from any saved
    // choice.
    std::string savedCode() { return h.runtime().prefs().getString("language_code", "<none>"); }
};

TEST_F(LanguagePopup, RowsFollowTheLanguageTable) {
    EXPECT_EQ(list->m_textTitle.get()->text(), table->GetString("STR_LANGUAGE_LIST"));
    const std::vector<std::pair<std::string, std::string>> expected = {{"한국어", "ko"}, {"English", "en"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ContentLanguage* r = list->m_listContentLanguage[i].get();
        EXPECT_EQ(r->m_textLanguageName.get()->text(), expected[i].first);
        EXPECT_EQ(r->m_strTwoLetterCode, expected[i].second);
        // Each row keeps a handle to the object of the list it belongs to.
        EXPECT_EQ(r->m_goLanguageList.get(), list->sceneObject());
        auto* rt = r->sceneObject()->getComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -10.0f);
        // Rows are 30 apart going down from -15: row 0 sits at -15 and row 1 at -45.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -15.0f - 30.0f * static_cast<float>(i));
        EXPECT_TRUE(r->m_back.get()->activeSelf());
        EXPECT_FALSE(r->m_back_click.get()->sceneObject()->activeSelf());
    }
}

TEST_F(LanguagePopup, TheCurrentLanguageDoesNothing) {
    loadSounds();
    // Korean has to be saved explicitly to count as the current language. With the initial code
    // "non", the same tap would ask for a change.
    table->SaveLanguageCode("ko");
    ASSERT_TRUE(h.click(row("ko")->sceneObject()));
    EXPECT_EQ(topPopup(), list->sceneObject());
    EXPECT_TRUE(playedSince().empty());
    EXPECT_FALSE(row("ko")->m_back_click.get()->sceneObject()->activeSelf());
}

TEST_F(LanguagePopup, NoKeepsTheLanguageAndTheFlashFades) {
    loadSounds();
    // The strings are already Korean, but the code "non" differs from "ko", so tapping the Korean
    // row still opens the question.
    ASSERT_EQ(table->m_strTwoLetterLanguageCode, "non");
    ASSERT_TRUE(h.click(row("ko")->sceneObject()));
    EXPECT_EQ(playedSince(), (std::vector<std::string>{"btn_popup"}));
    // Three lines: the language's own name in brackets, the question in the language now shown,
    // and the question in English.
    EXPECT_EQ(dialogText(), "[한국어]\n" + table->GetString("STR_CHANGE_LANGUAGE") + "\nchange language?");
    answer(false);
    EXPECT_EQ(table->m_strTwoLetterLanguageCode, "non");
    EXPECT_EQ(savedCode(), "<none>");
    EXPECT_EQ(activeScene(), "StageSection");
    // The flash of the tapped row fades over time, so the clock is moved on by 0.6 seconds before
    // the row is checked for being back at rest.
    h.advance(0.6);
    EXPECT_FALSE(row("ko")->m_back_click.get()->sceneObject()->activeSelf());
    EXPECT_FALSE(row("ko")->m_isClickAlphadown);
}

TEST_F(LanguagePopup, YesSavesTheCodeLoadsItsStringsAndGoesThroughLoading) {
    // The text before the change. The same key is read again after it, which shows that the table
    // really loaded the other strings and did not just store the code.
    ASSERT_EQ(table->GetString("STR_OPTION"), "설정");
    ASSERT_TRUE(h.click(row("en")->sceneObject()));
    answer(true);
    h.frame();
    EXPECT_EQ(savedCode(), "en");
    EXPECT_EQ(table->m_strTwoLetterLanguageCode, "en");
    EXPECT_EQ(table->GetString("STR_OPTION"), "Options");
    EXPECT_EQ(activeScene(), "Loading");
}

// --- How to play ---

TEST_F(MenuPopups, TheHowToPlayPopupPagesToItsCloseButton) {
    openScreen();
    WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_GAME_EXPLAIN, false);
    auto* explain = top<GameModelGameExplain>();
    ASSERT_NE(explain, nullptr);
    ASSERT_EQ(explain->m_arrayExplain.size(), 3u);
    // Gives the index of the visible page when exactly one is visible. Otherwise the result is
    // negative, -1 for none and -3 for two, so it can never equal an expected page.
    auto shownPage = [&] {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < explain->m_arrayExplain.size(); ++i)
            if (explain->m_arrayExplain[i].get()->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -count - 1;
    };
    struct Step {
        int page;
        bool next, close;
    };
    // Next is offered on pages 0 and 1. On page 2, the last, it gives way to the close button.
    const Step steps[] = {{0, true, false}, {1, true, false}, {2, false, true}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // The first step checks the popup as it opened; each later step presses Next once before
        // checking.
        if (i > 0) {
            ASSERT_TRUE(h.click(explain->m_goBtnNext.get()));
        }
        EXPECT_EQ(shownPage(), steps[i].page);
        EXPECT_EQ(explain->m_goBtnNext.get()->activeSelf(), steps[i].next);
        EXPECT_EQ(explain->m_goBtnClose.get()->activeSelf(), steps[i].close);
    }
    EXPECT_EQ(explain->m_textNext.get()->text(), table->GetString("STR_NEXT"));
    ASSERT_TRUE(h.click(explain->m_goBtnClose.get()));
    EXPECT_TRUE(popups().empty());
}

TEST_F(MenuPopups, AOnePageHowToPlayNeverShowsItsCloseButton) {
    openScreen();
    WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_GAME_EXPLAIN, false);
    auto* explain = top<GameModelGameExplain>();
    ASSERT_NE(explain, nullptr);
    // Cuts the list to its first page. Page 0 is then activated again, so that the buttons are set
    // for a list of one and not for the three pages the popup started with.
    explain->m_arrayExplain.resize(1);
    explain->ActiveExplain(0);
    explain->OnClick_Next();
    EXPECT_FALSE(explain->m_arrayExplain[0].get()->activeSelf());
    EXPECT_FALSE(explain->m_goBtnClose.get()->activeSelf());
    EXPECT_TRUE(explain->m_goBtnNext.get()->activeSelf());
}

}  // namespace
