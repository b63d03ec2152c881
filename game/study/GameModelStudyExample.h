#pragma once
// The example popup: the current example sentence with its highlighted part, its meaning, and
// the sentence spoken (without its markers).

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"

class GameModelStudyExample : public ComponentFramework {
public:
    void start() override;

    void PlaySentenceSound();
    void OnClickedSound();
    void OnClickedClose();

    engine::Handle<engine::Text> m_textSentence;  // rich text: the colour tags show
    engine::Handle<engine::Text> m_textMean;
};
