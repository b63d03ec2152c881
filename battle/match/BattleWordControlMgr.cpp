/*
 * Puts the current battle question on screen and sends one answer for it. The start event leads to
 * StartQuestion, which reads the question held by BattleManager, clears the old board and builds
 * either letter slots with tiles or a set of choice buttons. Taps fill slots or pick a choice and
 * end in sendAnswer; right or wrong is marked locally, while hit points change only through the
 * server's verdict in BattleManager. m_isSendAnswer ties it together: StartQuestion clears it,
 * sendAnswer sets it, and the input paths and the delayed correction check it. Fixed letters may
 * come before or after the board is built, so they are stored until they can be used.
 */
#include "battle/match/BattleWordControlMgr.h"

#include <algorithm>
#include <any>
#include <utility>

#include "battle/connection/Network_Agent.h"
#include "battle/match/BattleManager.h"
#include "data/options/GameOptionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CommonEvents.h"
#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/question/AnswerButton.h"
#include "game/question/LetterBoardLayout.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/QuestionResultMgr.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"
#include "game/speech/SpeechManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/images/WWWTextureManager.h"
#include "game/menus/popups/PopupSupport.h"

namespace battle {

namespace {

using letterboard::holderOf;
using letterboard::tileOf;

// The fixed-letter record carries one flag per position in a 50-byte field.
constexpr int kFixedFlagCount = 50;

// An empty handle is skipped, so a scene that lacks one of these objects still runs.
void setActive(engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

using menupopup::playSound;

// Tests only that the second argument holds a GAME_ACCESS, not which one. The pointer form of
// any_cast returns null on a different type instead of throwing, and a null event fails the
// dynamic_cast in the same way.
bool isGameAccess(EventBase* e) {
    auto* common = dynamic_cast<Event_CommonEventArg*>(e);
    return common && common->arg2.has_value() && std::any_cast<GAME_ACCESS>(&common->arg2) != nullptr;
}

// Null stands for a missing table manager as well as for a missing word; callers handle both as a
// word that is not in the table.
std::shared_ptr<Tbl_Word_Data> wordAt(int stage, int section, int word) {
    auto* tables = QVTableManager::Instance();
    return tables ? tables->GetWordData(stage, section, word) : nullptr;
}

std::string place(int stage, int section, int word) {
    return std::to_string(stage) + "/" + std::to_string(section) + "/" + std::to_string(word);
}

}  // namespace

const HandlerTable& BattleWordControlMgr::handlerTable() {
    // Built on the first call and shared by all instances from then on.
    static const HandlerTable table{
        "BattleWordControlMgr",
        {
            handlerMethod<&BattleWordControlMgr::eventStartWord>(
                "eventStartWord", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD, 0)}),
            handlerMethod<&BattleWordControlMgr::eventClearWord>(
                "eventClearWord", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_CLEAR_WORD, 0)}),
            handlerMethod<&BattleWordControlMgr::eventTryTest>(
                "eventTryTest", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_TEST, 0)}),
        }};
    return table;
}

void BattleWordControlMgr::start() {
    // The board that started last is the one BattleManager reaches for its success sound.
    m_instatnce = this;
    if (auto* rt = m_goMean.get() ? m_goMean.get()->getComponent<engine::RectTransform>() : nullptr)
        rt->anchoredPosition = {0.0f, 550.0f};
    // The runner handle is left as it was when there is no current runner or it carries no
    // controller.
    if (auto* manager = RunnerManager::Instance())
        if (engine::SceneObject* o = manager->m_nowRunner.get())
            if (auto* r = o->getComponentInChildren<RunnerController>()) runner = r;

    // Binds a tool button to one of the handlers. The button is captured as a handle, so the
    // handler gets null instead of a dangling pointer if the button is gone, and a missing button
    // is simply left out.
    auto listen = [this](engine::Handle<engine::SceneObject>& object,
                         void (BattleWordControlMgr::*handler)(ButtonPointerDown*)) {
        engine::SceneObject* o = object.get();
        auto* button = o ? o->getComponent<ButtonPointerDown>() : nullptr;
        if (!button) return;
        engine::Handle<ButtonPointerDown> pressed(button);
        button->onPointerDown.add([this, handler, pressed] { (this->*handler)(pressed.get()); });
    };
    listen(m_goEraser, &BattleWordControlMgr::OnButtonEraser);
    listen(m_goSpeaker, &BattleWordControlMgr::OnButtonSpeaker);
    listen(m_goButtonWordImage, &BattleWordControlMgr::OnButtonWordImage);
    listen(m_goWordImage, &BattleWordControlMgr::OnWordImage);
    setActive(m_goEraser, false);
    setActive(m_goButtonWordImage, false);
    setActive(m_goPanelWordImage, false);
    m_nShuffleRemoveIndex = 0;
}

// ---- Starting a question -----------------------------------------------------------------

void BattleWordControlMgr::StartQuestion() {
    // Cleared before any early return, so input opens again and a correction still waiting from
    // the last question can see that its question is over.
    m_isSendAnswer = false;
    BattleManager* manager = BattleManager::Instance();
    if (!manager) {
        Debug::LogError("BattleWordControlMgr : no BattleManager");
        return;
    }
    // Read from BattleManager and not from the event, so SetBattleQuestion must have run before
    // the start event arrives.
    const BattleQuestion& q = manager->battleQuestion();
    auto word = wordAt(q.nStageIndex_question, q.nSectionIndex_question, q.nWordIndex_question);
    m_nowWordData = word;
    // The old slots, tiles and choices go before the word is checked; a word missing from the
    // table then leaves no old controls to tap.
    RemoveHolderAndButton();
    RemoveAnswerButton();
    m_isClickAnswerButton = false;
    setActive(m_goEraser, false);
    if (!word) {
        // The client's table does not match the server's: nothing can be asked until the next one.
        Debug::LogError("battle question word not in the word table : " +
                        place(q.nStageIndex_question, q.nSectionIndex_question, q.nWordIndex_question));
        alphabet.clear();
        mean.clear();
        if (auto* text = m_text_Mean.get()) text->setText("");
        setActive(m_goButtonWordImage, false);
        setActive(m_goPanelWordImage, false);
        return;
    }
    alphabet = word->alphabet;
    mean = word->mean;

    // Button and panel are hidden before the new picture is requested, so a picture opened during
    // the last question does not stay up.
    setActive(m_goButtonWordImage, false);
    setActive(m_goPanelWordImage, false);
    WWWTextureManager::ApplyImage(alphabet, m_imageWord.get(), nullptr, m_goButtonWordImage.get());

    // Must be set before the switch: StartQuestion_Mean_Alphabet reads it to choose the button
    // labels.
    m_nQuestionType = q.nQuestionType;
    // Type 2 shows the word and offers meanings, type 1 shows the meaning and offers words, and
    // type 0 shows the meaning and asks for the spelling. Any other type gets no board, but the
    // word is still spoken.
    switch (q.nQuestionType) {
    case 2: StartQuestion_Alphabet_Mean(mean, alphabet, word); break;
    case 1: StartQuestion_Mean_Alphabet(mean, alphabet, word); break;
    case 0: StartQuestion_Combine_Alphabet(mean, alphabet, q.combineAlphabetExample); break;
    default: Debug::LogWarning("battle question type " + std::to_string(q.nQuestionType) + " has no board"); break;
    }
    startTask(PlayAlphabetSound(0.25f, alphabet));
}

void BattleWordControlMgr::RemoveHolderAndButton() {
    letterboard::destroyAll(m_list_holder);
    letterboard::destroyAll(m_list_button);
}

void BattleWordControlMgr::RemoveAnswerButton() { letterboard::destroyAll(m_list_btn_answer); }

void BattleWordControlMgr::AnswerPanelDisable() { setActive(m_panelAnswer, false); }

// The word is taken by value because the coroutine outlives the call. Through a reference to
// alphabet it would speak whatever word is there after the delay.
engine::Task BattleWordControlMgr::PlayAlphabetSound(float delay, std::string word) {
    co_await engine::seconds(delay);
    if (auto* speech = SpeechManager::Instance()) speech->PlayText(word, false);
}

// ---- Letter tiles ------------------------------------------------------------------------

void BattleWordControlMgr::listenToTile(ButtonPointerDown* tile) {
    if (!tile) return;
    // Clearing first keeps a tile at one listener, however often it is placed and taken back.
    tile->onPointerDown.clear();
    engine::Handle<ButtonPointerDown> pressed(tile);
    tile->onPointerDown.add([this, pressed] { OnButtonAlphabet(pressed.get()); });
}

void BattleWordControlMgr::StartQuestion_Combine_Alphabet(const std::string& _mean, const std::string& _word,
                                                          const std::string& offeredLetters) {
    if (auto* text = m_text_Mean.get()) text->setText(_mean);
    // Slots come from the word and tiles from the offered letters, so the two counts may differ.
    letterboard::AddSlots(m_prefab_alphabet_holder, m_panelAnswer.get(), _word, m_list_holder);
    // The server's letters in the server's order: no local shuffle.
    letterboard::AddTiles(m_prefab_alphabet_button, m_panelAnswer.get(), offeredLetters, m_list_button);
    letterboard::LayoutSlots(m_list_holder);
    for (auto& tile : m_list_button) listenToTile(tile.get());
    letterboard::LayoutTiles(m_list_button);
    setActive(m_goEraser, true);

    BattleManager* manager = BattleManager::Instance();
    // Comes last because locking letters needs both slots and tiles in place. It picks up a record
    // that arrived before this board, but only if it carries the current question number.
    if (manager && m_isFixedPending && m_fixedAlphabet.nQuestionNumber == manager->m_nNowQuestionNumber)
        ApplyFixedAlphabet();
}

void BattleWordControlMgr::ApplyFixedAlphabet_From_Network(const net::ST_BATTLE_FIXED_ALPHABET& record) {
    // Stored in every case, replacing an earlier record. It is applied at once only if the numbers
    // match and slots exist. Example: a record for question 4 that comes while the current number
    // is 3 stays pending, and StartQuestion_Combine_Alphabet tests it again.
    m_fixedAlphabet = record;
    m_isFixedPending = true;
    BattleManager* manager = BattleManager::Instance();
    if (manager && record.nQuestionNumber == manager->m_nNowQuestionNumber && !m_list_holder.empty())
        ApplyFixedAlphabet();
}

void BattleWordControlMgr::ApplyFixedAlphabet() {
    // Cleared first, so one record is used once.
    m_isFixedPending = false;
    const int tiles = static_cast<int>(m_list_button.size());
    // The smallest of the stated length, the field size and the tile count keeps both arrays in
    // range. Example: length 8 with 6 tiles gives 6 and logs the warning; length 60 with 12 tiles
    // gives 12.
    const int bound = std::min({static_cast<int>(m_fixedAlphabet.nLength), kFixedFlagCount, tiles});
    if (m_fixedAlphabet.nLength > bound)
        Debug::LogWarning("fixed letters for " + std::to_string(m_fixedAlphabet.nLength) + " positions; " +
                          std::to_string(bound) + " used");
    bool fixedAny = false;
    for (int p = 0; p < bound; ++p) {
        // Flag p belongs to tile p in the order the server sent the letters, so reordering
        // m_list_button would lock the wrong letters. Only the value 1 means fixed.
        if (m_fixedAlphabet.szFixedAlphabet[static_cast<std::size_t>(p)] != 1) continue;
        ButtonPointerDown* button = m_list_button[static_cast<std::size_t>(p)].get();
        AlphabetButton* tile = tileOf(button);
        // Skipping tiles that are already fixed makes a repeated record change nothing.
        if (!tile || tile->m_isFixed) continue;
        letterboard::LockFixedTile(button, m_list_holder);
        fixedAny = true;
    }
    // With nothing newly locked the rows stay as they are, and tiles the player has placed are not
    // moved.
    if (!fixedAny) return;
    // Tiles tapped into a slot before the fixed letters came stay there; the rows give them a
    // new home (at their home size) for the eraser.
    std::vector<std::pair<ButtonPointerDown*, engine::Image*>> placed;
    for (auto& s : m_list_holder) {
        AlphabetHolder* slot = holderOf(s.get());
        ButtonPointerDown* button = slot ? slot->m_alphabet_button.get() : nullptr;
        AlphabetButton* tile = tileOf(button);
        if (!tile || tile->m_isFixed) continue;
        // The scale must be restored before the layout below, which would otherwise work with the
        // size the tile has inside a slot.
        tile->ReturnSaveScale();
        placed.emplace_back(button, s.get());
    }
    auto free = letterboard::FreeTiles(m_list_button);
    if (!free.empty()) letterboard::LayoutTiles(free);
    // Comes after the layout, so these tiles end up back in their slots and not in the rows.
    for (auto& [button, slot] : placed) letterboard::PlaceTileInSlot(button, slot);
    // Fixed letters may fill the last empty slots, and then no tap is left to send the answer.
    answerWhenFull();
}

engine::Image* BattleWordControlMgr::GetFreeHolder() { return letterboard::FirstFreeSlot(m_list_holder); }
int BattleWordControlMgr::GetRemainFreeHolder() { return letterboard::FreeSlotCount(m_list_holder); }
bool BattleWordControlMgr::IsWordSuccess() { return letterboard::SpellsWord(m_list_holder); }
void BattleWordControlMgr::AlphabetHolderSuccess() { letterboard::MarkPlacedTiles(m_list_holder, true); }
void BattleWordControlMgr::AlphabetHolderFail() { letterboard::MarkPlacedTiles(m_list_holder, false); }
std::string BattleWordControlMgr::GetHolderAlphabet() { return letterboard::PlacedLetters(m_list_holder); }

void BattleWordControlMgr::sendAnswer(const std::string& text) {
    if (Network_Agent* agent = Network_Agent::Instance()) agent->BattleAnswer(text);
    else Debug::LogError("BattleWordControlMgr : no Network_Agent; answer not sent");
    // Set even when there is no agent, so the question counts as answered and further input is
    // refused until the next StartQuestion.
    m_isSendAnswer = true;
}

void BattleWordControlMgr::OnButtonAlphabet(ButtonPointerDown* down) {
    if (!down) return;
    // A tapped tile goes to the first free slot, wherever the player may want it. With no free
    // slot there is no holder, and the tap is ignored.
    engine::Image* slotImage = GetFreeHolder();
    AlphabetHolder* slot = holderOf(slotImage);
    if (!slot) return;
    slot->m_alphabet_button = down;
    slot->Compare();
    letterboard::PlaceTileInSlot(down, slotImage);
    // A placed tile must not react again, or a second tap would put it into another slot as well.
    // The eraser gives it its listener back through listenToTile.
    down->onPointerDown.clear();
    down->onClick.clear();
    answerWhenFull();
}

void BattleWordControlMgr::answerWhenFull() {
    // Choice questions have no slots, and zero free slots would look like a full board, hence the
    // test for an empty list. Example: with a five-letter word the fourth tile leaves one free
    // slot and returns here, and the fifth goes on to send. The sent flag stops a second answer
    // when fixed letters arrive late.
    if (m_list_holder.empty() || GetRemainFreeHolder() > 0 || m_isSendAnswer) return;
    sendAnswer(GetHolderAlphabet());
    setActive(m_goEraser, false);
    // The answer has gone out either way; this check only decides how the tiles are marked.
    if (IsWordSuccess()) {
        AlphabetHolderSuccess();
        return;
    }
    AlphabetHolderFail();
    startTask(DisplayCorrectAlphabet());
}

engine::Task BattleWordControlMgr::DisplayCorrectAlphabet() {
    // The wrong spelling stays visible for half a second before the letters are corrected.
    co_await engine::seconds(0.5f);
    // A question started during the wait has cleared the flag, and the new board must not be
    // overwritten.
    if (!m_isSendAnswer) co_return;
    for (auto& s : m_list_holder) {
        AlphabetHolder* slot = holderOf(s.get());
        if (!slot) continue;
        ButtonPointerDown* button = slot->m_alphabet_button.get();
        AlphabetButton* tile = tileOf(button);
        if (!tile) continue;
        // The tiles stay where they are and take over the letter of their slot. Example: for "cat"
        // spelled as "cta", the second tile changes from t to a and the third from a to t.
        tile->m_alphabet = slot->m_alphabet;
        letterboard::SetLabel(button, slot->m_alphabet);
    }
}

void BattleWordControlMgr::OnButtonEraser(ButtonPointerDown*) {
    // Once the answer is sent the letters stay, because the marking and the delayed correction
    // work on the filled slots.
    if (m_isSendAnswer) return;
    playSound(GAME_SOUND::eraser);
    // OnButtonAlphabet removed this tile's listeners when it was placed, so it has to listen again
    // to be usable. Nothing happens when no tile comes back.
    if (ButtonPointerDown* button = letterboard::TakeBackLastTile(m_list_holder)) listenToTile(button);
}

// ---- Choices -----------------------------------------------------------------------------

void BattleWordControlMgr::MakeAnswerButton() {
    // One height per choice, 90 units apart.
    static constexpr float kY[ANSWER_BUTTON_COUNT] = {400.0f, 310.0f, 220.0f, 130.0f};
    engine::Templates& templates = engine::Runtime::current().templates();
    for (float y : kY) {
        engine::SceneObject* o = templates.instantiate(m_prefab_answer_button, m_panelAnswer.get());
        // A button that cannot be made is skipped, so the list may be shorter than
        // ANSWER_BUTTON_COUNT and its users have to check the index.
        if (!o) continue;
        auto* button = o->getComponent<ButtonPointerDown>();
        if (!button) continue;
        if (auto* rt = o->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, y};
        engine::Handle<ButtonPointerDown> pressed(button);
        button->onPointerDown.add([this, pressed] { OnButtonAnswer(pressed.get()); });
        m_list_btn_answer.emplace_back(button);
    }
}

void BattleWordControlMgr::StartQuestion_Mean_Alphabet(const std::string& _mean, const std::string&,
                                                       const std::shared_ptr<Tbl_Word_Data>& answer) {
    if (auto* text = m_text_Mean.get()) text->setText(_mean);
    MakeAnswerButton();
    BattleManager* manager = BattleManager::Instance();
    if (!manager) return;
    const BattleQuestion& q = manager->battleQuestion();
    const int places[ANSWER_BUTTON_COUNT][3] = {
        {q.nStageIndex_example_1, q.nSectionIndex_example_1, q.nWordIndex_example_1},
        {q.nStageIndex_example_2, q.nSectionIndex_example_2, q.nWordIndex_example_2},
        {q.nStageIndex_example_3, q.nSectionIndex_example_3, q.nWordIndex_example_3},
        {q.nStageIndex_example_4, q.nSectionIndex_example_4, q.nWordIndex_example_4},
    };
    m_listExcept.clear();
    for (int i = 0; i < ANSWER_BUTTON_COUNT; ++i) {
        auto choice = wordAt(places[i][0], places[i][1], places[i][2]);
        // A missing word is stored as null too, so position i in the list still stands for choice
        // i.
        m_listExcept.push_back(choice);
        ButtonPointerDown* button =
            static_cast<std::size_t>(i) < m_list_btn_answer.size() ? m_list_btn_answer[static_cast<std::size_t>(i)].get() : nullptr;
        if (!button) continue;
        auto* a = button->sceneObject()->getComponent<AnswerButton>();
        if (!choice) {
            Debug::LogError("battle choice not in the word table : " + place(places[i][0], places[i][1], places[i][2]));
            // OnButtonAnswer refuses a button that is not interactable, so a choice without a word
            // cannot be sent.
            button->setInteractable(false);
            if (a) a->isCorrect = false;
            continue;
        }
        letterboard::SetLabel(button, m_nQuestionType == 2 ? choice->mean : choice->alphabet);
        if (a) {
            a->Reset();
            a->m_wordData = choice;
            // Compares the shared objects, not the spelling: a choice is correct when the table
            // returned the very object it returned for the question word. Two entries spelled
            // alike in different places are different choices.
            a->isCorrect = choice == answer;
        }
    }
    setActive(m_goEraser, false);
}

void BattleWordControlMgr::StartQuestion_Alphabet_Mean(const std::string& _mean, const std::string& _word,
                                                       const std::shared_ptr<Tbl_Word_Data>& answer) {
    // The shared builder writes the meaning as the prompt, so the word has to replace it
    // afterwards. The labels become meanings because m_nQuestionType is already 2.
    StartQuestion_Mean_Alphabet(_mean, _word, answer);
    if (auto* text = m_text_Mean.get()) text->setText(_word);
}

void BattleWordControlMgr::OnButtonAnswer(ButtonPointerDown* down) {
    // Only the first valid tap counts until StartQuestion clears the flag.
    if (m_isClickAnswerButton || !down || !down->interactable()) return;
    auto* answer = down->sceneObject()->getComponent<AnswerButton>();
    if (!answer) return;
    m_isClickAnswerButton = true;
    if (m_isSendAnswer) return;
    // The word itself is sent even when the buttons show meanings. A button without word data
    // sends an empty text.
    sendAnswer(answer->m_wordData ? answer->m_wordData->alphabet : std::string());
    if (answer->isCorrect) {
        answer->Correct();
        return;
    }
    answer->Wrong();
    // After a wrong pick the right choice is shown as well, next to the one marked wrong.
    DisplayCorrectAnswerButton();
}

void BattleWordControlMgr::DisplayCorrectAnswerButton() {
    // Every button flagged correct is marked, so two choices that name the question word both
    // light up.
    for (auto& b : m_list_btn_answer)
        if (ButtonPointerDown* button = b.get())
            if (auto* a = button->sceneObject()->getComponent<AnswerButton>(); a && a->isCorrect) a->Correct();
}

// ---- Tools -------------------------------------------------------------------------------

void BattleWordControlMgr::OnButtonSpeaker(ButtonPointerDown*) {
    if (auto* speech = SpeechManager::Instance()) speech->PlayMP3_Just(alphabet);
}

void BattleWordControlMgr::OnButtonWordImage(ButtonPointerDown*) {
    playSound(GAME_SOUND::hint);
    // This button toggles the picture, while a press on the picture itself only closes it.
    if (engine::SceneObject* panel = m_goPanelWordImage.get()) panel->setActive(!panel->activeSelf());
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_WordImage();
}

void BattleWordControlMgr::OnWordImage(ButtonPointerDown*) { setActive(m_goPanelWordImage, false); }

// ---- Verdicts ----------------------------------------------------------------------------

void BattleWordControlMgr::Process_Success() { playSound(GAME_SOUND::question_success); }

void BattleWordControlMgr::Process_Fail() {
    playSound(GAME_SOUND::question_fail);
    if (auto* results = QuestionResultMgr::Instance()) results->Display_Fail();
    auto* options = GameOptionManager::Instance();
    // Vibrates only when the option is exactly 1; without an option manager the device stays
    // still.
    if (options && options->m_nUseVibrate == 1) engine::Runtime::current().device().vibrate();
}

// ---- Events ------------------------------------------------------------------------------

void BattleWordControlMgr::eventStartWord(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_START_WORD");
    // An event without a GAME_ACCESS argument is logged and otherwise ignored.
    if (isGameAccess(e)) StartQuestion();
}

void BattleWordControlMgr::eventClearWord(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_CLEAR_WORD");
    // Takes away letter slots and tiles only; choice buttons stay until the next StartQuestion
    // removes them.
    if (isGameAccess(e)) RemoveHolderAndButton();
}

void BattleWordControlMgr::eventTryTest(EventBase*) { Debug::Log("receive GAME_EVENT.TRY_EVENT_TEST"); }

}  // namespace battle
