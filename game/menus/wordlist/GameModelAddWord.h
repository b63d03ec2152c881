#pragma once
// The add-word popup over the word list of a word-book section: a word and its meaning, checked
// and appended to the section of the challenge selection; the list rebuilds when the
// confirmation is dismissed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

class GameModelAddWord : public engine::Component {
public:
    void start() override;

    void OnClickAddWord();
    void OnClickClose();
    static bool isAlphabet(const std::string& text);

    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textDesc;
    engine::Handle<engine::Text> m_textClose;
    engine::Handle<engine::Text> m_textAddWord;
    engine::Handle<engine::Text> m_textAlphabet;
    engine::Handle<engine::Text> m_textMean;
    engine::Handle<engine::InputField> m_inputField_Alphabet;
    engine::Handle<engine::InputField> m_inputField_Mean;
};
