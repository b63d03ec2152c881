#pragma once
// The question board of "MainBattle". The server chooses every question (word, type, offered
// letters, four choices, fixed letters); the board lays it out with the solo board's widgets,
// templates and geometry, lets the user answer once, sends that answer through the connection
// agent and marks it at once. The verdict comes back later as an attack or a hit.
//
// Indexes from the server are checked: a question word missing from the local table is logged
// and leaves the board empty, a missing choice disables its button, and fixed letters stay
// below the word's letters, the record's 50 flags and the tiles.

#include <memory>
#include <string>
#include <vector>

#include "battle/net/NetworkRecords.h"
#include "data/words/Tbl_Word_Data.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"
#include "framework/events/EventBase.h"
#include "game/question/WordControlMgr.h"

class ButtonPointerDown;
class RunnerController;

namespace battle {

class BattleWordControlMgr : public ComponentFramework {
public:
    LEXI_NESTED_ENUM(QuestionAnswerStyle, int, Wrong_And_Pass = 0, Wrong_And_Again = 1)

    static constexpr int ANSWER_BUTTON_COUNT = 4;
    static BattleWordControlMgr* Instance() { return m_instatnce.get(); }

    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();
    void start() override;

    // --- question flow ---
    void StartQuestion();
    void StartQuestion_Combine_Alphabet(const std::string& _mean, const std::string& _word,
                                        const std::string& offeredLetters);
    void StartQuestion_Mean_Alphabet(const std::string& _mean, const std::string& _word,
                                     const std::shared_ptr<Tbl_Word_Data>& answer);
    void StartQuestion_Alphabet_Mean(const std::string& _mean, const std::string& _word,
                                     const std::shared_ptr<Tbl_Word_Data>& answer);
    void ApplyFixedAlphabet_From_Network(const net::ST_BATTLE_FIXED_ALPHABET& record);
    void ApplyFixedAlphabet();
    void RemoveHolderAndButton();
    void RemoveAnswerButton();
    void MakeAnswerButton();
    engine::Task PlayAlphabetSound(float delay, std::string word);

    // --- answers ---
    void OnButtonAnswer(ButtonPointerDown* down);
    void OnButtonAlphabet(ButtonPointerDown* down);
    std::string GetHolderAlphabet();
    void DisplayCorrectAnswerButton();
    engine::Task DisplayCorrectAlphabet();
    engine::Image* GetFreeHolder();
    int GetRemainFreeHolder();
    bool IsWordSuccess();
    void AlphabetHolderSuccess();
    void AlphabetHolderFail();
    void OnButtonEraser(ButtonPointerDown* down);
    void OnButtonSpeaker(ButtonPointerDown* down);
    void OnButtonWordImage(ButtonPointerDown* down);
    void OnWordImage(ButtonPointerDown* down);
    static bool IsCheckOnlyAlphabet(const std::string& word) { return WordControlMgr::IsCheckOnlyAlphabet(word); }
    void AnswerPanelDisable();

    // --- the server's verdict ---
    void Process_Success();
    void Process_Fail();

    void eventStartWord(EventBase* e);
    void eventClearWord(EventBase* e);
    void eventTryTest(EventBase* e);

    bool isSendAnswer() const { return m_isSendAnswer; }

    engine::Handle<engine::SceneObject> m_panelAnswer;
    std::string m_prefab_alphabet_holder;  // template paths
    std::string m_prefab_alphabet_button;
    std::vector<engine::Handle<engine::Image>> m_list_holder;
    std::vector<engine::Handle<ButtonPointerDown>> m_list_button;
    engine::Handle<engine::SceneObject> m_goMean;
    engine::Handle<engine::Text> m_text_Mean;
    std::shared_ptr<Tbl_Word_Data_List> listWordOriginalData;
    Tbl_Word_Data_List listWordData;
    std::string alphabet = "student";
    std::string mean = "학생";
    std::string m_prefab_answer_button;
    std::vector<WORD_QUESTION> listWordQuestionStyle;
    std::vector<engine::Handle<ButtonPointerDown>> m_list_btn_answer;
    Tbl_Word_Data_List m_listExcept;
    engine::Handle<RunnerController> runner;
    QuestionAnswerStyle m_questionAnswerStyle = QuestionAnswerStyle::Wrong_And_Again;
    engine::Handle<engine::SceneObject> m_goEraser;
    engine::Handle<engine::SceneObject> m_goSpeaker;
    int m_nShuffleRemoveIndex = 0;
    std::shared_ptr<Tbl_Word_Data> m_nowWordData;
    bool m_isClickAnswerButton = false;
    bool m_isSendAnswer = false;
    net::ST_BATTLE_FIXED_ALPHABET m_fixedAlphabet{};
    engine::Handle<engine::SceneObject> m_goButtonWordImage;
    engine::Handle<engine::SceneObject> m_goPanelWordImage;
    engine::Handle<engine::SceneObject> m_goWordImage;
    engine::Handle<engine::Image> m_imageWord;

    static inline engine::Handle<BattleWordControlMgr> m_instatnce;

private:
    void listenToTile(ButtonPointerDown* tile);
    void sendAnswer(const std::string& text);
    // Once every slot holds a tile, whether tapped or fixed: sends the slots' letters and marks them.
    void answerWhenFull();
    // The fixed-letter record has not yet been laid out for its question.
    bool m_isFixedPending = false;
    int m_nQuestionType = 0;
};

}  // namespace battle
