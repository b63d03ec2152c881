/*
 * Plays the game server's part on the device, against an AI user. SetLocalRoomInfo starts a run,
 * and update then drives a state machine through the wait, battle ready, the count, the questions
 * and the award. Records and reports go straight to the lobby, match-state and match-scene
 * receivers that Network_Agent supplies. The user's answers come in through ReceiveAnswer and the
 * AI's from update; both end in judge, which deals the damage and decides whether the question is
 * over. The word lists shuffled in Question_Prepare supply both the questions and the wrong
 * choices.
 */
#include "battle/local/LocalServerAgent.h"

#include <algorithm>
#include <cctype>

#include "battle/connection/Network_Agent.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "data/courses/SelectLevelManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/logging/Debug.h"
#include "game/question/WordControlMgr.h"

namespace battle {

using namespace net;

namespace {

// Sections are counted by this constant and not from the table; a place without a word is passed
// over when questions and choices are picked.
constexpr int kSectionsPerStage = 10;
constexpr int kWordPickTries = 100;
constexpr int kChoiceDraws = 500;
constexpr int kChoiceCount = 4;
// Words shorter than this get no letters fixed in advance.
constexpr int kFixedLetterMinimum = 5;
// The same value as kAllStages in the lobby and the stage popup. It is a marker and not an index,
// so the three must change together.
constexpr int kAllStages = 100;

// For k from the length down to 2: swap item k - 1 with a uniformly drawn one below k.
template <class T>
void shuffleList(std::vector<T>& list) {
    for (std::size_t k = list.size(); k >= 2; --k) {
        const auto j = static_cast<std::size_t>(engine::Random::shared().range(0, static_cast<int>(k)));
        std::swap(list[k - 1], list[j]);
    }
}

std::vector<int> countingList(int n) {
    std::vector<int> list;
    for (int i = 0; i < n; ++i) list.push_back(i);
    return list;
}

std::string lowerAscii(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of non-ASCII text can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::shared_ptr<Tbl_Word_Data> wordAt(int stage, int section, int word) {
    auto* table = QVTableManager::Instance();
    return table ? table->GetWordData(stage, section, word) : nullptr;
}

// Receivers are looked up anew for each report, since the lobby and the match come and go with
// their scenes. Without an agent the set is empty, and the helpers below return null.
Network_Agent::Receivers receivers() {
    auto* agent = Network_Agent::Instance();
    return agent ? agent->receivers() : Network_Agent::Receivers{};
}

BattleLobbyReceiver* lobby() {
    auto r = receivers();
    return r.lobby ? r.lobby() : nullptr;
}
BattleMatchStateReceiver* matchState() {
    auto r = receivers();
    return r.matchState ? r.matchState() : nullptr;
}
BattleMatchSceneReceiver* matchScene() {
    auto r = receivers();
    return r.matchScene ? r.matchScene() : nullptr;
}

// Clamps instead of wrapping: 300 becomes 255 and -1 becomes 0.
std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void LocalServerAgent::onCreate() {
    // A second agent leaves here without being registered and gets no users. The first one
    // outlives scene changes, so a battle can run on from the lobby into the match.
    if (m_instatnce.get()) return;
    Debug::LogWarning("LocalServerAgent is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    m_isRegistered = true;
    Debug::LogWarning("m_instatnce == null");
    LocalUser ai;
    ai.m_bAI = true;
    ai.m_nSocketID = kAISocketID;
    m_listUser.push_back(ai);
    m_listUser.push_back(LocalUser{});
}

// Returns the AI or the device's user, or null if there is none. The list holds one of each, so
// the flag is enough to tell them apart.
const LocalUser* LocalServerAgent::user(bool ai) const {
    for (const auto& u : m_listUser)
        if (u.m_bAI == ai) return &u;
    return nullptr;
}

LocalUser* LocalServerAgent::findUser(bool ai) {
    for (auto& u : m_listUser)
        if (u.m_bAI == ai) return &u;
    return nullptr;
}

// Starts a run from the beginning, whatever state the last one was left in.
void LocalServerAgent::SetLocalRoomInfo(int _levelIndex, int _stageIndex, int _characterType) {
    if (!m_isRegistered) return;
    m_localRoomInfo = LocalRoomInfo{_levelIndex, _stageIndex, _characterType};
    // Attacks are told by an id above 0, and a local run has no login to give one.
    if (auto* agent = Network_Agent::Instance()) {
        if (agent->m_nSocketID <= 0) agent->m_nSocketID = kLocalUserSocketID;
        m_nUserSocketID = agent->m_nSocketID;
    }
    // judge records answers under the user's own id, while ReceiveAnswer looks for them under
    // m_nUserSocketID. The two must be equal, or a second answer to a question would be accepted.
    if (auto* device = findUser(false)) device->m_nSocketID = m_nUserSocketID;
    // The draw leaves out its upper bound, so the pretended search for an opponent takes 5 to 11
    // seconds.
    enterWait(StateLocalServer::battle_wait, 5.0f + static_cast<float>(engine::Random::shared().range(0, 7)));
}

// Changes just the state; the room, lists and hit points stay until the next run sets them again.
void LocalServerAgent::Stop() {
    if (m_state != StateLocalServer::none) Debug::Log("local battle stopped");
    m_state = StateLocalServer::none;
}

void LocalServerAgent::SetQuestionNumber() {
    m_nNowQuestionNumber = 1;
    m_nMaxQuestionCount = m_localRoomInfo.nStageIndex == kAllStages ? kAllStagesQuestionCount : kQuestionCount;
}

// Sets the state and restarts its clock. A state entered by a plain assignment must not call
// waited, as it would go on with the old time and delay.
void LocalServerAgent::enterWait(StateLocalServer next, float delay) {
    m_state = next;
    m_fTime = 0.0f;
    m_fDelay = delay;
}

// Adds this frame's time at each call, so it must be called at most once a frame.
bool LocalServerAgent::waited() {
    m_fTime += engine::Time::deltaTime();
    return m_fTime >= m_fDelay;
}

// Makes at most one change of state by itself per frame, apart from an answer wait that ends the
// battle, where the award follows at once.
void LocalServerAgent::update() {
    if (!m_isRegistered) return;
    switch (m_state) {
        case StateLocalServer::none:
        case StateLocalServer::battle_end:
            return;
        case StateLocalServer::battle_wait:
            if (!waited()) return;
            m_nNowQuestionNumber = 1;
            m_state = StateLocalServer::send_battle_ready;
            return;
        case StateLocalServer::send_battle_ready:
            SendBattleReady();
            return;
        case StateLocalServer::send_battle_ready_wait:
            if (waited()) m_state = StateLocalServer::send_display_count_1;
            return;
        // Sends the first count at once; the wait of 1.5 seconds comes before the second, and a
        // further second before the first question.
        case StateLocalServer::send_display_count_1:
            if (auto* match = matchScene()) match->OnReceive_SetBattleCount(0);
            enterWait(StateLocalServer::send_display_count_2, 1.5f);
            return;
        case StateLocalServer::send_display_count_2:
            if (!waited()) return;
            if (auto* match = matchScene()) match->OnReceive_SetBattleCount(1);
            enterWait(StateLocalServer::battle_question_before, 1.0f);
            return;
        case StateLocalServer::battle_question_before:
            if (waited()) m_state = StateLocalServer::battle_question;
            return;
        case StateLocalServer::battle_question:
            // SendBattleQuestion also sets m_fQuestionDelay, so the timing below must come after
            // it.
            if (!SendBattleQuestion()) {
                // Nothing left to ask: the battle ends on the hit points it has.
                sendAward();
                return;
            }
            m_fTimeCheck = 0.0f;
            m_fQuestionTime = m_fQuestionDelay;
            m_nQuestionSeconds = static_cast<int>(m_fQuestionDelay);
            m_nTimeSent = 0;
            m_isQuestionOver = false;
            // The AI's verdict and moment are drawn once, when the question is sent. The moment is
            // a share of the question's time, so longer questions give the user longer too.
            m_isAIRight = engine::Random::shared().value() < kAIRightChance;
            m_fAIAnswerAt = m_fQuestionDelay * engine::Random::shared().range(kAIDelayMin, kAIDelayMax);
            m_state = StateLocalServer::battle_wait_answer;
            return;
        case StateLocalServer::battle_wait_answer: {
            const float dt = engine::Time::deltaTime();
            m_fQuestionTime -= dt;
            m_fTimeCheck += dt;
            // A loop, so that a long frame skips no second: in a 10 second question a first frame
            // of 2.3 seconds reports 9 and then 8. The last report is 0, in the same frame that
            // the time runs out.
            while (m_nTimeSent < m_nQuestionSeconds && m_fTimeCheck >= static_cast<float>(m_nTimeSent + 1)) {
                ++m_nTimeSent;
                sendTime(m_nQuestionSeconds - m_nTimeSent);
            }
            if (LocalUser* ai = findUser(true); ai && m_fTimeCheck >= m_fAIAnswerAt) {
                // Once its moment has passed the AI stays due in each later frame. After a wrong
                // answer the question goes on, and without this check the AI would answer again
                // every frame.
                const bool answered = std::any_of(m_listAnswer.begin(), m_listAnswer.end(),
                                                  [](const LocalAnswer& a) { return a.nSocketID == kAISocketID; });
                if (!answered) judge(*ai, m_isAIRight);
            }
            // The reports above run receiver code that may call Stop. Going on to endQuestion
            // would then bring the stopped battle back to life.
            if (m_state != StateLocalServer::battle_wait_answer) return;
            if (m_isQuestionOver || m_fTimeCheck >= static_cast<float>(m_nQuestionSeconds)) endQuestion();
            return;
        }
        case StateLocalServer::battle_question_after:
            if (!waited()) return;
            // The pause after a question also follows the last one, so its result can be seen
            // before the award.
            if (m_nNowQuestionNumber >= m_nMaxQuestionCount) {
                sendAward();
                return;
            }
            ++m_nNowQuestionNumber;
            m_state = StateLocalServer::battle_question;
            return;
    }
}

// --- battle ready ---

int LocalServerAgent::GetAICharacterType() {
    // Draws 0 to 10. The eight values above 2 give type 1, and the other three draw evenly from
    // types 1 to 9, so type 1 comes up in 25 of 33 battles.
    const int draw = engine::Random::shared().range(0, 11);
    return draw > 2 ? 1 : engine::Random::shared().range(1, 10);
}

void LocalServerAgent::SendBattleReady() {
    ST_BATTLE_READY ready{};
    ready.nTotalQuestionCount = kAnnouncedQuestionCount;
    ready.nSocketID_User1 = m_nUserSocketID;
    ready.nCharType_User1 = byteOf(m_localRoomInfo.nCharacterType);
    ready.nSocketID_User2 = kAISocketID;
    ready.nCharType_User2 = byteOf(GetAICharacterType());
    // A wait that was left never becomes a battle (nor a charge).
    auto* agent = Network_Agent::Instance();
    // Leaving the wait clears this flag. The run then ends here, before the match state or the
    // lobby has heard of a battle.
    if (agent && !agent->m_isWaitingBattle) {
        Debug::LogWarning("local battle ready with no room request waiting; ignored");
        m_state = StateLocalServer::none;
        return;
    }
    // Cleared before the receivers are called, so that one room request is used up by one battle.
    if (agent) agent->m_isWaitingBattle = false;
    // The match state gets the battle's data first, so it is in place when the lobby reacts to the
    // ready report.
    if (auto* state = matchState()) state->SetBattleInfo(ready);
    if (auto* l = lobby()) l->OnReceive_BattleReady();
    Question_Prepare();
    enterWait(StateLocalServer::send_battle_ready_wait, 2.0f);
}

// Resets the hit points and draws a new order of words for one battle. If the table is missing or
// its first section is empty, the lists stay empty, SetQuestionCorrect fails and the battle goes
// straight to its award.
void LocalServerAgent::Question_Prepare() {
    m_nNowQuestionNumber = 1;
    m_nMaxQuestionCount = kQuestionCount;
    m_listStageIndex.clear();
    m_listSectionIndex.clear();
    m_listStringIndex.clear();
    for (auto& u : m_listUser) u.ResetHP();
    auto* table = QVTableManager::Instance();
    if (!table) return;
    const auto& stages = table->GetTblWordDataStage_All();
    if (stages.empty() || !stages.front() || stages.front()->listWordSection.empty() || !stages.front()->listWordSection.front() ||
        stages.front()->listWordSection.front()->listWord->empty())
        return;
    // The first section's size stands for all sections. Where another is shorter, the lookup finds
    // no word and the next place is tried.
    const int words = static_cast<int>(stages.front()->listWordSection.front()->listWord->size());
    // A chosen stage gives a list of one, so questions and wrong choices both come from that
    // stage.
    if (m_localRoomInfo.nStageIndex < kAllStages)
        m_listStageIndex.push_back(m_localRoomInfo.nStageIndex);
    else
        m_listStageIndex = countingList(static_cast<int>(stages.size()));
    m_listSectionIndex = countingList(kSectionsPerStage);
    m_listStringIndex = countingList(words);
    shuffleList(m_listStageIndex);
    shuffleList(m_listSectionIndex);
    shuffleList(m_listStringIndex);
    // The places restart with the new lists; an old place could lie past the end of a shorter
    // list.
    m_nQuestionStageIndex = m_nQuestionSectionIndex = m_nQuestionStringIndex = 0;
}

// --- questions ---

bool LocalServerAgent::SendBattleQuestion() {
    // Cleared first, because judge takes any right answer still in the list as the one that
    // already won the question.
    m_listAnswer.clear();
    if (!SetQuestionCorrect()) {
        Debug::LogWarning("local battle : no word to ask");
        return false;
    }
    const std::string& word = m_correctQuestionString->alphabet;
    QuestionStyle style = GetQuestionStyle(IsCheckQuestionOnlyAlphabet(word));
    // A question record holds 50 letters; a longer word is asked by its choices.
    if (style == QuestionStyle::style_1 && word.size() > IdText{}.size()) style = QuestionStyle::style_2;
    if (style == QuestionStyle::style_1) return SendBattleQuestionCombine();
    return SendBattleQuestionExample(style);
}

// Picks the next word by moving through the three lists in step, each wrapping at its own length.
// With one stage, 10 sections and 20 words the eleventh pick takes section place 0 and word place
// 10.
bool LocalServerAgent::SetQuestionCorrect() {
    if (m_listStageIndex.empty() || m_listSectionIndex.empty() || m_listStringIndex.empty()) return false;
    for (int attempt = 0; attempt < kWordPickTries; ++attempt) {
        m_correctStageIndex = m_listStageIndex[static_cast<std::size_t>(m_nQuestionStageIndex)];
        m_correctSectionIndex = m_listSectionIndex[static_cast<std::size_t>(m_nQuestionSectionIndex)];
        m_correctStringIndex = m_listStringIndex[static_cast<std::size_t>(m_nQuestionStringIndex)];
        auto word = wordAt(m_correctStageIndex, m_correctSectionIndex, m_correctStringIndex);
        // The places move on even when no word was found, or each further try would look up the
        // same empty place.
        m_nQuestionStageIndex = (m_nQuestionStageIndex + 1) % static_cast<int>(m_listStageIndex.size());
        m_nQuestionSectionIndex = (m_nQuestionSectionIndex + 1) % static_cast<int>(m_listSectionIndex.size());
        m_nQuestionStringIndex = (m_nQuestionStringIndex + 1) % static_cast<int>(m_listStringIndex.size());
        if (word) {
            m_correctQuestionString = word;
            return true;
        }
    }
    return false;
}

// The board's own check, so that the server never asks on tiles what the board cannot lay out.
bool LocalServerAgent::IsCheckQuestionOnlyAlphabet(const std::string& word) {
    return WordControlMgr::IsCheckOnlyAlphabet(word);
}

// Fills a bag of twelve: six of style_1, three of style_2 and three of style_3. Drawing until it
// is empty keeps these shares exact over twelve questions and limits runs of one style.
void LocalServerAgent::ResetQuestionStyle() {
    m_listQuestionStyle.clear();
    for (int copy = 0; copy < 3; ++copy)
        for (QuestionStyle s : {QuestionStyle::style_1, QuestionStyle::style_1, QuestionStyle::style_2,
                                QuestionStyle::style_3})
            m_listQuestionStyle.push_back(s);
    shuffleList(m_listQuestionStyle);
}

LocalServerAgent::QuestionStyle LocalServerAgent::GetQuestionStyle(bool onlyAlphabet) {
    if (m_listQuestionStyle.empty()) ResetQuestionStyle();
    QuestionStyle style = m_listQuestionStyle.front();
    m_listQuestionStyle.erase(m_listQuestionStyle.begin());
    // The drawn style_1 is spent although it is not used, so words that cannot be laid out as
    // tiles raise the share of choice questions.
    if (style == QuestionStyle::style_1 && !onlyAlphabet) style = QuestionStyle::style_2;
    return style;
}

int LocalServerAgent::CombineSeconds(int letters, int levelIndex) {
    // Whole-number division: 7 letters give 3 + 7 = 10 seconds, and 15 at the Kids level.
    int s = letters / 2 + 7;
    if (levelIndex == static_cast<int>(LevelType::Kids)) s += s / 2;
    return s;
}

int LocalServerAgent::ExampleSeconds(int levelIndex) { return levelIndex == static_cast<int>(LevelType::Kids) ? 9 : 6; }

namespace {
// Fills the fields both kinds of question share. The rest of the record stays zero, so a combine
// question carries no choices and a choice question no letters.
ST_BATTLE_QUESTION questionHead(int number, int count, int type, int stage, int section, int word) {
    ST_BATTLE_QUESTION q{};
    q.nProtoclType = SC_BATTLE_QUESTION;
    q.nQuestionNumber = byteOf(number);
    q.nTotalQuestionCount = byteOf(count);
    q.nQuestionType = byteOf(type);
    q.nStageIndex_question = byteOf(stage);
    q.nSectionIndex_question = byteOf(section);
    q.nWordIndex_question = byteOf(word);
    return q;
}
}  // namespace

// Asks for the word from its shuffled letters. The caller has already sent words longer than the
// record's letter field to the choice question, so none is cut short here.
bool LocalServerAgent::SendBattleQuestionCombine() {
    std::string letters = m_correctQuestionString->alphabet;
    std::vector<char> shuffled(letters.begin(), letters.end());
    shuffleList(shuffled);
    auto q = questionHead(m_nNowQuestionNumber, m_nMaxQuestionCount, 0, m_correctStageIndex, m_correctSectionIndex,
                          m_correctStringIndex);
    for (std::size_t i = 0; i < shuffled.size() && i < q.szCombineAlphabetExample.size(); ++i)
        q.szCombineAlphabetExample[i] = static_cast<std::uint8_t>(shuffled[i]);
    const int seconds = CombineSeconds(static_cast<int>(letters.size()), m_localRoomInfo.nLevelIndex);
    q.nTotalSeconds = byteOf(seconds);
    m_fQuestionDelay = static_cast<float>(seconds);
    // The fixed letters go out before the question they belong to, so the match has them when it
    // lays out the tiles. Short words and words already shown twice send none.
    if (auto fixed = MakeFixedAlphabet(m_nNowQuestionNumber, letters))
        if (auto* match = matchScene()) match->OnReceive_FixedAlphabet(*fixed);
    sendQuestion(q);
    return true;
}

bool LocalServerAgent::SendBattleQuestionExample(QuestionStyle style) {
    // The choices are places in the room's own lists, and each names a word: a choice button
    // with no word behind it could not be read, let alone answered.
    std::vector<LocalExample> choices{{m_correctStageIndex, m_correctSectionIndex, m_correctStringIndex}};
    // None of the lists is empty here, because SetQuestionCorrect has just found a word through
    // them; the draws below rely on that.
    const int stages = static_cast<int>(m_listStageIndex.size());
    const int sections = static_cast<int>(m_listSectionIndex.size());
    const int words = static_cast<int>(m_listStringIndex.size());
    auto& random = engine::Random::shared();
    // The number of draws is limited because a small word list may not hold three other words, and
    // the loop would then never end.
    for (int draw = 0; draw < kChoiceDraws && static_cast<int>(choices.size()) < kChoiceCount; ++draw) {
        LocalExample e{m_listStageIndex[static_cast<std::size_t>(random.range(0, stages))],
                       m_listSectionIndex[static_cast<std::size_t>(random.range(0, sections))],
                       m_listStringIndex[static_cast<std::size_t>(random.range(0, words))]};
        if (std::find(choices.begin(), choices.end(), e) != choices.end()) continue;
        auto word = wordAt(e.nStageIndex, e.nSectionIndex, e.nStringIndex);
        // The same spelling may stand at another place in the table. As a wrong choice it would
        // look just like the right one.
        if (!word || word->alphabet == m_correctQuestionString->alphabet) continue;
        choices.push_back(e);
    }
    // Returning false ends the battle with an award on the present hit points; no question with
    // fewer than four choices is sent.
    if (static_cast<int>(choices.size()) < kChoiceCount) {
        Debug::LogWarning("local battle : too few words for a choice question");
        return false;
    }
    // The right word was put in first, so without the shuffle it would be the first choice every
    // time.
    shuffleList(choices);
    auto q = questionHead(m_nNowQuestionNumber, m_nMaxQuestionCount, static_cast<int>(style), m_correctStageIndex,
                          m_correctSectionIndex, m_correctStringIndex);
    auto put = [](const LocalExample& e, std::uint8_t& stage, std::uint8_t& section, std::uint8_t& word) {
        stage = byteOf(e.nStageIndex);
        section = byteOf(e.nSectionIndex);
        word = byteOf(e.nStringIndex);
    };
    put(choices[0], q.nStageIndex_example_1, q.nSectionIndex_example_1, q.nWordIndex_example_1);
    put(choices[1], q.nStageIndex_example_2, q.nSectionIndex_example_2, q.nWordIndex_example_2);
    put(choices[2], q.nStageIndex_example_3, q.nSectionIndex_example_3, q.nWordIndex_example_3);
    put(choices[3], q.nStageIndex_example_4, q.nSectionIndex_example_4, q.nWordIndex_example_4);
    const int seconds = ExampleSeconds(m_localRoomInfo.nLevelIndex);
    q.nTotalSeconds = byteOf(seconds);
    m_fQuestionDelay = static_cast<float>(seconds);
    sendQuestion(q);
    return true;
}

void LocalServerAgent::sendQuestion(const ST_BATTLE_QUESTION& question) {
    // The report to the scene carries no data, so the question must be in the match state before
    // it is made.
    if (auto* state = matchState()) state->SetBattleQuestion(question);
    if (auto* match = matchScene()) match->OnReceive_BattleQuestion();
}

// Finds the word's entry or adds one with a count of 0. The spelling is the key, so the same word
// at two places in the table shares one count.
LocalShowAlphabet& LocalServerAgent::GetShowAlphabet(const std::string& alphabet) {
    for (auto& entry : m_listShowAlphabet)
        if (entry.alphabet == alphabet) return entry;
    m_listShowAlphabet.push_back(LocalShowAlphabet{alphabet, 0});
    return m_listShowAlphabet.back();
}

// Marks letters that are given in advance, fewer each time the word returns. A word of 7 letters
// has 4 fixed at first, 2 the second time and none after that. The counts are not cleared by
// Question_Prepare, so showings in earlier battles count too.
std::optional<ST_BATTLE_FIXED_ALPHABET> LocalServerAgent::MakeFixedAlphabet(int _nowQuestionNumber,
                                                                         const std::string& _alphabet) {
    const int letters = static_cast<int>(std::min(_alphabet.size(), ByteField<50>{}.size()));
    if (letters < kFixedLetterMinimum) return std::nullopt;
    LocalShowAlphabet& entry = GetShowAlphabet(_alphabet);
    const int shown = entry.nShowCount++;
    int fixedCount = 0;
    if (shown == 0)
        fixedCount = (2 * letters) / 3;
    else if (shown == 1)
        fixedCount = letters / 3;
    else
        return std::nullopt;
    // Taking the first places of a shuffled list gives distinct positions, so exactly fixedCount
    // letters are marked.
    std::vector<int> positions = countingList(letters);
    shuffleList(positions);
    ST_BATTLE_FIXED_ALPHABET record{};
    record.nProtoclType = SC_BATTLE_FIXED_ALPHABET;
    record.nQuestionNumber = byteOf(_nowQuestionNumber);
    record.nLength = byteOf(letters);
    for (int i = 0; i < fixedCount; ++i) record.szFixedAlphabet[static_cast<std::size_t>(positions[static_cast<std::size_t>(i)])] = 1;
    return record;
}

// --- answers, verdicts, time and award ---

bool LocalServerAgent::IsCorrect(const std::string& answer) const {
    if (!m_correctQuestionString || answer.empty()) return false;
    const std::string given = lowerAscii(answer);
    return given == lowerAscii(m_correctQuestionString->alphabet) || given == lowerAscii(m_correctQuestionString->mean);
}

void LocalServerAgent::ReceiveAnswer(int nQuestionNumber, const std::string& answer) {
    // Late answers are dropped without a verdict: the question may be decided while update has not
    // yet moved the state on.
    if (m_state != StateLocalServer::battle_wait_answer || m_isQuestionOver) return;
    // An answer sent just before the question changed must not be judged against the new word.
    if (nQuestionNumber != m_nNowQuestionNumber) {
        Debug::LogWarning("local battle : answer to question " + std::to_string(nQuestionNumber) + " ignored");
        return;
    }
    LocalUser* device = findUser(false);
    if (!device) return;
    const bool answered = std::any_of(m_listAnswer.begin(), m_listAnswer.end(),
                                      [this](const LocalAnswer& a) { return a.nSocketID == m_nUserSocketID; });
    // The first answer stands; a second one cannot correct a wrong try.
    if (answered) return;
    judge(*device, IsCorrect(answer));
}

void LocalServerAgent::judge(LocalUser& user, bool correct) {
    LocalAnswer answer;
    answer.nSocketID = user.m_nSocketID;
    answer.isCorrect = correct;
    answer.isSendAck = true;
    // Worked out before this answer joins the list, which would otherwise already hold a right one
    // and never let it count as the first.
    const bool firstRight = correct && std::none_of(m_listAnswer.begin(), m_listAnswer.end(),
                                                    [](const LocalAnswer& a) { return a.isCorrect; });
    m_listAnswer.push_back(answer);

    ST_BATTLE_ANSWER_ACK ack{};
    ack.nProtoclType = SC_BATTLE_ANSWER;
    ack.nSocketID_Answer = user.m_nSocketID;
    ack.nCorrect = correct ? 1 : 0;
    // Just the first right answer hits the other user. For a wrong or later one the attack ids and
    // the damage stay 0, and an attack is told by an id above 0.
    if (firstRight) {
        LocalUser* target = findUser(!user.m_bAI);
        if (target) {
            target->m_nHP = std::max(0, target->m_nHP - kDamage);
            ack.nSocketID_Attack = user.m_nSocketID;
            ack.nSocketID_ShotBy = target->m_nSocketID;
            ack.nShotByHP = target->m_nHP;
            ack.nDamage = kDamage;
        }
    }
    if (auto* state = matchState()) state->ProcessAnswerAck(ack);
    // One wrong answer leaves the question open for the other user until the time runs out. It
    // ends with the first right answer or when both have answered.
    if (firstRight || m_listAnswer.size() >= m_listUser.size()) m_isQuestionOver = true;
}

void LocalServerAgent::sendTime(int second) {
    if (auto* match = matchScene()) match->OnReceive_SetBattleTime(second);
}

void LocalServerAgent::endQuestion() {
    // A user with no hit points left ends the battle at once, whatever number of questions
    // remains.
    const bool someoneDown = std::any_of(m_listUser.begin(), m_listUser.end(),
                                         [](const LocalUser& u) { return u.m_nHP <= 0; });
    if (someoneDown) {
        sendAward();
        return;
    }
    enterWait(StateLocalServer::battle_question_after, kNextQuestionDelay);
}

void LocalServerAgent::sendAward() {
    const LocalUser* device = user(false);
    const LocalUser* ai = user(true);
    // The user must have strictly more hit points than the AI: equal points, as after a battle
    // without a hit, count as a defeat.
    const bool victory = device && ai && device->m_nHP > ai->m_nHP;
    // The state and the in-game flag are set before the report, so that whatever the match does on
    // hearing the award is not overwritten afterwards.
    m_state = StateLocalServer::battle_end;
    if (auto* agent = Network_Agent::Instance()) agent->m_isInGame = false;
    Debug::Log(std::string("local battle award : ") + (victory ? "victory" : "defeat"));
    if (auto* match = matchScene()) match->OnReceive_Battle_Award(victory ? 1 : 0);
}

}  // namespace battle
