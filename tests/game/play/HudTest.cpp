// The in-game HUD: clock digits, life icons, the speech bubble's line break, the idle speech
// and the quest panel of the result popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/quests/Tbl_Quest.h"
#include "engine/ui/Image.h"
#include "framework/widgets/ImageNumber.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/play/DigitalClock.h"
#include "game/play/LifePanel.h"
#include "game/play/QuestProceed.h"
#include "tests/game/play/PlayFixture.h"

using namespace play_test;

namespace {

// A number display over the shipped white digits; reads back what it shows.
struct DigitRig {
    SceneObject* proto = nullptr;
    // Keys are sprite addresses, so a display can be read back when it shows the very sprite
    // objects handed to the prototype.
    std::map<const engine::Sprite*, int> digitOf;

    explicit DigitRig(SceneObject* parent) {
        proto = SceneObject::create("Digit", parent);
        proto->setActive(false);
        proto->addComponent<engine::RectTransform>();
        proto->addComponent<engine::Image>();
        auto* digit = proto->addComponent<ImageNumber>();
        for (int d = 0; d < 10; ++d) {
            // The position in m_spriteNumbers is the digit itself, so the sprites have to be added
            // in the order 0 to 9.
            auto sprite = engine::Runtime::current().images().sprite("Sprites/Digits/white/" + std::to_string(d));
            digit->m_spriteNumbers.push_back(sprite);
            digitOf[sprite.get()] = d;
        }
    }
    // Displays made by one rig share the prototype and so the same ten sprites, which is why one
    // digitOf map can read the hour, minute and second displays alike.
    ImageNumberController* make(SceneObject* parent, const std::string& name) {
        SceneObject* o = engine::ui::rect(parent, name, {0, 0}, {10, 10});
        auto* n = o->addComponent<ImageNumberController>();
        n->m_prefabImageNumber = proto;
        return n;
    }
    int shown(ImageNumberController* n) {
        int value = 0;
        // Folds the digits from the most significant on: sprites 4 and 7 give 0 * 10 + 4 = 4, then
        // 4 * 10 + 7 = 47. Leading zeros vanish, so "05" and "5" both read 5, and a display
        // without digits reads 0. A sprite outside the ten makes at() throw and fails the test.
        for (auto& d : n->m_numbers) value = value * 10 + digitOf.at(d.get()->m_image.get()->sprite.get());
        return value;
    }
};

}  // namespace

TEST(Hud, ClockDigits) {
    struct Case {
        int seconds;
        int h, m, s;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5 and 7384 is 2 * 3600 + 3 * 60 + 4. One clock runs through the
    // whole list, so the 59 after 3725 also checks that the old hour and minute go back to 0.
    const Case cases[] = {{120, 0, 2, 0}, {360, 0, 6, 0}, {3725, 1, 2, 5}, {59, 0, 0, 59}, {0, 0, 0, 0}, {7384, 2, 3, 4}};
    Harness h(playOptions());
    SceneObject* canvas = engine::ui::canvas("Canvas", 0);
    DigitRig rig(canvas);
    auto* clock = SceneObject::create("Clock", canvas)->addComponent<DigitalClock>();
    clock->m_numHour = rig.make(canvas, "H");
    clock->m_numMinute = rig.make(canvas, "M");
    clock->m_numSecond = rig.make(canvas, "S");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        clock->SetTime(c.seconds);
        EXPECT_EQ(rig.shown(clock->m_numHour.get()), c.h);
        EXPECT_EQ(rig.shown(clock->m_numMinute.get()), c.m);
        EXPECT_EQ(rig.shown(clock->m_numSecond.get()), c.s);
    }
    // A clock without an hour display still shows minutes and seconds.
    clock->m_numHour = nullptr;
    // The last case left 3 on the minute display (7384 s), so the 2 expected below can come only
    // from this call.
    clock->SetTime(3725);
    EXPECT_EQ(rig.shown(clock->m_numMinute.get()), 2);
}

TEST(Hud, LifeIcons) {
    struct Case {
        int icons;
        int life;
        std::vector<bool> shown;
    };
    // The icons fill from the first one on. A life count above the number of icons lights them
    // all, and a negative one lights none, just as 0 does.
    const Case cases[] = {
        {4, 3, {true, true, true, false}}, {3, 0, {false, false, false}}, {3, 5, {true, true, true}},
        {3, -1, {false, false, false}},    {3, 1, {true, false, false}},
    };
    Harness h(playOptions());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        auto* panel = SceneObject::create("Lives")->addComponent<LifePanel>();
        std::vector<SceneObject*> icons;
        for (int i = 0; i < c.icons; ++i) icons.push_back(SceneObject::create("Heart", panel->sceneObject()));
        for (auto* icon : icons) panel->icons.emplace_back(icon);
        panel->UpdateLife(c.life);
        std::vector<bool> shown;
        for (auto* icon : icons) shown.push_back(icon->activeSelf());
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(Hud, SpeechBubbleLineBreak) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The expected breaks fit a search that starts two characters before the middle: 15 characters
    // give 15 / 2 - 2 = 5, and the next space is at 6. The space found is replaced by the line
    // break, so the length stays the same. The last Korean phrase has 9 characters but 25 bytes; a
    // start counted in bytes would be 10, past its only space, and would leave it unbroken.
    const Case cases[] = {
        {"i will help you", "i will\nhelp you"},       // searched from position 5
        {"ab cd e", "ab cd e"},                         // 7 characters stay as they are
        {"a bcdefg", "a bcdefg"},                       // the only space lies before the search
        {"abcdefghij", "abcdefghij"},                   // no space at all
        {"abcd efgh", "abcd\nefgh"},                    // from position 2
        {"Answer so I can run!", "Answer so\nI can run!"},
        {"정답을 맞혀 줘!", "정답을\n맞혀 줘!"},           // counted in characters, not bytes
        {"발이 근질근질해요", "발이\n근질근질해요"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NotRunSpeechMgr::BreakBubbleLine(c.text), c.shown);
    }
}

// A built play scene with the controller switched off and the bubble hidden, plus the phrases of
// both decks to compare with. Tests call Check_NotRun directly, one call per step.
struct SpeechRig {
    PlayFixture f;
    std::set<std::string> low, high;

    SpeechRig() {
        // build() uses the table manager that managers() creates, so this order is fixed.
        f.managers();
        f.build();
        f.h.frame();  // the decks are read at start
        for (int i = 1; i <= 3; ++i) low.insert(f.tables->GetString("STR_NOT_RUN_SPEECH_LOW_" + std::to_string(i)));
        for (int i = 1; i <= 7; ++i) high.insert(f.tables->GetString("STR_NOT_RUN_SPEECH_HIGH_" + std::to_string(i)));
        // The controller stays in its opening; the tests drive the speech step themselves.
        f.game->setEnabled(false);
        // The tests begin with their own shown flag at false; a bubble left visible here would
        // count as a first phrase.
        f.speech->m_goSpeechBubble.get()->setActive(false);
    }
    bool bubbleShown() { return f.speech->m_goSpeechBubble.get()->activeSelf(); }
    std::string said() {
        std::string t = f.speech->m_textBubble.get()->text();
        // Undoes the bubble's line break, which took the place of a space, so that the phrase
        // equals its table text again.
        std::replace(t.begin(), t.end(), '\n', ' ');
        return t;
    }
};

// One idle-speech step per frame of 1/64 s: the first phrase one frame after 5 s, shown for
// 1 s, the next 2 s after it was hidden.
TEST(Hud, IdleSpeechTimings) {
    SpeechRig r;
    std::vector<std::pair<int, bool>> changes;
    bool shown = false;
    // No frame runs inside the loop; each call counts as one step. 13 s are 832 steps, enough for
    // three phrases, as a fourth would come at 771 + 129 = 900.
    for (int step = 1; step <= 64 * 13; ++step) {
        r.f.speech->Check_NotRun(0.0f);
        if (r.bubbleShown() != shown) {
            shown = r.bubbleShown();
            changes.emplace_back(step, shown);
        }
    }
    // 5 s are 320 steps, so the first phrase comes at 321. It is hidden 64 steps later, at 385,
    // and the next one comes 2 s (128 steps) plus one step after that, at 385 + 129 = 514. The
    // same distances give 578, 707 and 771.
    const std::vector<std::pair<int, bool>> expected = {{321, true}, {385, false}, {514, true}, {578, false}, {707, true}, {771, false}};
    EXPECT_EQ(changes, expected);
}

TEST(Hud, IdleSpeechDecksAndTheResetByEnergy) {
    SpeechRig r;
    std::vector<std::string> phrases;
    bool shown = false;
    // Records a phrase only on the step where the bubble turns from hidden to shown, so the 64
    // steps it stays up count once.
    auto step = [&](float energy) {
        r.f.speech->Check_NotRun(energy);
        if (r.bubbleShown() && !shown) phrases.push_back(r.said());
        shown = r.bubbleShown();
    };
    // Short idle: three phrases, each of the low deck once.
    while (phrases.size() < 3) step(0.0f);
    // Three phrases fill a set of three only if none repeats, so this checks both the deck and
    // that it is dealt without repeats.
    EXPECT_EQ(std::set<std::string>(phrases.begin(), phrases.end()), r.low);
    // After 30 s of standing, from the long-idle deck.
    while (r.f.speech->m_fNotRunSpeechTime < 30.0f) step(0.0f);
    // Drops the phrases spoken on the way to 30 s. The shown flag is kept, so a bubble still up at
    // this moment is not taken for a new phrase.
    phrases.clear();
    while (phrases.size() < 7) step(0.0f);
    EXPECT_EQ(std::set<std::string>(phrases.begin(), phrases.end()), r.high);

    // A right answer hides the bubble at once and the count starts over.
    while (!r.bubbleShown()) step(0.0f);
    // Any idle progress has to be lost here: the bubble is up and the idle time is past 30 s when
    // energy arrives.
    step(3.0f);
    EXPECT_FALSE(r.bubbleShown());
    EXPECT_EQ(r.f.speech->m_fNotRunSpeechTime, 0.0f);
    EXPECT_EQ(r.f.speech->m_nIndexLow, 0);
    EXPECT_EQ(r.f.speech->m_nIndexHigh, 0);
    int steps = 0;
    phrases.clear();
    while (phrases.empty()) {
        step(0.0f);
        ++steps;
    }
    // The same 321 steps as in a fresh scene, so neither the old idle time nor the wait between
    // phrases survives the reset. The phrase comes from the low deck again for the same reason.
    EXPECT_EQ(steps, 321);
    EXPECT_TRUE(r.low.count(phrases[0]));
}

TEST(Hud, QuestPanelProgressText) {
    struct Case {
        int nowCount, maxCount, nowValue, maxValue;
        const char* text;
    };
    // A maximum count of 1 shows the values in metres. A larger one shows the counts and leaves
    // the values out, even a maximum value of -1.
    const Case cases[] = {
        {0, 1, 812, 3000, "Run (812m/3000m)"},
        {1, 2, 0, 0, "Run (1/2)"},
        {2, 2, 0, -1, "Run (2/2)"},
    };
    for (const Case& c : cases) {
        QuestData q;
        q.questNowCount = c.nowCount;
        q.questMaxCount = c.maxCount;
        q.questNowValue = c.nowValue;
        q.questMaxValue = c.maxValue;
        EXPECT_EQ(QuestProceed::ProgressText(q, "Run"), c.text);
    }
}

TEST(Hud, QuestPanelShowsTheAdvancedQuestsInTurn) {
    PlayFixture f;
    f.managers();
    std::vector<std::string> keys = {"STR_QUEST_RUN_3000_METER", "STR_QUEST_ACTION_COMBO", "STR_QUEST_COMPLETE_3_STAR"};
    // Starts from an empty list, so that the panel has exactly the three quests added below to go
    // through.
    f.quests->ResetQuestProceed();
    for (const auto& key : keys) {
        auto q = std::make_shared<QuestData>();
        q->questStringType = key;
        // A maximum above 1 selects the count form of the text, which is the "(0/5)" that shownKey
        // looks for.
        q->questMaxCount = 5;
        f.quests->m_listProceedQuestData.push_back(q);
    }
    SceneObject* panel = engine::ui::rect(engine::ui::canvas("Canvas", 0), "Quest", {0, 0}, {400, 40});
    auto* proceed = panel->addComponent<QuestProceed>();
    proceed->m_textQuest = PlayFixture::text(panel, "Text");
    // Turns the panel's text back into its quest key. The "?" for an unknown text matches no key,
    // so the comparison fails with a readable message.
    auto shownKey = [&]() {
        for (const auto& key : keys)
            if (proceed->m_textQuest.get()->text() == f.tables->GetString(key) + " (0/5)") return key;
        return std::string("?");
    };
    f.h.frame();
    EXPECT_EQ(shownKey(), keys[0]);
    // Indices into keys after the first one: the panel moves on through 1 and 2, wraps to 0 and
    // goes on to 1.
    const std::vector<int> order = {1, 2, 0, 1};
    for (int expected : order) {
        // Brackets the change at 2 s: after 1.9 s the next quest must not be there yet, and 0.1 s
        // plus one frame of 1/64 s later it must be.
        f.h.advance(1.9);
        EXPECT_NE(shownKey(), keys[static_cast<std::size_t>(expected)]);
        f.h.advance(0.1 + 1.0 / 64);
        EXPECT_EQ(shownKey(), keys[static_cast<std::size_t>(expected)]);
    }

    // No quest advanced: the panel hides itself.
    f.quests->ResetQuestProceed();
    // A second panel is needed because the first one has already started with three quests.
    SceneObject* empty = engine::ui::rect(panel->parent(), "Empty", {0, 0}, {400, 40});
    empty->addComponent<QuestProceed>()->m_textQuest = PlayFixture::text(empty, "Text");
    f.h.frame();
    EXPECT_FALSE(empty->activeSelf());
}
