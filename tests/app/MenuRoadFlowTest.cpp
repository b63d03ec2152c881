// One user's road through every menu screen of the real game: the word book (a section bought,
// words added, the FINAL section played and its result kept), the shop's video, the upgrade and
// character screen, the sticker board, the quest list and a language change that reloads the
// game in the other language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/storage/Preferences.h"
#include "game/menus/StickerControlMgr.h"
#include "game/menus/UpgradeControlMgr.h"
#include "game/menus/character/CharacterThumbnail.h"
#include "game/menus/popups/GameModelQuestList.h"
#include "game/menus/popups/GameOption.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using lexitest::GameDriver;

namespace {

constexpr int kMedals = 201;  // a section (200) and a FINAL game (1)
constexpr int kPoints = 2050; // a speed level (2000) and the second character (50)

// The quests of a returning user: the 3000 m run done and waiting for its reward, three open.
constexpr const char* kQuests =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuestTable>\n"
    "  <quest type=\"1\" complete=\"0\" nowcount=\"1\" maxcount=\"1\" nowvalue=\"3000\" maxvalue=\"3000\" "
    "rewardcount=\"2\" stringType=\"STR_QUEST_RUN_3000_METER\"/>\n"
    "  <quest type=\"3\" complete=\"0\" nowcount=\"0\" maxcount=\"1\" nowvalue=\"0\" maxvalue=\"0\" "
    "rewardcount=\"3\" stringType=\"STR_QUEST_ALL_CLEAR_RACE\"/>\n"
    "  <quest type=\"4\" complete=\"0\" nowcount=\"0\" maxcount=\"2\" nowvalue=\"0\" maxvalue=\"0\" "
    "rewardcount=\"2\" stringType=\"STR_QUEST_NEXT_CHALLENGE_OPEN\"/>\n"
    "  <quest type=\"0\" complete=\"0\" nowcount=\"0\" maxcount=\"2\" nowvalue=\"0\" maxvalue=\"0\" "
    "rewardcount=\"3\" stringType=\"STR_QUEST_COMPLETE_3_STAR\"/>\n"
    "</QuestTable>\n";

// A label as drawn: without its colour tags.
std::string shown(const engine::Text* text) {
    return text ? std::regex_replace(text->text(), std::regex("</?color[^>]*>"), "") : "<none>";
}

// The OK notice on top says the text of `key`, and OK closes it.
void acknowledge(GameDriver& d, const char* key) {
    auto* notice = GameDriver::onTop<GameModelDialogOk>();
    ASSERT_NE(notice, nullptr) << key;
    EXPECT_EQ(notice->txtDesc.get()->text(), QVTableManager::Instance()->GetString(key));
    ASSERT_TRUE(d.confirm());
}

// One section's element as the word book's progress file holds it; empty when it is not there.
std::string storedSection(const fs::path& dir, int index) {
    const std::string book = lexitest::fileText(dir / CustomSectionManager::kFileName);
    const auto at = book.find("<section index=\"" + std::to_string(index) + "\">");
    return at == std::string::npos ? "" : book.substr(at, book.find("</section>", at) - at);
}

QVMoneyManager& money() { return *QVMoneyManager::Instance(); }

// The desktop video stand-in that the shop's offer shows.
SceneObject* videoOverlay() {
    auto* video = dynamic_cast<engine::DesktopRewardedVideo*>(&engine::RewardedVideoService::shared());
    return video ? video->overlay() : nullptr;
}

CharacterThumbnail* characterCell(int type) {
    auto data = CharacterDataManager::Instance()->GetCharacterDataByType(type);
    return data ? dynamic_cast<CharacterThumbnail*>(data->thumbnail.get()) : nullptr;
}

std::string menuCaption(GameDriver& d, const std::string& entry) {
    SceneObject* label = d.find("Canvas/MenuBar/" + entry + "Label");
    return shown(label ? label->getComponent<engine::Text>() : nullptr);
}

}  // namespace

TEST(MenuRoadFlow, FromTheWordBookThroughEveryMenuScreenToTheOtherLanguage) {
    const fs::path dir = lexitest::freshFolder("flow-menu-road");
    std::ofstream(dir / QuestDataManager::kFileName, std::ios::binary) << kQuests;
    GameDriver d(dir);
    auto& prefs = d.h.runtime().prefs();
    prefs.setInt(QVMoneyManager::kKeyDay, 1);
    prefs.setInt(QVMoneyManager::kKeyMedal, kMedals);
    prefs.setInt(QVMoneyManager::kKeyPoint, kPoints);
    prefs.setInt(QVMoneyManager::kKeyStarCount, 30);
    prefs.setInt(QVMoneyManager::kKeyAdCoolTimeOver, 1);
    d.start();
    ASSERT_EQ(d.scene(), "StageSection");
    const std::string englishCustom = menuCaption(d, "Custom");

    // The word book: section 2 bought for 200 medals.
    ASSERT_TRUE(d.tap("Canvas/MenuBar/Custom"));
    ASSERT_EQ(d.scene(), "CustomWord");
    EXPECT_TRUE(d.bookTile(1)->m_goBuy.get()->activeSelf());
    ASSERT_TRUE(d.h.click(d.bookTile(1)->m_goBuy.get()->find("BuyButton")));
    d.h.frame();
    ASSERT_TRUE(d.confirm());  // spend 200 medals?
    ASSERT_TRUE(d.confirm());  // bought
    EXPECT_EQ(money().medal(), kMedals - 200);
    EXPECT_TRUE(d.bookTile(1)->m_goMain.get()->activeSelf());
    EXPECT_NE(storedSection(dir, 1).find("<buy>True</buy>"), std::string::npos);

    // Nineteen words in it: with the book's own word, the twenty a FINAL game asks.
    GameModelWordList* list = d.openWordList(1);
    ASSERT_NE(list, nullptr);
    for (char c = 'a'; c <= 's'; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(d.addWord(list, std::string("word") + c + c, std::string("뜻 ") + c));
    }
    EXPECT_EQ(list->m_listContentWord.size(), 19u);
    ASSERT_TRUE(d.h.click(list->sceneObject()->find("BtnClose")));
    d.h.frame(2);

    // The FINAL game, for one medal, played to its end.
    list = d.openWordList(CustomSectionManager::kFinalSectionIndex);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_listContentWord.size(), 20u);
    ASSERT_TRUE(d.h.click(list->m_goBtnChallenge.get()));
    d.h.frame();
    ASSERT_TRUE(d.confirm());
    EXPECT_EQ(money().medal(), 0);
    d.runUntilSceneIsNot("PrepareMain", 120.0);
    ASSERT_EQ(d.scene(), "Main");
    d.shortenClock(20.0f);
    EXPECT_GT(d.playUntilOver(d.h.runtime().realTime() + 180.0), 5);
    ASSERT_TRUE(d.game()->IsGameOver());
    d.h.frame();
    EXPECT_EQ(GameDriver::onTop<GameModelDialogOk>(), nullptr) << "no error notice over the result";
    const int metres = static_cast<int>(d.game()->fRunDistance);
    EXPECT_GT(metres, 0);
    SceneObject* result = d.game()->m_goParentResult.get()->find("GameResult(Clone)");
    ASSERT_NE(result, nullptr);
    d.h.advance(5.0);
    ASSERT_TRUE(d.h.click(result->find("OK")));
    d.h.frame(2);

    // Back on the word book, the FINAL tile shows the stored record.
    ASSERT_EQ(d.scene(), "CustomWord");
    auto record = CustomSectionManager::Instance()->GetSectionData(0, CustomSectionManager::kFinalSectionIndex);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(static_cast<int>(record->fBestDistance), metres);
    EXPECT_NE(storedSection(dir, CustomSectionManager::kFinalSectionIndex).find("<bestdist>" + std::to_string(metres)),
              std::string::npos);
    EXPECT_EQ(d.bookTile(CustomSectionManager::kFinalSectionIndex)->m_textRecord.get()->text(),
              std::to_string(metres) + "m");
    const int points = money().point();  // the game's points come on top
    EXPECT_GE(points, kPoints);

    // The shop: the free-medal video watched to its end pays one medal.
    ASSERT_TRUE(d.tap("Canvas/MenuBar/Shop"));
    ASSERT_EQ(d.scene(), "Shop");
    ASSERT_TRUE(d.tap("Canvas/Offer/FreeMedal"));
    ASSERT_NE(GameDriver::onTop<GameModelDialogYesNo>(), nullptr);
    ASSERT_TRUE(d.confirm());
    SceneObject* video = videoOverlay();
    ASSERT_NE(video, nullptr);
    d.h.advance(6.0);
    ASSERT_TRUE(d.h.click(video->find("Close")));
    d.h.frame(2);
    EXPECT_EQ(videoOverlay(), nullptr);
    EXPECT_EQ(money().medal(), 1);
    EXPECT_EQ(prefs.getInt(QVMoneyManager::kKeyMedal, -1), 1);
    ASSERT_NO_FATAL_FAILURE(acknowledge(d, "STR_AD_AWARD"));

    // The upgrade screen: a speed level for 2000 points.
    ASSERT_TRUE(d.tap("Canvas/MenuBar/Upgrade"));
    ASSERT_EQ(d.scene(), "Upgrade");
    auto* upgrade = UpgradeControlMgr::Instance();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->textSpeedLevel.get()->text(), "Speed Level 1");
    const std::string slower = upgrade->textNowSpeed.get()->text();
    ASSERT_TRUE(d.tap("Canvas/Speed/BtnUpgrade"));
    ASSERT_NO_FATAL_FAILURE(acknowledge(d, "STR_UPGRADE_SUCCESS"));
    EXPECT_EQ(money().speedLevel(), 2);
    EXPECT_EQ(upgrade->textSpeedLevel.get()->text(), "Speed Level 2");
    EXPECT_NE(upgrade->textNowSpeed.get()->text(), slower);
    EXPECT_EQ(money().point(), points - 2000);

    // The second character bought for 50 points, which selects it.
    CharacterThumbnail* second = characterCell(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->m_goLock.get()->activeSelf());
    ASSERT_TRUE(d.h.click(second->sceneObject()));
    d.h.frame();
    ASSERT_TRUE(d.tap("Canvas/Character/Buy/Button"));
    ASSERT_NO_FATAL_FAILURE(acknowledge(d, "STR_NOTICE_BUY_SUCCESS"));
    EXPECT_EQ(money().point(), points - 2050);
    EXPECT_FALSE(second->m_goLock.get()->activeSelf());
    EXPECT_TRUE(second->m_goSelect.get()->activeSelf());
    EXPECT_FALSE(characterCell(0)->m_goSelect.get()->activeSelf());
    EXPECT_EQ(CharacterDataManager::Instance()->selectCharacterData()->character_type, "1");

    // The sticker board: thirty stars traded for five medals.
    ASSERT_TRUE(d.tap("Canvas/MenuBar/Sticker"));
    ASSERT_EQ(d.scene(), "Sticker");
    auto* board = StickerControlMgr::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->m_listSticker.size(), 30u);
    EXPECT_TRUE(board->m_listSticker.back().get()->m_goStar.get()->activeSelf());
    EXPECT_TRUE(board->m_btnReward.get()->interactable());
    ASSERT_TRUE(d.tap("Canvas/Reward"));
    ASSERT_NO_FATAL_FAILURE(acknowledge(d, "STR_REWARD_COMPLETE"));
    EXPECT_EQ(money().medal(), 6);
    EXPECT_EQ(money().starCount(), 0);
    EXPECT_FALSE(board->m_btnReward.get()->interactable());
    EXPECT_FALSE(board->m_listSticker.front().get()->m_goStar.get()->activeSelf());

    // The quest list from the stage screen: the finished quest pays its two medals once.
    ASSERT_TRUE(d.tap("Canvas/Prev"));
    ASSERT_EQ(d.scene(), "StageSection");
    ASSERT_TRUE(d.tap("Canvas/MenuBar/Quest"));
    auto* quests = GameDriver::onTop<GameModelQuestList>();
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->m_listContentQuest.size(), 4u);
    ContentQuest* done = quests->m_listContentQuest[0].get();
    EXPECT_EQ(shown(done->m_textValue.get()), "(3000m/3000m)");
    ASSERT_TRUE(done->m_goRewardButton_Active.get()->activeSelf());
    EXPECT_FALSE(quests->m_listContentQuest[1].get()->m_goRewardButton_Active.get()->activeSelf());
    ASSERT_TRUE(d.h.click(done->m_goRewardButton_Active.get()));
    d.h.frame();
    ASSERT_NO_FATAL_FAILURE(acknowledge(d, "STR_REWARD_QUEST"));
    EXPECT_EQ(money().medal(), 8);
    // Claimed: the row shows its inactive button, and a tap there pays nothing more.
    EXPECT_FALSE(done->m_goRewardButton_Active.get()->activeSelf());
    ASSERT_TRUE(done->m_goRewardButton_Deactive.get()->activeSelf());
    ASSERT_TRUE(d.h.click(done->m_goRewardButton_Deactive.get()));
    d.h.frame();
    EXPECT_EQ(money().medal(), 8);
    EXPECT_EQ(GameDriver::onTop<GameModelQuestList>(), quests);
    EXPECT_NE(lexitest::fileText(dir / QuestDataManager::kFileName).find("complete=\"1\""), std::string::npos);
    ASSERT_TRUE(d.h.click(quests->sceneObject()->find("BtnClose")));
    d.h.frame();
    EXPECT_EQ(GameDriver::topPopup(), nullptr);

    // The language list from the option popup: Korean, Yes, and the game loads again in it.
    ASSERT_TRUE(d.tap("Canvas/TopBar/Option"));
    auto* option = GameDriver::onTop<GameOption>();
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(d.h.click(option->sceneObject()->find("Services/BtnLanguage")));
    d.h.frame();
    ASSERT_TRUE(d.h.click(GameDriver::languageRow("ko")));
    ASSERT_NE(GameDriver::onTop<GameModelDialogYesNo>(), nullptr);
    ASSERT_TRUE(d.confirm());
    ASSERT_EQ(d.scene(), "Loading");
    EXPECT_EQ(prefs.getString("language_code", ""), "ko");
    d.runUntilSceneIsNot("Loading", 20.0);

    ASSERT_EQ(d.scene(), "StageSection");
    EXPECT_EQ(menuCaption(d, "Custom"), QVTableManager::Instance()->GetString("BTN_CUSTOM"));
    EXPECT_NE(menuCaption(d, "Custom"), englishCustom);
    EXPECT_EQ(QVTableManager::Instance()->GetString("STR_OPTION"), "설정");
    // What was earned on the road is still there.
    EXPECT_EQ(money().medal(), 8);
    EXPECT_EQ(money().speedLevel(), 2);
    fs::remove_all(dir);
}
