/*
 * Lists the words of the current challenge selection and leads from there to adding, studying or
 * playing them. The selection lives in QVTableManager and is read afresh by each step, so the
 * popup keeps only handles to its rows. The update event rebuilds the whole list. Starting a
 * challenge goes through medal and word-count checks, a question, the checks that must hold at the
 * moment of payment, and then speech preparation, whose result picks the scene to load.
 */
#include "game/menus/wordlist/GameModelWordList.h"

#include <any>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CommonEvents.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/speech/SpeechManager.h"

namespace {

std::string stringOf(const char* key) {
    auto* tables = QVTableManager::Instance();
    return tables ? tables->GetString(key) : std::string(key);
}

void caption(engine::Handle<engine::Text>& label, const char* key) {
    if (auto* t = label.get()) t->setText(stringOf(key));
}

void playPopupSound() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
}

// Null when the tables are missing; callers have to test for it before using the list.
std::shared_ptr<Tbl_Word_Data_List> challengeWords() {
    auto* tables = QVTableManager::Instance();
    return tables ? tables->GetChallengeWord() : nullptr;
}

// A missing list fails whatever the threshold, even one of 0.
bool hasChallengeWords(int atLeast) {
    auto words = challengeWords();
    return words && static_cast<int>(words->size()) >= atLeast;
}

void loadScene(const char* name) { engine::Runtime::current().scenes().loadScene(name); }

}  // namespace

const HandlerTable& GameModelWordList::handlerTable() {
    // One table serves all instances; it ties the update event raised by the add and edit popups
    // to the rebuild.
    static const HandlerTable table{
        "GameModelWordList",
        {
            handlerMethod<&GameModelWordList::eventUpdateWordList>(
                "eventUpdateWordList", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, 0)}),
        }};
    return table;
}

void GameModelWordList::start() {
    caption(m_textTitle, "STR_WORD_LIST");
    caption(m_textDesc, "STR_WORD_LIST_DESC");
    caption(m_textClose, "STR_CLOSE");
    caption(m_textAddWord, "STR_ADD_WORD");
    caption(m_textChallenge, "STR_CHALLENGE");
    caption(m_textStudy, "STR_STUDY");
    UpdateWordList();
}

void GameModelWordList::UpdateWordList() {
    auto* tables = QVTableManager::Instance();
    auto words = challengeWords();
    // Leaving before the deletion keeps the present rows on screen when there is no word list to
    // replace them.
    if (!tables || !words) return;
    // The new rows are placed from index 0 again, so old ones left in place would lie underneath
    // them.
    DeleteAllContentWord();

    engine::SceneObject* content = m_goScrollView_Content.get();
    const bool isCustom = tables->m_typeChallengeWord == WORD_TYPE::Custom;
    auto& templates = engine::Runtime::current().templates();
    // Content is tested inside the loop condition, not by an early return, so the add button below
    // is still decided when there is no scroll content.
    for (std::size_t i = 0; i < words->size() && content; ++i) {
        const auto& word = (*words)[i];
        engine::SceneObject* row = templates.instantiate(m_goContentWord, content);
        if (!row) {
            Debug::LogError("resource file not exist : " + m_goContentWord);
            break;
        }
        if (auto* rt = row->getComponent<engine::RectTransform>())
            rt->anchoredPosition = {kRowX, kRowTop - kRowStep * static_cast<float>(i)};
        auto* contentWord = row->getComponent<ContentWord>();
        if (!contentWord) continue;
        // Only custom words get the edit button. The shared record goes along with the texts, so
        // the edit popup works on the table's own entry and not on a copy.
        contentWord->SetInfo(word->alphabet, word->mean, isCustom, word);
        // Striping follows the index, so after a deletion and rebuild the rows alternate correctly
        // again, starting with the first background.
        if (i % 2 == 0) contentWord->Active_Back();
        else contentWord->Active_Back_2();
        m_listContentWord.emplace_back(contentWord);
    }
    // The content is as tall as its rows, so that every word can be scrolled to.
    if (auto* rt = content ? content->getComponent<engine::RectTransform>() : nullptr)
        rt->sizeDelta.y = -kRowTop + kRowStep * static_cast<float>(words->size());

    // Adding is closed off when all sections are selected, when the words belong to a stage
    // section, or when the list is full. The limit itself counts as full: one word below it, the
    // button is still left alone.
    if (tables->m_isChallengeAllSection || tables->m_typeChallengeWord == WORD_TYPE::StageSection ||
        static_cast<int>(words->size()) >= kMaxCustomSectionWordCount) {
        if (auto* add = m_goBtnAddWord.get()) add->setActive(false);
    }
}

void GameModelWordList::DeleteAllContentWord() {
    for (auto& row : m_listContentWord)
        if (auto* r = row.get()) r->sceneObject()->destroyImmediate();
    m_listContentWord.clear();
}

bool GameModelWordList::IsMinChallengeWordCount() const { return hasChallengeWords(m_nMinChallengeWordCount); }

// The extra minimum concerns only a selection of all sections; for a single section the answer is
// true without looking at the words.
bool GameModelWordList::IsFinalSectionMinWordCount(bool isAllSection) const {
    return !isAllSection || hasChallengeWords(kFinalSectionMinWordCount);
}

void GameModelWordList::OnClickChallenge() {
    playPopupSound();
    auto* money = QVMoneyManager::Instance();
    // Medals are looked at before the word count, so a player short of both is sent towards the
    // shop first. A missing money manager is treated like an empty balance.
    if (!money || money->medal() < m_nChallengeCost) {
        Process_NoMedal();
        return;
    }
    auto* windows = WindowManager::Instance();
    if (!windows) return;
    if (IsMinChallengeWordCount()) {
        // The answer may come after this popup has gone; the handle then resolves to null and no
        // challenge starts. The medal is not taken here but in GoToChallenge.
        engine::Handle<GameModelWordList> self(this);
        windows->PushYesNo(
            stringOf("STR_NOTICE"), stringOf("STR_USEMEDAL_CHALLENGE"),
            [self] {
                if (auto* popup = self.get()) popup->GoToChallenge();
            },
            [] {});
    } else {
        windows->PushOk(stringOf("STR_NOTICE"), stringOf("STR_NOTICE_CHALLENGE_MIN_WORD_COUNT"), [] {});
    }
}

void GameModelWordList::Process_NoMedal() {
    Debug::Log("process no medal");
    // Yes leaves for the shop scene, while no simply returns to the word list.
    if (auto* windows = WindowManager::Instance())
        windows->PushYesNo(stringOf("STR_NOTICE"), stringOf("STR_NOMEDAL_GOSHOP"), [] { loadScene("Shop"); }, [] {});
}

void GameModelWordList::GoToChallenge() {
    auto* tables = QVTableManager::Instance();
    auto* money = QVMoneyManager::Instance();
    if (!tables || !money) return;
    // The selection is read out here and handed back unchanged to SetChallengeInfo once the medal
    // is paid.
    const int stage = tables->m_nChallengeStageIndex;
    const int section = tables->m_nChallengeSectionIndex;
    const bool isAllSection = tables->m_isChallengeAllSection;
    const WORD_TYPE wordType = tables->m_typeChallengeWord;

    // This comes before the payment, so a selection with too few words is refused without costing
    // a medal.
    if (isAllSection && !IsFinalSectionMinWordCount(true)) {
        if (auto* windows = WindowManager::Instance())
            windows->PushOk(stringOf("STR_NOTICE"), stringOf("STR_FINAL_SECTION_WORD_COUNT"), [] {});
        return;
    }
    // The balance may have dropped since the question was asked (a second dialog answered
    // first); a game is never started without its medal.
    if (money->medal() < m_nChallengeCost) {
        Process_NoMedal();
        return;
    }
    money->UseMedal(m_nChallengeCost);
    tables->SetChallengeInfo(stage, section, isAllSection, wordType);
    CheckAlphabetSound();
    // CheckAlphabetSound must have run before this question, since it builds the list being asked
    // about. With words left to prepare the way leads through PrepareMain; with none, or without a
    // speech manager, straight to Main.
    auto* speech = SpeechManager::Instance();
    loadScene(speech && speech->isTherePrepareAlphabet() ? "PrepareMain" : "Main");
}

void GameModelWordList::CheckAlphabetSound() {
    auto* speech = SpeechManager::Instance();
    if (!speech) {
        Debug::LogError("SpeechManager is null; the game starts without preparing its words");
        return;
    }
    // Reset first, so that words from an earlier challenge do not linger, and check last, once the
    // list is complete. If there is no word list, the check runs on the emptied one.
    speech->ResetPrepareAlphabetList();
    if (auto words = challengeWords()) {
        for (const auto& word : *words) {
            speech->AddPrepareAlphabetList(word->alphabet);
            Debug::LogWarning("AddPrepareAlphabetList : " + word->alphabet);
        }
    }
    speech->CheckPrepareAlphabetList();
}

void GameModelWordList::OnClickAddWord() {
    playPopupSound();
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_ADD_WORD, false);
}

void GameModelWordList::OnClickStudy() {
    playPopupSound();
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_STUDY_WORD, false);
}

void GameModelWordList::OnClickClose() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}

void GameModelWordList::eventUpdateWordList(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_UPDATE_WORD_LIST");
    auto* common = dynamic_cast<Event_CommonEventArg*>(e);
    // Only an event carrying a GAME_ACCESS value causes a rebuild. The value itself is not read;
    // its type alone marks the event as meant for this handler.
    if (!common || !common->arg2.has_value() || !std::any_cast<GAME_ACCESS>(&common->arg2)) return;
    UpdateWordList();
}
