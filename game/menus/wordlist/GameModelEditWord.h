#pragma once
// The edit-word popup of a word-book row: it receives the row's own record
// (TRY_EVENT_SEND_EDIT_WORD_DATA), changes it in place or deletes exactly that record, and has
// the word list rebuild.

#include <memory>
#include <string>

#include "data/words/Tbl_Word_Data.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/events/ComponentFramework.h"

class EventBase;

class GameModelEditWord : public ComponentFramework {
public:
    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();

    void start() override;

    void eventSendEditWordData(EventBase* e);
    void OnClickEditWord();
    void OnClickDeleteWord();
    void OnClickClose();
    static bool isAlphabet(const std::string& text);

    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textDesc;
    engine::Handle<engine::Text> m_textClose;
    engine::Handle<engine::Text> m_textEditWord;
    engine::Handle<engine::Text> m_textDeleteWord;
    engine::Handle<engine::Text> m_textAlphabet;
    engine::Handle<engine::Text> m_textMean;
    engine::Handle<engine::InputField> m_inputField_Alphabet;
    engine::Handle<engine::InputField> m_inputField_Mean;
    std::shared_ptr<Tbl_Word_Data> m_editWordData;
};
