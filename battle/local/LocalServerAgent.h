#pragma once
// The game server's stand-in with a computer opponent, for a run with no server to reach. It
// plays a whole battle on the main thread: the wait for an "opponent", the battle-ready
// report, the count-down, the questions with their fixed letters, a verdict for each answer,
// a time record every second, and the award. Every record goes through the same receiving
// calls the connection agent uses for what the network delivers, so the lobby, the match
// state and the match scene cannot tell the two apart.
//
// Rules of a local battle (both sides start at 100 HP):
// - the computer answers each question after a delay drawn from 35% to 90% of its seconds,
//   and is right with the chance kAIRightChance;
// - the first right answer of a question attacks: the other side loses kDamage HP; a wrong
//   answer gets a verdict with no attack; each side answers once per question;
// - a question ends at its first right answer, once both sides have answered, or when its
//   time is up; a time record goes out every whole second until then;
// - kNextQuestionDelay seconds later the next question follows;
// - the award comes when a side reaches 0 HP, or after the last question (more HP wins; a
//   draw is a defeat for the device's user).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/net/NetworkRecords.h"
#include "data/words/Tbl_Word_Data.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace battle {

struct LocalRoomInfo {
    int nLevelIndex = 0;  // the course, as a LevelType value
    int nStageIndex = 0;  // 100: all stages
    int nCharacterType = 0;
};

class LocalUser {
public:
    static constexpr int kFullHP = 100;
    bool AI() const { return m_bAI; }
    int GetHP() const { return m_nHP; }
    void SetHP(int hp) { m_nHP = hp; }
    void ResetHP() { m_nHP = kFullHP; }
    void Update(float) {}

    bool m_bAI = false;
    int m_nHP = 0;
    int m_nSocketID = 0;
};

struct LocalAnswer {
    int nSocketID = 0;
    bool isCorrect = false;
    bool isSendAck = false;
    void Reset() { *this = LocalAnswer{}; }
};

struct LocalExample {
    int nStageIndex = 0;
    int nSectionIndex = 0;
    int nStringIndex = 0;
    bool operator==(const LocalExample&) const = default;
};

struct LocalShowAlphabet {
    std::string alphabet;
    int nShowCount = 0;
    void Reset() { *this = LocalShowAlphabet{}; }
};

class LocalServerAgent : public engine::Component {
public:
    enum class StateLocalServer {
        none = 0,
        battle_wait = 1,
        send_battle_ready = 2,
        send_battle_ready_wait = 3,
        send_display_count_1 = 4,
        send_display_count_2 = 5,
        battle_question_before = 6,
        battle_question = 7,
        battle_wait_answer = 8,
        // After a question has ended, until the next one.
        battle_question_after = 9,
        // The award has gone out; nothing more until the next room.
        battle_end = 10,
    };
    enum class QuestionStyle { style_1 = 0, style_2 = 1, style_3 = 2 };

    static constexpr int kAISocketID = 486486;
    // The device's id in a local battle when no login gave it one: an attack needs an id above 0.
    static constexpr int kLocalUserSocketID = 1;
    static constexpr int kAnnouncedQuestionCount = 10;
    static constexpr int kQuestionCount = 30;
    static constexpr int kAllStagesQuestionCount = 60;
    static constexpr int kDamage = 20;
    static constexpr float kAIRightChance = 0.6f;
    static constexpr float kAIDelayMin = 0.35f;  // shares of the question's seconds
    static constexpr float kAIDelayMax = 0.9f;
    static constexpr float kNextQuestionDelay = 1.5f;

    static LocalServerAgent* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void update() override;

    // The lobby hands a room over: the battle starts from the beginning.
    void SetLocalRoomInfo(int _levelIndex, int _stageIndex, int _characterType);
    // The wait or the match was left: nothing more is sent until the next room.
    void Stop();
    // An answer of the device's user (through the connection agent in local mode). Only the
    // first answer to the current question counts.
    void ReceiveAnswer(int nQuestionNumber, const std::string& answer);
    // Whether a battle is under way or has just ended (the match watches this as its connection).
    bool IsRunning() const { return m_state != StateLocalServer::none; }

    void SetQuestionNumber();

    StateLocalServer state() const { return m_state; }
    const LocalUser* user(bool ai) const;
    int deviceSocketID() const { return m_nUserSocketID; }

    // The fixed-letter record of a word's next showing (counted per word for the run), or
    // none for a word of fewer than 5 letters or one shown twice already.
    std::optional<net::ST_BATTLE_FIXED_ALPHABET> MakeFixedAlphabet(int _nowQuestionNumber, const std::string& _alphabet);
    // Seconds allowed for a letters question of `letters` letters or a choice question.
    static int CombineSeconds(int letters, int levelIndex);
    static int ExampleSeconds(int levelIndex);
    static bool IsCheckQuestionOnlyAlphabet(const std::string& word);

    LocalRoomInfo m_localRoomInfo;
    int m_nAI_Socket_ID = kAISocketID;
    float m_fTime = 0.0f;
    float m_fDelay = 0.0f;
    StateLocalServer m_state = StateLocalServer::none;
    std::vector<LocalUser> m_listUser;
    std::vector<int> m_listStageIndex;
    std::vector<int> m_listSectionIndex;
    std::vector<int> m_listStringIndex;
    int m_nNowQuestionNumber = 0;
    int m_nMaxQuestionCount = 0;
    int m_nQuestionStageIndex = 0;
    int m_nQuestionSectionIndex = 0;
    int m_nQuestionStringIndex = 0;
    float m_fQuestionTime = 0.0f;
    float m_fQuestionDelay = 0.0f;
    int m_nQuestionSeconds = 0;
    std::vector<LocalAnswer> m_listAnswer;
    int m_correctStageIndex = 0;
    int m_correctSectionIndex = 0;
    int m_correctStringIndex = 0;
    std::shared_ptr<Tbl_Word_Data> m_correctQuestionString;
    std::vector<QuestionStyle> m_listQuestionStyle;
    std::vector<LocalShowAlphabet> m_listShowAlphabet;
    float m_fTimeCheck = 0.0f;

private:
    void enterWait(StateLocalServer next, float delay);
    bool waited();
    void SendBattleReady();
    int GetAICharacterType();
    void Question_Prepare();
    bool SendBattleQuestion();
    bool SetQuestionCorrect();
    QuestionStyle GetQuestionStyle(bool onlyAlphabet);
    void ResetQuestionStyle();
    bool SendBattleQuestionCombine();
    bool SendBattleQuestionExample(QuestionStyle style);
    void sendQuestion(const net::ST_BATTLE_QUESTION& question);
    bool IsCorrect(const std::string& answer) const;
    void judge(LocalUser& user, bool correct);
    void sendTime(int second);
    void endQuestion();
    void sendAward();
    LocalUser* findUser(bool ai);
    LocalShowAlphabet& GetShowAlphabet(const std::string& alphabet);

    static inline engine::Handle<LocalServerAgent> m_instatnce;
    bool m_isRegistered = false;
    int m_nUserSocketID = kLocalUserSocketID;
    // The computer's answer to the current question: when, and whether it will be right.
    float m_fAIAnswerAt = 0.0f;
    bool m_isAIRight = false;
    int m_nTimeSent = 0;  // whole seconds of the current question reported so far
    bool m_isQuestionOver = false;
};

}  // namespace battle
