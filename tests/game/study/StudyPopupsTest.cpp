// The study popups, opened from the word list's study button: the blank first half second, a
// close before it, paging with Next, the one analytics event, the picture's placeholder and
// its label, a quiet log without a word-content host, and the example popup speaking its
// sentence without the markers.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/RectTransform.h"
#include "game/speech/WWWExampleManager.h"
#include "game/study/GameModelStudyExample.h"
#include "game/study/GameModelStudyWord.h"
#include "game/study/layouts/StudyPopups.h"
#include "services/analytics/FirebaseManager.h"
#include "services/images/WWWTextureManager.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"
#include "tests/support/WavFixture.h"

using road_test::WordGame;

namespace {

// Each test seeds its clips with speakable() and its examples with knownExample() before
// openStudy(), then steps frames and reads three records: the popup's own fields, the clips played
// and the analytics events. Nothing moves on without game->h.frame(), so a time is always a number
// of frames.
struct StudyPopupsTest : ::testing::Test {
    // Belongs to the test object and not to the game, so it outlives the TearDown() and SetUp()
    // rounds that some tests run for each case; that is why SetUp() clears it.
    std::shared_ptr<engine::FakeAnalytics> analytics = std::make_shared<engine::FakeAnalytics>();
    std::unique_ptr<WordGame> game;
    // Points into the scene of the current game and does not own it. Each SetUp() assigns it
    // again, so don't use it between TearDown() and SetUp().
    WWWExampleManager* examples = nullptr;
    // The bytes of a whole WAV file, header included; speakable() decodes every clip from them.
    std::string wav;

    // The game comes first because the templates, the data folder and the audio are all reached
    // through its harness. The analytics are cleared last, so that events recorded while setting
    // up are not counted by a test.
    void SetUp() override {
        game = std::make_unique<WordGame>();
        engine::AnalyticsService::setShared(analytics);
        registerStudyTemplates(game->h.runtime().templates());
        GameOptionManager::Instance()->m_nUseSound = 1;
        engine::SceneObject::create("FirebaseManager")->addComponent<FirebaseManager>();
        examples = engine::SceneObject::create("WWWExampleManager")->addComponent<WWWExampleManager>();
        game->load("StageSection");
        const auto file = game->h.dataDir() / "tone.wav";
        test_support::writeWav(file, 0.05);
        // Read as binary so that the bytes reach the decoder unchanged. assign() replaces the old
        // content, so a second SetUp() in one test doesn't append to it.
        std::ifstream in(file, std::ios::binary);
        wav.assign(std::istreambuf_iterator<char>(in), {});
        analytics->clear();
    }
    // Tests with several cases also call this by hand. The settings are shared beyond the game's
    // lifetime, so a host set by one case would still be there for the next if it were not emptied
    // here.
    void TearDown() override {
        game.reset();
        engine::Settings::shared().set("word_content_host", "");
    }
    // Made only by the tests about pictures; the others run without a picture manager. Call it
    // after SetUp(), and once for each game, since every call creates another object.
    WWWTextureManager* pictures() {
        return engine::SceneObject::create("WWWTextureManager")->addComponent<WWWTextureManager>();
    }

    // A clip in memory for each text, so speaking needs neither a file nor a voice.
    void speakable(const std::vector<std::string>& texts) {
        // The text is both the key and the clip's name, so a clip that was played can be compared
        // directly with the text that was to be spoken.
        for (const auto& text : texts)
            SpeechManager::Instance()->m_dicAudioClip[text] = game->h.runtime().audio().decode(text, wav);
    }
    // The texts spoken since the last call.
    std::vector<std::string> spoken() {
        std::vector<std::string> out;
        for (const auto& p : game->h.runtime().audio().played()) out.push_back(p.clip);
        // Reading empties the record, so tests also call spoken() without using its result, to
        // drop sounds they don't want to count.
        game->h.runtime().audio().clearPlayed();
        return out;
    }
    // Fills the manager's dictionary directly, so the word has an example without a request. The
    // sentence must be set before ConvertSentenceColor(), which works from it: "(c_s)apple(c_e)"
    // is later shown as "<color=#ff0048ff>apple</color>".
    void knownExample(const std::string& word, const std::string& sentence) {
        auto example = std::make_shared<WWWExample>();
        example->sentence_original = sentence;
        example->mean = word + " 예문";
        example->ConvertSentenceColor();
        examples->m_dicExample[word] = example;
    }
    // The word list of word-book section 1 holding `words`, and the study popup from its button.
    GameModelStudyWord* openStudy(const std::vector<std::string>& words) {
        // The 0 and 1 here must match those given to SetChallengeInfo(), or the list would open on
        // a section without these words. The meaning is made from the word: "apple" gets "apple
        // 뜻".
        for (const auto& w : words) game->tables->AddWord_Custom(0, 1, w, w + " 뜻");
        game->tables->SetChallengeInfo(0, 1, false, WORD_TYPE::Custom);
        engine::SceneObject* list = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        EXPECT_NE(list, nullptr);
        game->h.frame();
        // ASSERT macros can't be used in a function that returns a value, so failures give back
        // null and each caller stops on it with ASSERT_NE. The list is tested again because
        // EXPECT_NE doesn't stop.
        engine::SceneObject* study = list ? list->find("BtnStudy") : nullptr;
        if (!study) return nullptr;
        EXPECT_TRUE(game->h.click(study));
        game->h.frame();
        engine::SceneObject* top = game->topPopup();
        // Drops the sound of the button click, so that what a test hears afterwards comes from the
        // popup alone.
        spoken();
        return top ? top->getComponent<GameModelStudyWord>() : nullptr;
    }
    std::string shownWord(GameModelStudyWord* popup) { return popup->m_textWord.get()->text(); }
    // Counts matching parameters over all events since the last clear. Both name and value must
    // match, so the same value under another name is not counted.
    std::size_t studyEvents() {
        std::size_t n = 0;
        for (const auto& e : analytics->events())
            for (const auto& p : e.parameters)
                if (p.value == "StudyContentsUse" && p.name == "item_id") ++n;
        return n;
    }
};

}  // namespace

TEST_F(StudyPopupsTest, NothingShowsForHalfASecondThenTheFirstWordIsShownAndSpoken) {
    speakable({"apple", "pear"});
    knownExample("apple", "An (c_s)apple(c_e).");
    GameModelStudyWord* popup = openStudy({"apple", "pear"});
    ASSERT_NE(popup, nullptr);
    // The event is there before any word is shown. The same count at the end proves that showing
    // the word doesn't add a second one.
    EXPECT_EQ(studyEvents(), 1u);
    // 0.5 s at 64 frames a second: 32 frames, two of them spent opening.
    game->h.frame(28);
    EXPECT_EQ(shownWord(popup), "");
    EXPECT_EQ(popup->m_textMean.get()->text(), "");
    EXPECT_FALSE(popup->m_goPanelImage.get()->activeSelf());
    EXPECT_FALSE(popup->m_goButtonExample.get()->activeSelf());
    EXPECT_TRUE(spoken().empty());
    // 2 + 28 = 30 frames was still short of 32; four more make 34, just past it. Moving the delay
    // by a few frames breaks one side or the other.
    game->h.frame(4);
    EXPECT_EQ(shownWord(popup), "apple");
    EXPECT_EQ(popup->m_textMean.get()->text(), "apple 뜻");
    EXPECT_TRUE(popup->m_goPanelImage.get()->activeSelf());
    EXPECT_TRUE(popup->m_goButtonExample.get()->activeSelf());
    EXPECT_EQ(spoken(), std::vector<std::string>{"apple"});
    game->h.frame(64);
    EXPECT_TRUE(spoken().empty()) << "the first word is shown once";
    EXPECT_EQ(studyEvents(), 1u);
}

TEST_F(StudyPopupsTest, APopupClosedInItsFirstHalfSecondShowsAndAsksNothing) {
    speakable({"apple"});
    auto sentinel = std::make_shared<WWWExample>();
    // The check at the end compares pointers, so even a new example with equal content would be
    // noticed.
    examples->m_nowExample = sentinel;
    GameModelStudyWord* popup = openStudy({"apple"});
    ASSERT_NE(popup, nullptr);
    // 2 + 10 = 12 frames, well inside the blank time. The 60 frames after the close run far past
    // frame 32, where the word would have been shown.
    game->h.frame(10);
    popup->OnClickClose();
    game->h.frame(60);
    EXPECT_TRUE(spoken().empty());
    EXPECT_EQ(examples->m_nowExample, sentinel) << "no example was asked for";
    EXPECT_EQ(studyEvents(), 1u);
}

TEST_F(StudyPopupsTest, NextPagesThroughTheWordsAndWrapsToTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::string> afterNext;  // the word shown after each Next
    };
    // Three words need three presses to come back to "apple"; the fourth shows that paging goes on
    // after the wrap. With one word, Next must show and speak that same word again.
    const Case cases[] = {
        {"three words", {"apple", "pear", "fig"}, {"pear", "fig", "apple", "pear"}},
        {"one word", {"kiwi"}, {"kiwi", "kiwi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp() once, so each case throws that game away and starts a
        // fresh one. Otherwise the words of the first case would still be in the section for the
        // second.
        TearDown();
        SetUp();
        speakable(c.words);
        knownExample(c.words.front(), "The (c_s)" + c.words.front() + "(c_e).");
        GameModelStudyWord* popup = openStudy(c.words);
        ASSERT_NE(popup, nullptr);
        game->h.frame(40);
        ASSERT_EQ(shownWord(popup), c.words.front());
        // Drops the first word's speech, so that each press below must produce exactly one clip.
        spoken();
        for (const std::string& expected : c.afterNext) {
            // No frame is run before the checks: the word, its speech and the example button must
            // all change within the call.
            popup->OnClickNext();
            EXPECT_EQ(shownWord(popup), expected);
            EXPECT_EQ(spoken(), std::vector<std::string>{expected});
            // Only the first word has an example (and no server is configured for the others).
            EXPECT_EQ(popup->m_goButtonExample.get()->activeSelf(), expected == c.words.front());
        }
    }
}

TEST_F(StudyPopupsTest, ThePlaceholderLabelShowsOnlyWhenAHostCouldHaveAPictureAndClearsTheIcon) {
    struct Case {
        const char* name;
        const char* host;
        bool label;
    };
    const Case cases[] = {
        {"no host: nothing is on its way", "", false},
        {"a host without the word's picture", "words.test", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Must follow TearDown(), which empties the setting, and come before the popup opens.
        engine::Settings::shared().set("word_content_host", c.host);
        speakable({"apple"});
        knownExample("apple", "An (c_s)apple(c_e).");
        WWWTextureManager* manager = pictures();
        // The host's answer for the word is a known failure, so nothing goes out.
        if (*c.host) manager->m_dicSprite["apple"] = WWWTexture{nullptr, true};
        GameModelStudyWord* popup = openStudy({"apple"});
        ASSERT_NE(popup, nullptr);
        game->h.frame(40);
        ASSERT_EQ(shownWord(popup), "apple");
        engine::Image* icon = popup->m_imagePrepare.get();
        engine::Text* label = popup->m_textPrepare.get();
        EXPECT_FALSE(popup->m_imageAlphabet.get()->sceneObject()->activeSelf());
        EXPECT_TRUE(icon->sceneObject()->activeInHierarchy()) << "the placeholder stands for the missing picture";
        EXPECT_EQ(label->sceneObject()->activeInHierarchy(), c.label);
        EXPECT_EQ(label->text(), game->tables->GetString("STR_PREPARE_IMAGE"));

        // The icon as drawn (square, kept in proportion) and the label's box must not meet.
        const engine::Rect box = icon->sceneObject()->getComponent<engine::RectTransform>()->worldRect();
        // The icon is drawn as a centred square, so it may be smaller than its box. A box 120 wide
        // and 200 high gives side 120 and an icon bottom 40 above the box's bottom. The label's
        // top edge must lie at or below that.
        const float side = std::min(box.w, box.h);
        const float iconBottom = box.y + (box.h - side) / 2;
        const engine::Rect text = label->sceneObject()->getComponent<engine::RectTransform>()->worldRect();
        EXPECT_LE(text.y + text.h, iconBottom + 0.01f);
        const engine::Rect panel = popup->m_goPanelImage.get()->getComponent<engine::RectTransform>()->worldRect();
        EXPECT_GE(text.y, panel.y - 0.01f) << "the label stays inside the picture panel";
    }
}

TEST_F(StudyPopupsTest, WithoutAContentHostTheLogSaysSoOnceAndNothingPerWord) {
    pictures();
    const std::vector<std::string> words = {"apple", "pear", "fig", "plum"};
    speakable(words);
    GameModelStudyWord* popup = openStudy(words);
    ASSERT_NE(popup, nullptr);
    game->h.frame(40);
    // One word at the start and seven presses make eight showings of four words, so each word
    // comes up twice and a message logged per word would be counted more than once.
    for (int i = 0; i < 7; ++i) {
        popup->OnClickNext();
        game->h.frame(2);
    }
    popup->OnClickSound();
    game->h.frame(2);
    // The first word, seven presses and one press of the sound button: 1 + 7 + 1 = 9.
    EXPECT_EQ(spoken().size(), 9u);
    EXPECT_EQ(game->h.countLoggedContaining("word_content_host is not set"), 1u);
    EXPECT_EQ(game->h.countLoggedContaining("www.error"), 0u);
    EXPECT_EQ(game->h.countLoggedContaining("data path"), 0u);
}

TEST_F(StudyPopupsTest, TheExamplePopupShowsTheColouredSentenceAndSpeaksItWithoutMarkers) {
    const std::string sentence = "I ate two (c_s)apples(c_e) and a (c_s)pear(c_e).";
    const std::string plain = "I ate two apples and a pear.";
    // The clip is stored under the sentence without markers, so speaking the marked text would not
    // match it.
    speakable({"apple", plain});
    knownExample("apple", sentence);
    GameModelStudyWord* popup = openStudy({"apple"});
    ASSERT_NE(popup, nullptr);
    game->h.frame(40);
    ASSERT_TRUE(popup->m_goButtonExample.get()->activeSelf());
    spoken();
    ASSERT_TRUE(game->h.click(popup->m_goButtonExample.get()));
    game->h.frame();
    engine::SceneObject* top = game->topPopup();
    ASSERT_NE(top, nullptr);
    auto* example = top->getComponent<GameModelStudyExample>();
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(example->m_textSentence.get()->text(),
              "I ate two <color=#ff0048ff>apples</color> and a <color=#ff0048ff>pear</color>.");
    EXPECT_EQ(example->m_textMean.get()->text(), "apple 예문");
    auto heard = spoken();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), plain);  // after the button's own sound
    // Called directly and not through a click, so no button sound is mixed in and the whole list
    // can be compared.
    example->OnClickedSound();
    EXPECT_EQ(spoken(), std::vector<std::string>{plain});
    example->OnClickedClose();
    game->h.frame();
    // The study popup must be the same object as before: the example lies on top of it and doesn't
    // replace it.
    EXPECT_EQ(game->topPopup(), popup->sceneObject());
}
