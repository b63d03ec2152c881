// The local battle server with its computer opponent: the timing of the road to the first
// question, the fixed letters per word and showing, the question seconds, choices that all
// name words, one counted answer per question, time records, a stop, and whole battles to
// their single award.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "game/question/WordControlMgr.h"
#include "tests/battle/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;
using State = LocalServerAgent::StateLocalServer;

// Runs seeded battles against the local battle server and judges them from what `match` has
// recorded: questions, acks and calls with their times. startRoom hands a room over, until and
// h.frame move time on, and playToAward answers through the agent. The test and the agent share
// lastQuestion, which must hold the number of the question meant before BattleAnswer is called.
// The random generator is shared too, so a test seeds it before startRoom to get the same battle
// on every run.
struct LocalServer : LobbyFixture {
    int lastQuestion = 0;

    void SetUp() override {
        LobbyFixture::SetUp();
        agent->m_isNowLocalServerAgent = true;
        // Captures this, not a number, so the agent sees each later change of lastQuestion rather
        // than the 0 it holds here.
        agent->currentQuestionNumber = [this] { return lastQuestion; };
    }
    void startRoom(int stage = 0, LevelType course = LevelType::Basic) {
        // The flag has to be up by the time the battle is ready; with it down the server logs that
        // no request is waiting and starts nothing, as the end of AStoppedBattleSendsNothingMore
        // checks.
        agent->m_isWaitingBattle = true;
        local->SetLocalRoomInfo(static_cast<int>(course), stage, 0);
    }
    std::string wordOf(const ST_BATTLE_QUESTION& q) {
        auto w = table->GetWordData(q.nStageIndex_question, q.nSectionIndex_question, q.nWordIndex_question);
        return w ? w->alphabet : "<none>";
    }
    // Every question so far: letters of its own word, choices that all name words. The
    // number of choice questions.
    int checkQuestions() {
        int choiceQuestions = 0;
        for (const auto& q : match.questions) {
            SCOPED_TRACE(testing::Message() << "question " << int(q.nQuestionNumber));
            const std::string word = wordOf(q);
            EXPECT_NE(word, "<none>");
            // Type 0 lays out letters. Sorting both strings checks that the tiles are the word's
            // own letters, repeats included, in whatever order they were offered: for "apple" both
            // sides become "aelpp".
            if (q.nQuestionType == 0) {
                std::string letters = ConvertingData::GetText(q.szCombineAlphabetExample, true);
                std::string sortedWord = word;
                std::sort(letters.begin(), letters.end());
                std::sort(sortedWord.begin(), sortedWord.end());
                EXPECT_EQ(letters, sortedWord);
                EXPECT_TRUE(LocalServerAgent::IsCheckQuestionOnlyAlphabet(word));
                // Leaves before the count below, so only choice questions are counted and the
                // choice fields of a letters question are not read.
                continue;
            }
            // The course's stages have 8 sections, the drawn places run to 10: every choice
            // must still name a word, and the asked word be among them once.
            const std::array<std::array<int, 3>, 4> choices = {{
                {q.nStageIndex_example_1, q.nSectionIndex_example_1, q.nWordIndex_example_1},
                {q.nStageIndex_example_2, q.nSectionIndex_example_2, q.nWordIndex_example_2},
                {q.nStageIndex_example_3, q.nSectionIndex_example_3, q.nWordIndex_example_3},
                {q.nStageIndex_example_4, q.nSectionIndex_example_4, q.nWordIndex_example_4},
            }};
            int asked = 0;
            for (const auto& c : choices) {
                auto choice = table->GetWordData(c[0], c[1], c[2]);
                EXPECT_NE(choice, nullptr) << c[0] << "/" << c[1] << "/" << c[2];
                // Compares the text, not the place, so a second place holding the same word would
                // raise the sum to 2 and fail the check below. A null choice adds 0.
                asked += choice && choice->alphabet == word ? 1 : 0;
            }
            EXPECT_EQ(asked, 1);
            ++choiceQuestions;
        }
        return choiceQuestions;
    }
    // Frames until the award, answering each new question through the agent with `answer`.
    void playToAward(const std::function<std::string(const ST_BATTLE_QUESTION&)>& answer) {
        // How many questions had come when the last answer was given. A question is answered once,
        // when the list has grown past this number.
        std::size_t answered = 0;
        // The assertion returns from this helper only: after 60 seconds without an award the test
        // is marked failed, but the caller's next lines still run.
        ASSERT_TRUE(until(
            [&] {
                // An empty `answer`, such as the nullptr of the silent player, skips this branch,
                // and the battle runs on the server's own timing alone.
                if (answer && match.questions.size() > answered) {
                    answered = match.questions.size();
                    // Set before the answer goes out, because an answer given under another
                    // question's number draws no ack.
                    lastQuestion = match.questions.back().nQuestionNumber;
                    agent->BattleAnswer(answer(match.questions.back()));
                }
                return match.count("Award") > 0;
            },
            std::chrono::seconds(60)));
    }
};

TEST_F(LocalServer, TheRoadToTheFirstQuestionTakesFiveToElevenThenTwoOneAndAHalfAndOneSeconds) {
    const double step = 1.0 / 64.0;
    // The whole-second waits seen over the twelve seeds, each value kept once.
    std::set<long> waits;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // A fresh recorder for each seed: match.first would otherwise find the calls of an earlier
        // battle, and the differences below would be wrong.
        match = MatchRecorder{};
        engine::Random::shared().seed(seed);
        const double start = engine::Time::time();
        startRoom();
        ASSERT_TRUE(until([&] { return match.count("BattleQuestion") > 0; }));
        const auto* ready = match.first("SetBattleInfo");
        const auto* readySign = match.first("BattleCount:0");
        const auto* goSign = match.first("BattleCount:1");
        const auto* question = match.first("BattleQuestion");
        // All four are checked together before their times are read, since a missing call would
        // leave a null pointer.
        ASSERT_TRUE(ready && readySign && goSign && question);
        const double wait = ready->at - start;
        // Rounding and then comparing shows that the wait is a whole number of seconds: 7.02
        // rounds to 7 and lies within the three frames allowed (3/64, about 0.047), while 7.3
        // would fail.
        const long whole = std::lround(wait);
        EXPECT_GE(whole, 5);
        EXPECT_LE(whole, 11);
        EXPECT_NEAR(wait, static_cast<double>(whole), 3 * step);
        waits.insert(whole);
        EXPECT_NEAR(readySign->at - ready->at, 2.0, 3 * step);
        EXPECT_NEAR(goSign->at - readySign->at, 1.5, 3 * step);
        EXPECT_NEAR(question->at - goSign->at, 1.0, 3 * step);
        // The two records carry different totals, 10 in the ready record and 30 in the first
        // question, so neither can stand in for the other.
        EXPECT_EQ(match.ready.nTotalQuestionCount, 10);
        EXPECT_EQ(match.ready.nSocketID_User2, LocalServerAgent::kAISocketID);
        EXPECT_EQ(match.questions.front().nTotalQuestionCount, 30);
        // Ends this battle before the next seed starts its own room on the same server.
        local->Stop();
    }
    // At least three different waits in twelve seeds, which a fixed wait would not give.
    EXPECT_GT(waits.size(), 2u);
}

TEST_F(LocalServer, FixedLettersComeTwoThirdsThenAThirdThenNone) {
    struct Case {
        std::string word;
        std::vector<int> fixedPerShowing;  // -1: no record
    };
    // The shares are rounded down: "apple" has 5 letters, so 10/3 gives 3 and 5/3 gives 1. The
    // last word counts as 50 letters, so 100/3 gives 33 and 50/3 gives 16. "tree" gets no record
    // even at its first showing.
    const Case cases[] = {
        {"education", {6, 3, -1, -1}},
        {"apple", {3, 1, -1}},
        {"tree", {-1, -1}},
        {std::string(60, 'a'), {33, 16, -1}},  // the record holds 50 letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        for (std::size_t showing = 0; showing < c.fixedPerShowing.size(); ++showing) {
            // The same call gives a different result on each pass, so the server itself counts a
            // word's showings. The passes must run in order, and an extra call here would shift
            // the ones after it.
            auto record = local->MakeFixedAlphabet(7, c.word);
            if (c.fixedPerShowing[showing] < 0) {
                EXPECT_FALSE(record) << "showing " << showing;
                continue;
            }
            ASSERT_TRUE(record) << "showing " << showing;
            const int letters = static_cast<int>(std::min<std::size_t>(c.word.size(), 50));
            EXPECT_EQ(record->nLength, letters);
            EXPECT_EQ(record->nQuestionNumber, 7);
            // Checks how many letters are fixed and leaves open which ones.
            EXPECT_EQ(std::count(record->szFixedAlphabet.begin(), record->szFixedAlphabet.end(), 1),
                      c.fixedPerShowing[showing]);
            // Entries past the word's length must stay 0; for "apple" that is index 5 onwards.
            EXPECT_TRUE(std::all_of(record->szFixedAlphabet.begin() + letters, record->szFixedAlphabet.end(),
                                    [](std::uint8_t b) { return b == 0; }));
        }
    }
}

TEST_F(LocalServer, QuestionSecondsAndWhichWordsMayBeLettersQuestions) {
    const int kids = static_cast<int>(LevelType::Kids), basic = static_cast<int>(LevelType::Basic);
    // For the same nine letters the Kids course gets 16 seconds against 11, and for a choice
    // question 9 against 6. Fewer letters give less time.
    EXPECT_EQ(LocalServerAgent::CombineSeconds(9, basic), 11);
    EXPECT_EQ(LocalServerAgent::CombineSeconds(9, kids), 16);
    EXPECT_EQ(LocalServerAgent::CombineSeconds(4, static_cast<int>(LevelType::Toeic_900)), 9);
    EXPECT_EQ(LocalServerAgent::ExampleSeconds(basic), 6);
    EXPECT_EQ(LocalServerAgent::ExampleSeconds(kids), 9);
    struct Case {
        const char* word;
        bool lettersOnly;
    };
    // The server and the board agree; a word with no letters has no tiles to lay out.
    for (const Case& c : {Case{"Apple", true}, Case{"", false}, Case{"ice cream", false}, Case{"T-shirt", false},
                          Case{"caf\xc3\xa9", false}}) {
        // The last word ends in an é written as two UTF-8 bytes, neither of them an ASCII letter,
        // so both checks have to refuse it.
        EXPECT_EQ(LocalServerAgent::IsCheckQuestionOnlyAlphabet(c.word), c.lettersOnly) << c.word;
        EXPECT_EQ(WordControlMgr::IsCheckOnlyAlphabet(c.word), c.lettersOnly) << c.word;
    }
}

TEST_F(LocalServer, ARightAnsweringUserWinsAfterFiveHitsAndGetsOneAward) {
    engine::Random::shared().seed(5);
    startRoom();
    playToAward([&](const ST_BATTLE_QUESTION& q) { return wordOf(q); });
    const int user = local->deviceSocketID();
    // The computer's HP after each hit by the user. Acks with another attacker, such as the
    // computer's own hits, are left out.
    std::vector<int> opponentHP;
    for (const auto& ack : match.acks)
        if (ack.nSocketID_Attack == user) {
            EXPECT_EQ(ack.nSocketID_ShotBy, LocalServerAgent::kAISocketID);
            opponentHP.push_back(ack.nShotByHP);
        }
    // Each hit takes 20 from 100, so the fifth ends at 0. Comparing the whole list also rules out
    // a sixth hit.
    EXPECT_EQ(opponentHP, (std::vector<int>{80, 60, 40, 20, 0}));
    EXPECT_EQ(match.count("Award:1"), 1u);
    EXPECT_EQ(local->state(), State::battle_end);
    EXPECT_FALSE(agent->m_isInGame);
    checkQuestions();
    // Five more seconds of frames after the award must add no call, neither a further question nor
    // a second award.
    const std::size_t calls = match.calls.size();
    h.frame(64 * 5);
    EXPECT_EQ(match.calls.size(), calls);
}

TEST_F(LocalServer, ASilentUserHearsEverySecondAndLosesToTheComputer) {
    engine::Random::shared().seed(11);
    startRoom();
    playToAward(nullptr);
    EXPECT_EQ(match.count("Award:0"), 1u);
    EXPECT_GT(checkQuestions(), 0);
    const auto* user = local->user(false);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->m_nHP, 0);
    EXPECT_LE(match.questions.size(), 30u);
    // Within each question the time records count down by one, a second apart.
    const MatchRecorder::Call* previous = nullptr;
    // Used only while `previous` is set, so its starting 0 is never compared.
    int previousSecond = 0;
    int records = 0;
    for (const auto& c : match.calls) {
        // A new question starts a new countdown: without this reset its first second would be
        // compared with the last one of the question before.
        if (c.text.rfind("BattleQuestion", 0) == 0) previous = nullptr;
        if (c.text.rfind("BattleTime:", 0) != 0) continue;
        ++records;
        // "BattleTime:" is 11 characters long, so "BattleTime:6" gives 6.
        const int second = std::stoi(c.text.substr(11));
        if (previous) {
            EXPECT_EQ(second, previousSecond - 1);
            EXPECT_NEAR(c.at - previous->at, 1.0, 2.0 / 64);
        }
        previous = &c;
        previousSecond = second;
    }
    // Without this, a battle that sent no time records would pass the loop above unchecked.
    EXPECT_GT(records, 3);
    // A side at 0 HP was hit by the computer only.
    for (const auto& ack : match.acks) EXPECT_NE(ack.nSocketID_Attack, local->deviceSocketID());
}

TEST_F(LocalServer, OnlyTheFirstAnswerToTheCurrentQuestionCounts) {
    engine::Random::shared().seed(3);
    startRoom();
    ASSERT_TRUE(until([&] { return match.count("BattleQuestion") > 0; }));
    const auto& q = match.questions.front();
    // One past the question on show: even the right word must draw no ack under this number.
    lastQuestion = q.nQuestionNumber + 1;
    agent->BattleAnswer(wordOf(q));
    EXPECT_TRUE(match.acks.empty());
    lastQuestion = q.nQuestionNumber;
    // The wrong word uses up the question's one answer, so the right word after it changes nothing
    // and the single ack stays the wrong one.
    agent->BattleAnswer("not the word");
    agent->BattleAnswer(wordOf(q));
    ASSERT_EQ(match.acks.size(), 1u);
    EXPECT_EQ(match.acks[0].nCorrect, 0);
    // A wrong answer hits nobody: attacker and target are both 0, and the HP read below is still
    // 100.
    EXPECT_EQ(match.acks[0].nSocketID_Attack, 0);
    EXPECT_EQ(match.acks[0].nSocketID_ShotBy, 0);
    EXPECT_EQ(local->user(true)->m_nHP, 100);
}

TEST_F(LocalServer, AStoppedBattleSendsNothingMore) {
    engine::Random::shared().seed(4);
    startRoom();
    // Stops after the go sign and before the first question, which would come a second later, so
    // the step already under way has to be dropped too.
    ASSERT_TRUE(until([&] { return match.count("BattleCount:1") > 0; }));
    agent->ExitRoom();
    EXPECT_EQ(local->state(), State::none);
    const std::size_t calls = match.calls.size();
    h.frame(64 * 15);
    EXPECT_EQ(match.calls.size(), calls);
    EXPECT_EQ(server.connections(), 0);

    // A room handed over after a stop, with nobody waiting for it any more, starts nothing.
    const std::size_t readies = match.count("SetBattleInfo");
    local->SetLocalRoomInfo(static_cast<int>(LevelType::Basic), 0, 0);
    // Lowered after the room is handed over but before it is ready. startRoom is not used here
    // because it would raise the flag.
    agent->m_isWaitingBattle = false;
    // The wait before a ready battle is at most 11 seconds, so after 12 it has run out. The log
    // line below shows that the battle did get ready and was turned away.
    h.frame(64 * 12);
    EXPECT_EQ(match.count("SetBattleInfo"), readies);
    EXPECT_TRUE(h.logged("local battle ready with no room request waiting; ignored"));
}

}  // namespace
