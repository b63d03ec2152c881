/*
 * Takes a word and its meaning from two input fields, checks them and adds them to the custom
 * words of the selected section. A refused entry gives a notice and leaves the popup open for
 * correction. An accepted one is added at once, and dismissing the confirmation then refreshes the
 * word list and closes this popup.
 */
#include "game/menus/wordlist/GameModelAddWord.h"

#include "data/strings/QVTableManager.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/menus/wordlist/WordEntry.h"

namespace {

std::string stringOf(const char* key) {
    auto* tables = QVTableManager::Instance();
    return tables ? tables->GetString(key) : std::string(key);
}

void caption(engine::Handle<engine::Text>& label, const char* key) {
    if (auto* t = label.get()) t->setText(stringOf(key));
}

// A field that is not set reads as empty text, which then goes through the same check as typed
// input.
std::string fieldText(const engine::Handle<engine::InputField>& field) {
    auto* f = field.get();
    return f ? f->text() : std::string();
}

}  // namespace

void GameModelAddWord::start() {
    caption(m_textTitle, "STR_TITLE_ADD_WORD");
    caption(m_textDesc, "STR_DESC_ADD_WORD");
    caption(m_textClose, "STR_CLOSE");
    caption(m_textAddWord, "STR_ADD");
    caption(m_textAlphabet, "STR_ALPHABET");
    caption(m_textMean, "STR_MEAN");
}

bool GameModelAddWord::isAlphabet(const std::string& text) { return wordentry::isAlphabet(text); }

void GameModelAddWord::OnClickAddWord() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button, false);
    auto* windows = WindowManager::Instance();
    auto* tables = QVTableManager::Instance();
    if (!windows || !tables) return;
    const std::string word = fieldText(m_inputField_Alphabet);
    const std::string mean = fieldText(m_inputField_Mean);
    // A value here is the message explaining the refusal; no value means the entry may be added.
    if (auto refused = wordentry::refusal(word, mean)) {
        windows->PushOk(stringOf("STR_NOTICE"), *refused, [] {});
        return;
    }
    tables->AddWord_Custom(tables->m_nChallengeStageIndex, tables->m_nChallengeSectionIndex, word, mean);
    // The callback runs later, so it holds a handle instead of this: if the popup has gone by
    // then, the list is still refreshed and only the closing is skipped.
    engine::Handle<GameModelAddWord> self(this);
    windows->PushOk(stringOf("STR_NOTICE"), stringOf("STR_NOTICE_ADD_WORD"), [self] {
        EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "", GAME_ACCESS{});
        if (auto* popup = self.get())
            if (auto* w = WindowManager::Instance()) w->Pop(popup->sceneObject());
    });
}

void GameModelAddWord::OnClickClose() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
