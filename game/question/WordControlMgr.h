#pragma once
// The question engine of a solo game: picks each question's word without repeats, draws its
// style from a shuffled deck, lays it out on the letter-tile board or the four-choice board,
// applies the effects of each verdict and starts the next question. Lives with the game scene,
// so everything it counts starts afresh with every game.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/words/Tbl_Word_Data.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"
#include "framework/events/EventBase.h"
#include "game/question/LetterBoardWidgets.h"

class ButtonPointerDown;
class ComboControl;
class ImageMoveAndAlpha;
class ImageNumberController;
class MentControl;
class RunnerController;

LEXI_ENUM(WORD_QUESTION, int, STYLE_1 = 0, STYLE_2 = 1, STYLE_3 = 2)

class WordControlMgr : public ComponentFramework {
public:
    LEXI_NESTED_ENUM(QuestionAnswerStyle, int, Wrong_And_Pass = 0, Wrong_And_Again = 1)

    static constexpr int ANSWER_BUTTON_COUNT = 4;

    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();
    void start() override;

    // --- Question flow ---
    void StartQuestion();
    void PrepareWordList();
    std::shared_ptr<Tbl_Word_Data> GetRandomWord();
    void MakeWordQuestionStyle();
    void ShuffleWordQuestionStyle();
    WORD_QUESTION GetWordQuestionStyle(bool isOnlyAlphabet);
    static bool IsCheckOnlyAlphabet(const std::string& word);
    void RemoveHolderAndButton();
    void RemoveAnswerButton();
    void Process_Success();
    void Process_Fail();
    engine::Task PlayAlphabetSound(float delay, std::string word);
    void AnswerPanelDisable();

    void eventStartWord(EventBase* e);
    void eventClearWord(EventBase* e);
    void eventTryTest(EventBase* e);

    // --- Letter-tile board ---
    void StartQuestion_Combine_Alphabet(const std::string& _mean, const std::string& _word);
    void ApplyFixedAlphabet(const std::string& _word, const std::string& tileLetters);
    CheckShowAlphabet* GetShowAlphabet(const std::string& _word);
    void OnButtonAlphabet(ButtonPointerDown* down);
    engine::Image* GetFreeHolder();
    int GetRemainFreeHolder();
    bool IsWordSuccess();
    void AlphabetHolderSuccess();
    void AlphabetHolderFail();
    void OnButtonEraser(ButtonPointerDown* down);
    void ReturnCombineAlphabetButton();
    // Lays tiles out in centred rows of six and stores their home positions and scales.
    void LayoutAlphabetButtons(const std::vector<engine::Handle<ButtonPointerDown>>& buttons);

    // --- Choice board ---
    void StartQuestion_Mean_Alphabet(const std::string& _mean, const std::string& _word,
                                     const std::shared_ptr<Tbl_Word_Data>& answer);
    void StartQuestion_Alphabet_Mean(const std::string& _mean, const std::string& _word,
                                     const std::shared_ptr<Tbl_Word_Data>& answer);
    void MakeAnswerButton();
    std::shared_ptr<Tbl_Word_Data> GetRandomWord_Except_List_Not_Remove_From_Original(
        const Tbl_Word_Data_List& excepts);
    void ShuffleExceptList();
    void OnButtonAnswer(ButtonPointerDown* down);

    // --- Tools ---
    void OnButtonHint(ButtonPointerDown* down);
    void OnButtonSpeaker(ButtonPointerDown* down);
    void OnButtonWordImage(ButtonPointerDown* down);
    void OnWordImage(ButtonPointerDown* down);
    void OnButtonAddWordList(ButtonPointerDown* down);

    // --- Combo ---
    void ApplyDisplayComboCount();

    // True from a verdict that moves on until the next question is laid out: presses are
    // ignored then, so one answer is scored once.
    bool isAnswerLocked() const { return m_isAnswerLocked; }

    engine::Handle<engine::Canvas> m_canvas;
    engine::Handle<engine::SceneObject> m_panel;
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
    WORD_QUESTION nowQuestionStyle = WORD_QUESTION::STYLE_1;
    Tbl_Word_Data_List m_listExcept;
    engine::Handle<RunnerController> runner;
    QuestionAnswerStyle m_questionAnswerStyle = QuestionAnswerStyle::Wrong_And_Again;
    engine::Handle<engine::SceneObject> m_goEraser;
    engine::Handle<engine::SceneObject> m_goSpeaker;
    engine::Handle<engine::SceneObject> m_goHint;
    engine::Handle<engine::Text> m_textHintCount;
    int m_nHintCount = 3;
    engine::Handle<engine::SceneObject> m_goAddWordList;
    engine::Handle<MentControl> m_mentControlAddWord;
    engine::Handle<ComboControl> m_comboControl;
    engine::Handle<ImageNumberController> m_numberCombo;
    engine::Handle<engine::Text> m_text_Combo_Count;
    engine::Handle<ImageMoveAndAlpha> m_pointAdd;
    int m_nShuffleRemoveIndex = 0;
    std::shared_ptr<Tbl_Word_Data> m_nowWordData;
    std::vector<std::shared_ptr<CheckShowAlphabet>> m_listCheckShowAlphabet;
    engine::Handle<engine::SceneObject> m_goButtonWordImage;
    engine::Handle<engine::SceneObject> m_goPanelWordImage;
    engine::Handle<engine::SceneObject> m_goWordImage;
    engine::Handle<engine::Image> m_imageWord;

    // Draws an integer in [a, b); the run's random source unless a test scripts it.
    std::function<int(int, int)> m_randomRange;

private:
    int randomRange(int minInclusive, int maxExclusive);
    template <class T>
    void shuffle(std::vector<T>& list);
    RunnerController* currentRunner();
    void speak(const std::string& word);
    void scheduleNextQuestion();
    void listenToTile(ButtonPointerDown* tile);
    void placeTileInSlot(ButtonPointerDown* tile, engine::Image* slot);
    void startChoiceQuestion(const std::shared_ptr<Tbl_Word_Data>& answer);
    // The text a choice button shows for a record in the current style.
    const std::string& shownText(const Tbl_Word_Data& word) const;

    bool m_isAnswerLocked = false;
};
