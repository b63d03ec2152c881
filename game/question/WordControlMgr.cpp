/*
 * Runs the question loop of a solo game: StartQuestion takes a word, draws a style card and builds
 * either a letter-tile board or a four-button choice board. Presses on tiles or buttons lead to a
 * verdict, which changes energy, combo, runner and quest state and then schedules StartQuestion
 * again or leaves the board open for another try. Both boards share the current word, the style
 * and the answer lock, which is set when a next question is scheduled and released once its word
 * is chosen. The word, its meaning and the style must be stored before a board is built, because
 * the choice board reads them back from the members.
 */
#include "game/question/WordControlMgr.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "data/options/GameOptionManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CommonEvents.h"
#include "framework/logging/Debug.h"
#include "framework/popups/PopupComponents.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "framework/widgets/ImageMoveAndAlpha.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/play/GameControlMgr.h"
#include "game/question/AnswerButton.h"
#include "game/question/ComboControl.h"
#include "game/question/LetterBoardLayout.h"
#include "game/question/MentControl.h"
#include "game/question/QuestionResultMgr.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"
#include "game/speech/SpeechManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/images/WWWTextureManager.h"

namespace {

// A handle that resolves to nothing is skipped, so a scene that lacks one of the optional objects
// still runs.
void setActive(engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

void playSound(GAME_SOUND sound) {
    if (auto* s = GameSoundManager::Instance()) s->PlaySound_ByDefine(sound, false);
}

using letterboard::holderOf;
using letterboard::tileOf;
using letterboard::SetLabel;

// Tests the type held in arg2, not its value: any GAME_ACCESS passes. The pointer form of any_cast
// gives null on another type instead of throwing, and a null event fails the dynamic_cast and
// counts as not matching.
bool isGameAccess(EventBase* e) {
    auto* common = dynamic_cast<Event_CommonEventArg*>(e);
    return common && common->arg2.has_value() && std::any_cast<GAME_ACCESS>(&common->arg2) != nullptr;
}

}  // namespace

const HandlerTable& WordControlMgr::handlerTable() {
    // Built once, on the first call, and shared by every instance; the member functions are bound
    // by type, not by object.
    static const HandlerTable table{
        "WordControlMgr",
        {
            handlerMethod<&WordControlMgr::eventStartWord>(
                "eventStartWord", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_START_WORD, 0)}),
            handlerMethod<&WordControlMgr::eventClearWord>(
                "eventClearWord", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_CLEAR_WORD, 0)}),
            handlerMethod<&WordControlMgr::eventTryTest>("eventTryTest",
                                                         {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_TEST, 0)}),
        }};
    return table;
}

// ---- Set-up ------------------------------------------------------------------------------

void WordControlMgr::start() {
    if (auto* rt = m_goMean.get() ? m_goMean.get()->getComponent<engine::RectTransform>() : nullptr)
        rt->anchoredPosition = {0.0f, 550.0f};
    // Keeps a runner that is already there; if none is found yet, the member stays as it was and
    // currentRunner searches again at each use.
    if (RunnerController* r = currentRunner()) runner = r;

    // Hooks one handler to an object's press event and skips objects that are missing or have no
    // button. The lambda keeps a handle instead of the raw pointer, so the button is looked up at
    // the time of the press.
    auto listen = [this](engine::Handle<engine::SceneObject>& object, void (WordControlMgr::*handler)(ButtonPointerDown*)) {
        engine::SceneObject* o = object.get();
        if (!o) return;
        auto* button = o->getComponent<ButtonPointerDown>();
        if (!button) return;
        engine::Handle<ButtonPointerDown> pressed(button);
        button->onPointerDown.add([this, handler, pressed] { (this->*handler)(pressed.get()); });
    };
    listen(m_goEraser, &WordControlMgr::OnButtonEraser);
    listen(m_goSpeaker, &WordControlMgr::OnButtonSpeaker);
    listen(m_goHint, &WordControlMgr::OnButtonHint);
    listen(m_goAddWordList, &WordControlMgr::OnButtonAddWordList);
    listen(m_goButtonWordImage, &WordControlMgr::OnButtonWordImage);
    listen(m_goWordImage, &WordControlMgr::OnWordImage);

    // The tools start hidden; each question then shows those that fit its board and word.
    setActive(m_goEraser, false);
    setActive(m_goHint, false);
    setActive(m_goAddWordList, false);
    setActive(m_goButtonWordImage, false);
    setActive(m_goPanelWordImage, false);
    if (auto* point = m_pointAdd.get()) point->sceneObject()->setActive(false);
    if (auto* ment = m_mentControlAddWord.get()) ment->sceneObject()->setActive(false);
    m_nShuffleRemoveIndex = 0;
    m_nHintCount = 3;
}

// The upper bound is excluded, so a list size can be passed directly to get a valid index. An
// empty list must be ruled out by the caller.
int WordControlMgr::randomRange(int minInclusive, int maxExclusive) {
    if (m_randomRange) return m_randomRange(minInclusive, maxExclusive);
    return engine::Random::shared().range(minInclusive, maxExclusive);
}

// Fisher-Yates from the back: k is the length of the part not yet settled, and a random element of
// it moves to its end. With [a, b, c] and draws 0 and 0, k=3 gives [c, b, a] and k=2 gives [b, c,
// a]. Lists of zero or one element use no draw, which matters when the draws are scripted.
template <class T>
void WordControlMgr::shuffle(std::vector<T>& list) {
    for (int k = static_cast<int>(list.size()); k >= 2; --k) {
        const int r = randomRange(0, k);
        std::swap(list[static_cast<std::size_t>(r)], list[static_cast<std::size_t>(k - 1)]);
    }
}

// Searches in order: the stored handle, the selected character, then the game controller. The
// result of a fallback is not stored here, and null is possible, so callers check it.
RunnerController* WordControlMgr::currentRunner() {
    if (RunnerController* r = runner.get()) return r;
    // The selected character's runner, else the one the game controller holds.
    if (auto* manager = RunnerManager::Instance())
        if (engine::SceneObject* o = manager->m_nowRunner.get())
            if (auto* r = o->getComponentInChildren<RunnerController>()) return r;
    if (GameControlMgr* game = GameControlMgr::Instance()) return game->runner.get();
    return nullptr;
}

void WordControlMgr::speak(const std::string& word) {
    if (auto* speech = SpeechManager::Instance()) speech->PlayMP3_Just(word);
}

// Locks first, so presses during the 0.5 delay cannot score the finished question again.
// StartQuestion releases the lock.
void WordControlMgr::scheduleNextQuestion() {
    m_isAnswerLocked = true;
    invoke("StartQuestion", 0.5, [this] { StartQuestion(); });
}

// ---- Words and styles --------------------------------------------------------------------

void WordControlMgr::PrepareWordList() {
    // listWordData is a working copy of the record pointers that GetRandomWord uses up; the
    // original list stays whole for refills and for wrong choices. Without a table manager both
    // end up empty.
    listWordData.clear();
    auto* tables = QVTableManager::Instance();
    listWordOriginalData = tables ? tables->GetChallengeWord() : nullptr;
    if (listWordOriginalData) listWordData.assign(listWordOriginalData->begin(), listWordOriginalData->end());
}

// Draws without putting back, so a word comes up once per pass. The pointer is copied before the
// erase, which would otherwise destroy the element being returned. Null means the pass is used up.
std::shared_ptr<Tbl_Word_Data> WordControlMgr::GetRandomWord() {
    if (listWordData.empty()) return nullptr;
    const int index = randomRange(0, static_cast<int>(listWordData.size()));
    auto word = listWordData[static_cast<std::size_t>(index)];
    listWordData.erase(listWordData.begin() + index);
    return word;
}

// Builds a deck of twelve cards: six STYLE_1, three STYLE_2 and three STYLE_3. Over a full deck
// this gives exact shares of a half, a quarter and a quarter, which independent random picks would
// not.
void WordControlMgr::MakeWordQuestionStyle() {
    listWordQuestionStyle.clear();
    for (int i = 0; i < 3; ++i)
        listWordQuestionStyle.insert(listWordQuestionStyle.end(), {WORD_QUESTION::STYLE_1, WORD_QUESTION::STYLE_1,
                                                                   WORD_QUESTION::STYLE_2, WORD_QUESTION::STYLE_3});
    ShuffleWordQuestionStyle();
}

void WordControlMgr::ShuffleWordQuestionStyle() { shuffle(listWordQuestionStyle); }

// Takes cards from the front and refills an empty deck. A STYLE_1 card drawn for a word that
// cannot be laid out in tiles is dropped, not put back. In decks built here at most twelve STYLE_1
// cards can follow each other, six ending one deck and six opening the next, so twenty draws are
// enough to reach another style.
WORD_QUESTION WordControlMgr::GetWordQuestionStyle(bool isOnlyAlphabet) {
    for (int draw = 0; draw < 20; ++draw) {
        if (listWordQuestionStyle.empty()) MakeWordQuestionStyle();
        WORD_QUESTION card = listWordQuestionStyle.front();
        listWordQuestionStyle.erase(listWordQuestionStyle.begin());
        if (card != WORD_QUESTION::STYLE_1 || isOnlyAlphabet) return card;
    }
    return WORD_QUESTION::STYLE_1;
}

// An empty word counts as not: it would give a letter board with no slot to fill.
bool WordControlMgr::IsCheckOnlyAlphabet(const std::string& word) {
    // Accepts plain ASCII letters alone: a space, hyphen, apostrophe or any byte of a multi-byte
    // character rules the word out. The explicit empty test is needed because all_of is true for
    // an empty range.
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// ---- Starting a question -----------------------------------------------------------------

void WordControlMgr::StartQuestion() {
    // The word list is loaded at the first question and kept after that.
    if (!listWordOriginalData) PrepareWordList();
    if (!listWordOriginalData) {
        Debug::LogError("listWordOriginalData is null");
        return;
    }
    auto word = GetRandomWord();
    if (!word) {
        // The pass is used up, so the working list is refilled from the original. The new pass is
        // drawn independently, so its first word may be the last one of the previous pass.
        listWordData.assign(listWordOriginalData->begin(), listWordOriginalData->end());
        word = GetRandomWord();
    }
    if (!word) {
        Debug::LogError("wordData is null");
        return;
    }

    // Stored before the board is built, because the search for wrong choices compares candidates
    // with m_nowWordData.
    m_nowWordData = word;
    RemoveHolderAndButton();
    RemoveAnswerButton();
    alphabet = word->alphabet;
    mean = word->mean;
    // From here presses count again; the old tiles and answer buttons have been removed by now.
    m_isAnswerLocked = false;

    auto* book = CustomSectionManager::Instance();
    // Offered unless the word is already in the player's word book; with no word book manager the
    // button shows too, and pressing it then just logs an error.
    setActive(m_goAddWordList, !(book && book->IsExistWord(alphabet)));
    setActive(m_goButtonWordImage, false);
    setActive(m_goPanelWordImage, false);
    WWWTextureManager::ApplyImage(alphabet, m_imageWord.get(), nullptr, m_goButtonWordImage.get());

    // A word without letters has no tile to lay out, so it is asked as a choice question.
    nowQuestionStyle = GetWordQuestionStyle(IsCheckOnlyAlphabet(alphabet));
    // The style must already be stored in nowQuestionStyle here, since shownText uses it to choose
    // what the answer buttons read.
    switch (nowQuestionStyle) {
    case WORD_QUESTION::STYLE_1: StartQuestion_Combine_Alphabet(mean, alphabet); break;
    case WORD_QUESTION::STYLE_2: StartQuestion_Mean_Alphabet(mean, alphabet, word); break;
    case WORD_QUESTION::STYLE_3: StartQuestion_Alphabet_Mean(mean, alphabet, word); break;
    }
    startTask(PlayAlphabetSound(0.25f, alphabet));
}

void WordControlMgr::RemoveHolderAndButton() {
    letterboard::destroyAll(m_list_holder);
    letterboard::destroyAll(m_list_button);
}

void WordControlMgr::RemoveAnswerButton() { letterboard::destroyAll(m_list_btn_answer); }

void WordControlMgr::AnswerPanelDisable() { setActive(m_panel, false); }

// The word is taken by value, so the coroutine keeps its own copy while it waits; a reference to
// alphabet could already hold the next question's word.
engine::Task WordControlMgr::PlayAlphabetSound(float delay, std::string word) {
    co_await engine::seconds(delay);
    speak(word);
}

// ---- Verdict effects ---------------------------------------------------------------------

void WordControlMgr::Process_Success() {
    playSound(GAME_SOUND::question_success);
    if (auto* money = QVMoneyManager::Instance()) money->AddPoint(1);
    if (auto* point = m_pointAdd.get()) {
        point->sceneObject()->setActive(true);
        point->Action(ImageMoveAndAlpha::ImageAlpha::Down, 2.0f, ImageMoveAndAlpha::ImageMove::Up, 60.0f);
    }
    if (RunnerController* r = currentRunner()) r->Jump();
    // ProcessSuccess has to count this answer before IsComboComplete is asked, or the combo would
    // be completed one answer late.
    if (auto* combo = m_comboControl.get()) {
        combo->ProcessSuccess();
        if (combo->IsComboComplete()) {
            playSound(GAME_SOUND::combo_action);
            if (auto* game = GameControlMgr::Instance()) game->ComboCompleteStart();
            // Combo quests advance just for words that come from a stage section; other word
            // sources still get the combo effect.
            auto* tables = QVTableManager::Instance();
            if (tables && tables->m_typeChallengeWord == WORD_TYPE::StageSection)
                if (auto* quests = QuestDataManager::Instance()) quests->QuestProceed(QuestType::Action_Combo, 1, 0);
        }
    }
    // Runs last so that the number shows the count after this verdict.
    ApplyDisplayComboCount();
}

// Shared by both boards. The callers take the energy and decide whether the question is repeated;
// this part handles sound, popup, runner, vibration and combo.
void WordControlMgr::Process_Fail() {
    playSound(GAME_SOUND::question_fail);
    if (auto* results = QuestionResultMgr::Instance()) results->Display_Fail();
    if (RunnerController* r = currentRunner()) r->Damaged();
    auto* options = GameOptionManager::Instance();
    if (options && options->m_nUseVibrate == 1) engine::Runtime::current().device().vibrate();
    if (auto* combo = m_comboControl.get()) combo->ProcessFail();
    ApplyDisplayComboCount();
    // A single wrong answer clears the flag, and nothing in this class sets it again.
    if (auto* game = GameControlMgr::Instance()) game->m_isAllClear = false;
}

void WordControlMgr::ApplyDisplayComboCount() {
    ImageNumberController* number = m_numberCombo.get();
    if (!number) return;
    auto* combo = m_comboControl.get();
    // Without a combo control the count is -1, which takes the same path as zero and hides the
    // number.
    const int count = combo ? combo->m_nNowComboCount : -1;
    engine::SceneObject* object = number->sceneObject();
    if (count <= 0) {
        object->setActive(false);
        return;
    }
    object->setActive(true);
    number->SetNumber(count);
    // Replays the existing easing component; one is added just the first time, so repeated combos
    // do not pile up components on the object.
    if (auto* ease = object->getComponent<PopupEase>()) ease->Action();
    else object->addComponent<PopupEase>();
}

// ---- Events ------------------------------------------------------------------------------

void WordControlMgr::eventStartWord(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_START_WORD");
    // The log line above appears for every such event, but a question starts just when the payload
    // is a GAME_ACCESS.
    if (isGameAccess(e)) StartQuestion();
}

void WordControlMgr::eventClearWord(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_CLEAR_WORD");
    // Removes slots and tiles; answer buttons are left to RemoveAnswerButton, which StartQuestion
    // calls.
    if (isGameAccess(e)) RemoveHolderAndButton();
}

void WordControlMgr::eventTryTest(EventBase*) { Debug::Log("receive GAME_EVENT.TRY_EVENT_TEST"); }

// ---- Letter-tile board -------------------------------------------------------------------

void WordControlMgr::listenToTile(ButtonPointerDown* tile) {
    if (!tile) return;
    // One listener at most, so a tap never places the same tile twice.
    tile->onPointerDown.clear();
    engine::Handle<ButtonPointerDown> pressed(tile);
    tile->onPointerDown.add([this, pressed] { OnButtonAlphabet(pressed.get()); });
}

void WordControlMgr::placeTileInSlot(ButtonPointerDown* tile, engine::Image* slot) {
    letterboard::PlaceTileInSlot(tile, slot);
}

// Builds the tile board. The tiles are shuffled before LayoutAlphabetButtons runs, because their
// order in the list decides where they appear; fixing letters comes last, as it needs both slots
// and tiles in place.
void WordControlMgr::StartQuestion_Combine_Alphabet(const std::string& _mean, const std::string& _word) {
    if (auto* text = m_text_Mean.get()) text->setText(_mean);
    letterboard::AddSlots(m_prefab_alphabet_holder, m_panel.get(), _word, m_list_holder);
    letterboard::AddTiles(m_prefab_alphabet_button, m_panel.get(), _word, m_list_button);
    shuffle(m_list_button);

    letterboard::LayoutSlots(m_list_holder);

    for (auto& tile : m_list_button) listenToTile(tile.get());
    LayoutAlphabetButtons(m_list_button);

    setActive(m_goEraser, true);
    // With no hints left the button is not shown; it is already hidden, since using a hint hides
    // it.
    if (m_nHintCount > 0) {
        setActive(m_goHint, true);
        if (auto* label = m_textHintCount.get()) label->setText(std::to_string(m_nHintCount));
    }

    // Collects the letters in shuffled tile order; ApplyFixedAlphabet uses just the length, as the
    // range of tile indexes to choose from.
    std::string tileLetters;
    for (auto& tile : m_list_button)
        if (auto* t = tileOf(tile.get())) tileLetters += t->m_alphabet;
    ApplyFixedAlphabet(_word, tileLetters);
}

void WordControlMgr::LayoutAlphabetButtons(const std::vector<engine::Handle<ButtonPointerDown>>& buttons) {
    letterboard::LayoutTiles(buttons);
}

// Finds or creates the record that counts how often a word has been laid out in tiles. The list
// owns the record through a shared pointer, so the returned raw pointer stays valid when the list
// grows.
CheckShowAlphabet* WordControlMgr::GetShowAlphabet(const std::string& _word) {
    for (auto& check : m_listCheckShowAlphabet)
        if (check->alphabet == _word) return check.get();
    auto check = std::make_shared<CheckShowAlphabet>();
    check->alphabet = _word;
    m_listCheckShowAlphabet.push_back(check);
    return check.get();
}

// Gives away some letters of words with five or more, and fewer each time the word returns: two
// thirds, then one third, then none. For "student" (7 letters) that is 14/3 = 4 letters, then 7/3
// = 2. Division rounds down, so k stays below n and the player has at least one letter to place.
void WordControlMgr::ApplyFixedAlphabet(const std::string& _word, const std::string& tileLetters) {
    const int n = static_cast<int>(_word.size());
    if (n < 5) return;
    CheckShowAlphabet* check = GetShowAlphabet(_word);
    const int c = check->count;
    check->count = c + 1;
    int k = 0;
    if (c == 0) k = 2 * n / 3;
    else if (c == 1) k = n / 3;
    else return;

    // Shuffles indexes and takes the first k, which gives k different tiles without changing the
    // order of m_list_button.
    std::vector<int> indexes(tileLetters.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    shuffle(indexes);
    for (int j = 0; j < k && j < static_cast<int>(indexes.size()); ++j) {
        const auto t = static_cast<std::size_t>(indexes[static_cast<std::size_t>(j)]);
        if (t >= m_list_button.size()) continue;
        letterboard::LockFixedTile(m_list_button[t].get(), m_list_holder);
    }
    // The remaining tiles are laid out again to close the gaps, which also renews the home
    // positions that ReturnCombineAlphabetButton sends them back to.
    LayoutAlphabetButtons(letterboard::FreeTiles(m_list_button));
}

engine::Image* WordControlMgr::GetFreeHolder() { return letterboard::FirstFreeSlot(m_list_holder); }

int WordControlMgr::GetRemainFreeHolder() { return letterboard::FreeSlotCount(m_list_holder); }

bool WordControlMgr::IsWordSuccess() { return letterboard::SpellsWord(m_list_holder); }

void WordControlMgr::AlphabetHolderSuccess() { letterboard::MarkPlacedTiles(m_list_holder, true); }

void WordControlMgr::AlphabetHolderFail() { letterboard::MarkPlacedTiles(m_list_holder, false); }

void WordControlMgr::OnButtonAlphabet(ButtonPointerDown* down) {
    // Covers the wait for the next question, when the finished board is still on screen.
    if (m_isAnswerLocked || !down) return;
    engine::Image* slotImage = GetFreeHolder();
    AlphabetHolder* slot = holderOf(slotImage);
    // A full board has no free slot, so a further press does nothing.
    if (!slot) return;
    slot->m_alphabet_button = down;
    // The slot must already hold the tile here, since Compare takes no argument and works on the
    // slot's own state.
    slot->Compare();
    placeTileInSlot(down, slotImage);
    // A placed tile stops listening, or a second press would put it in another slot as well. The
    // eraser and ReturnCombineAlphabetButton make it listen again.
    down->onPointerDown.clear();
    down->onClick.clear();
    // The verdict waits for the last slot; until then no letter costs energy.
    if (GetRemainFreeHolder() > 0) return;

    GameControlMgr* game = GameControlMgr::Instance();
    // A full tile board earns 7 energy, against 3 for a right choice answer; a mistake costs 1 on
    // either board.
    if (IsWordSuccess()) {
        if (game) game->AddEnergy(7);
        AlphabetHolderSuccess();
        scheduleNextQuestion();
        Process_Success();
        return;
    }
    if (game) game->SubEnergy(1);
    AlphabetHolderFail();
    Process_Fail();
    // The same word is tried again: the board stays unlocked, the tiles go back after a short
    // delay and the word is spoken as a help.
    if (m_questionAnswerStyle == QuestionAnswerStyle::Wrong_And_Again) {
        invoke("ReturnCombineAlphabetButton", 0.5, [this] { ReturnCombineAlphabetButton(); });
        startTask(PlayAlphabetSound(0.25f, alphabet));
    } else {
        scheduleNextQuestion();
    }
}

void WordControlMgr::OnButtonEraser(ButtonPointerDown*) {
    if (m_isAnswerLocked) return;
    playSound(GAME_SOUND::eraser);
    // Placing the tile removed its listener, so the tile taken back needs a new one. Null means
    // there was no tile to take back.
    if (ButtonPointerDown* button = letterboard::TakeBackLastTile(m_list_holder)) listenToTile(button);
}

void WordControlMgr::ReturnCombineAlphabetButton() {
    // A right answer placed meanwhile keeps its tiles in place until the next question.
    if (m_isAnswerLocked) return;
    // Sends every free tile home and makes it pressable again. Fixed tiles stay in their slots and
    // get no listener.
    for (auto& b : m_list_button) {
        ButtonPointerDown* button = b.get();
        AlphabetButton* tile = tileOf(button);
        if (!tile || tile->m_isFixed) continue;
        tile->ReturnSavePosition();
        tile->ReturnSaveScale();
        tile->Reset();
        listenToTile(button);
    }
    // Empties the slots as a second step. A slot holding a fixed tile is skipped, matching the
    // loop above; otherwise a given letter would sit on a slot that counts as free.
    for (auto& s : m_list_holder) {
        AlphabetHolder* slot = holderOf(s.get());
        if (!slot) continue;
        AlphabetButton* tile = tileOf(slot->m_alphabet_button.get());
        if (tile && tile->m_isFixed) continue;
        slot->m_alphabet_button.reset();
        slot->Reset();
    }
}

// ---- Choice board ------------------------------------------------------------------------

const std::string& WordControlMgr::shownText(const Tbl_Word_Data& word) const {
    // STYLE_3 asks for the meaning of a word, so its buttons read meanings; in the other styles
    // they read the word itself.
    return nowQuestionStyle == WORD_QUESTION::STYLE_3 ? word.mean : word.alphabet;
}

// Shows the meaning and lets the player choose the word.
void WordControlMgr::StartQuestion_Mean_Alphabet(const std::string& _mean, const std::string&,
                                                 const std::shared_ptr<Tbl_Word_Data>& answer) {
    if (auto* text = m_text_Mean.get()) text->setText(_mean);
    startChoiceQuestion(answer);
}

// The reverse: the same text field shows the word, and the buttons offer meanings.
void WordControlMgr::StartQuestion_Alphabet_Mean(const std::string&, const std::string& _word,
                                                 const std::shared_ptr<Tbl_Word_Data>& answer) {
    if (auto* text = m_text_Mean.get()) text->setText(_word);
    startChoiceQuestion(answer);
}

// Puts the answer first in m_listExcept and adds wrong choices. The growing list is passed to each
// search, so a later choice avoids the earlier ones; after the shuffle its order is the order of
// the buttons.
void WordControlMgr::startChoiceQuestion(const std::shared_ptr<Tbl_Word_Data>& answer) {
    MakeAnswerButton();
    m_listExcept.clear();
    m_listExcept.push_back(answer);
    for (int i = 1; i < ANSWER_BUTTON_COUNT; ++i)
        if (auto other = GetRandomWord_Except_List_Not_Remove_From_Original(m_listExcept)) m_listExcept.push_back(other);
    ShuffleExceptList();

    for (std::size_t i = 0; i < m_list_btn_answer.size(); ++i) {
        ButtonPointerDown* button = m_list_btn_answer[i].get();
        if (!button || i >= m_listExcept.size()) continue;
        const auto& entry = m_listExcept[i];
        SetLabel(button, entry ? shownText(*entry) : std::string());
        if (auto* a = button->sceneObject()->getComponent<AnswerButton>()) {
            a->Reset();
            // Compares records, not texts. If the answer's record fills two buttons for want of
            // other words, both count as right.
            a->isCorrect = entry == answer;
        }
    }
    // Eraser and hint belong to the tile board and may still be visible from the previous
    // question.
    setActive(m_goEraser, false);
    setActive(m_goHint, false);
}

void WordControlMgr::MakeAnswerButton() {
    // Vertical positions from top to bottom, 90 apart. Buttons are appended to m_list_btn_answer,
    // so the old ones must have been removed first.
    static constexpr float kY[ANSWER_BUTTON_COUNT] = {400.0f, 310.0f, 220.0f, 130.0f};
    engine::Templates& templates = engine::Runtime::current().templates();
    for (float y : kY) {
        engine::SceneObject* o = templates.instantiate(m_prefab_answer_button, m_panel.get());
        if (!o) continue;
        auto* button = o->getComponent<ButtonPointerDown>();
        if (!button) continue;
        if (auto* rt = o->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, y};
        engine::Handle<ButtonPointerDown> pressed(button);
        button->onPointerDown.add([this, pressed] { OnButtonAnswer(pressed.get()); });
        m_list_btn_answer.emplace_back(button);
    }
}

// Finds a wrong choice by walking the whole list once from a random start and wrapping round: with
// n=5 and s=3 it visits 3, 4, 0, 1, 2. Nothing is removed, so a word used as a wrong choice can
// still be asked later.
std::shared_ptr<Tbl_Word_Data> WordControlMgr::GetRandomWord_Except_List_Not_Remove_From_Original(
    const Tbl_Word_Data_List& excepts) {
    if (!listWordOriginalData || listWordOriginalData->empty()) return nullptr;
    const Tbl_Word_Data_List& words = *listWordOriginalData;
    const int n = static_cast<int>(words.size());
    const int s = randomRange(0, n);
    const std::shared_ptr<Tbl_Word_Data>& answer = m_nowWordData;
    // Another record that reads like the answer would make two buttons look right.
    auto readsLikeAnswer = [&](const std::shared_ptr<Tbl_Word_Data>& w) {
        // The answer's own record is left out of this test, as it is already in the excluded list.
        return answer && w && w != answer && shownText(*w) == shownText(*answer);
    };
    // Nor should two buttons read the same.
    auto readsLikeAChoice = [&](const std::shared_ptr<Tbl_Word_Data>& w) {
        return std::any_of(excepts.begin(), excepts.end(), [&](const std::shared_ptr<Tbl_Word_Data>& e) {
            return e && w && shownText(*e) == shownText(*w);
        });
    };
    for (int j = 0; j < n; ++j) {
        const auto& w = words[static_cast<std::size_t>((s + j) % n)];
        if (std::find(excepts.begin(), excepts.end(), w) != excepts.end()) continue;
        if (readsLikeAnswer(w) || readsLikeAChoice(w)) continue;
        return w;
    }
    // No record qualified, as with a very short word list, so the last one visited is used even if
    // it repeats a choice. If it reads like the answer, the answer's record is returned instead,
    // so that a button with the right text is also scored as right.
    const auto& last = words[static_cast<std::size_t>((s + n - 1) % n)];
    if (readsLikeAnswer(last)) return answer;
    return last;
}

void WordControlMgr::ShuffleExceptList() {
    // One to three full shuffles.
    const int passes = randomRange(0, 3) + 1;
    for (int p = 0; p < passes; ++p) shuffle(m_listExcept);
    const int count = static_cast<int>(m_listExcept.size());
    if (count == 0) return;
    // Then the entry at the index kept from the previous question moves to the end, and a new
    // index is drawn for the next one. With four entries [a, b, c, d] and r=1 the result is [a, c,
    // d, b]; a draw of 2 stores (1+2)%4 = 3.
    const int r = m_nShuffleRemoveIndex;
    m_nShuffleRemoveIndex = (r + randomRange(0, count)) % count;
    // The stored index may come from a longer list, so it is checked against the present size. The
    // entry is copied first because erase destroys it.
    if (r < count) {
        auto entry = m_listExcept[static_cast<std::size_t>(r)];
        m_listExcept.erase(m_listExcept.begin() + r);
        m_listExcept.push_back(entry);
    }
}

void WordControlMgr::OnButtonAnswer(ButtonPointerDown* down) {
    if (m_isAnswerLocked || !down) return;
    auto* answer = down->sceneObject()->getComponent<AnswerButton>();
    if (!answer) return;
    GameControlMgr* game = GameControlMgr::Instance();
    if (answer->isCorrect) {
        if (game) game->AddEnergy(3);
        answer->Correct();
        Process_Success();
        scheduleNextQuestion();
        return;
    }
    if (game) game->SubEnergy(1);
    answer->Wrong();
    Process_Fail();
    // Wrong_And_Pass moves on to the next question; otherwise the board stays unlocked, so another
    // button can be tried, and the word is spoken again.
    if (m_questionAnswerStyle == QuestionAnswerStyle::Wrong_And_Pass) scheduleNextQuestion();
    else startTask(PlayAlphabetSound(0.25f, alphabet));
}

// ---- Tools -------------------------------------------------------------------------------

void WordControlMgr::OnButtonHint(ButtonPointerDown*) {
    // Replaces the meaning on the tile board with the word itself and speaks it. The button is
    // hidden at once, which limits this to one hint per question; StartQuestion_Combine_Alphabet
    // shows it again with the new count while hints remain.
    if (m_nHintCount <= 0) return;
    playSound(GAME_SOUND::hint);
    setActive(m_goHint, false);
    if (auto* text = m_text_Mean.get()) text->setText(alphabet);
    --m_nHintCount;
    speak(alphabet);
}

void WordControlMgr::OnButtonSpeaker(ButtonPointerDown*) { speak(alphabet); }

void WordControlMgr::OnButtonWordImage(ButtonPointerDown*) {
    playSound(GAME_SOUND::hint);
    // The same button opens and closes the picture, and both presses are logged; pressing the
    // picture itself just closes it.
    if (engine::SceneObject* panel = m_goPanelWordImage.get()) panel->setActive(!panel->activeSelf());
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_WordImage();
}

void WordControlMgr::OnWordImage(ButtonPointerDown*) { setActive(m_goPanelWordImage, false); }

void WordControlMgr::OnButtonAddWordList(ButtonPointerDown*) {
    // Each outcome picks a message key, shown at the end: already listed, no free section, or
    // added. Just a successful add hides the button, so after a full book it can be pressed again.
    std::string key;
    auto* book = CustomSectionManager::Instance();
    if (!book) {
        Debug::LogError("OnButtonAddWordList CustomSectionManager is null");
        return;
    }
    if (book->IsExistWord(alphabet)) {
        key = "STR_MYWORD_ALREADY";
    } else if (int section = book->GetEmptySectionIndex(); section < 0) {
        key = "STR_MYWORD_FULL";
    } else {
        book->AddWordToCustomWord(section, alphabet, mean);
        setActive(m_goAddWordList, false);
        playSound(GAME_SOUND::hint);
        key = "STR_MYWORD_ADD_SUCCESS";
    }
    auto* tables = QVTableManager::Instance();
    // Without the string tables the key itself is shown, so the player still sees a reaction.
    const std::string message = tables ? tables->GetString(key) : key;
    if (auto* ment = m_mentControlAddWord.get()) ment->Action(message);
}
