/*
 * Edits or deletes one word record that arrives by event after the popup has been made. The
 * received record is shared with its sender, so an edit writes straight into it and then asks the
 * tables to save. Both actions finish by raising the update event for the word list and popping
 * this popup: an edit after its confirmation is dismissed, a deletion after the question is
 * answered with yes.
 */
#include "game/menus/wordlist/GameModelEditWord.h"

#include <any>

#include "data/strings/QVTableManager.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"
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

std::string fieldText(const engine::Handle<engine::InputField>& field) {
    auto* f = field.get();
    return f ? f->text() : std::string();
}

void playButton() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button, false);
}

// The GAME_ACCESS payload is required: the word list ignores this event when it carries anything
// else.
void raiseUpdateWordList() {
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "", GAME_ACCESS{});
}

}  // namespace

const HandlerTable& GameModelEditWord::handlerTable() {
    // Built on the first call and shared by every instance. The event id listed here must match
    // the one ContentWord raises, or the popup opens with empty fields.
    static const HandlerTable table{
        "GameModelEditWord",
        {
            handlerMethod<&GameModelEditWord::eventSendEditWordData>(
                "eventSendEditWordData", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_SEND_EDIT_WORD_DATA, 0)}),
        }};
    return table;
}

void GameModelEditWord::start() {
    caption(m_textTitle, "STR_TITLE_EDIT_WORD");
    caption(m_textDesc, "STR_DESC_EDIT_WORD");
    caption(m_textClose, "STR_CLOSE");
    caption(m_textEditWord, "STR_EDIT");
    caption(m_textDeleteWord, "STR_DELETE");
    caption(m_textAlphabet, "STR_ALPHABET");
    caption(m_textMean, "STR_MEAN");
}

bool GameModelEditWord::isAlphabet(const std::string& text) { return wordentry::isAlphabet(text); }

void GameModelEditWord::eventSendEditWordData(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_SEND_EDIT_WORD_DATA");
    auto* common = dynamic_cast<Event_CommonEventArg*>(e);
    if (!common) return;
    // The pointer form of any_cast gives null on a different type instead of throwing. The type
    // has to match exactly, so a raw pointer to a record would be turned away here.
    auto* word = std::any_cast<std::shared_ptr<Tbl_Word_Data>>(&common->arg2);
    if (!word || !*word) return;
    // Sharing ownership keeps the record alive while the popup holds it, even if the row that sent
    // it is destroyed.
    m_editWordData = *word;
    if (auto* f = m_inputField_Alphabet.get()) f->setText(m_editWordData->alphabet);
    if (auto* f = m_inputField_Mean.get()) f->setText(m_editWordData->mean);
    Debug::Log("alphabet : " + m_editWordData->alphabet);
    Debug::Log("mean : " + m_editWordData->mean);
}

void GameModelEditWord::OnClickEditWord() {
    playButton();
    auto* windows = WindowManager::Instance();
    auto* tables = QVTableManager::Instance();
    if (!windows || !tables) return;
    const std::string word = fieldText(m_inputField_Alphabet);
    const std::string mean = fieldText(m_inputField_Mean);
    if (auto refused = wordentry::refusal(word, mean)) {
        windows->PushOk(stringOf("STR_NOTICE"), *refused, [] {});
        return;
    }
    // The input is checked before this, so a bad entry gets its notice even when no record has
    // arrived; a good one then changes nothing.
    if (!m_editWordData) return;
    // The record is the word book's own, so the table and every row showing it change.
    m_editWordData->alphabet = word;
    m_editWordData->mean = mean;
    // Saved before the confirmation appears, so dismissing it only refreshes the list and closes
    // the popup.
    tables->Save_CustomWord();
    engine::Handle<GameModelEditWord> self(this);
    windows->PushOk(stringOf("STR_NOTICE"), stringOf("STR_NOTICE_EDIT_WORD"), [self] {
        raiseUpdateWordList();
        if (auto* popup = self.get())
            if (auto* w = WindowManager::Instance()) w->Pop(popup->sceneObject());
    });
}

// Nothing is deleted until the question is answered with yes; the handler for no is empty and
// leaves the popup open.
void GameModelEditWord::OnClickDeleteWord() {
    playButton();
    auto* windows = WindowManager::Instance();
    if (!windows) return;
    engine::Handle<GameModelEditWord> self(this);
    windows->PushYesNo(
        stringOf("STR_NOTICE"), stringOf("STR_DELETE_WORD"),
        [self] {
            // The record to delete is reached through the popup, so if that has gone the answer
            // has no effect, not even a list refresh.
            auto* popup = self.get();
            if (!popup) return;
            // The received record itself, wherever it is held: the final section's list shows
            // the words of every section, and of two same-spelled words only the tapped goes.
            if (popup->m_editWordData)
                if (auto* tables = QVTableManager::Instance()) tables->DeleteWordRecord_Custom(popup->m_editWordData);
            // Raised after the deletion so that the rebuilt list is read from the changed table.
            raiseUpdateWordList();
            if (auto* w = WindowManager::Instance()) w->Pop(popup->sceneObject());
        },
        [] {});
}

void GameModelEditWord::OnClickClose() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
