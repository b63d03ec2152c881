#pragma once
// The study-word popup: pages through the challenge's words one at a time, each shown with its
// meaning, spoken, with its picture and, when the word has one, the example button. The popup
// stays blank for its first half second.

#include <memory>

#include "data/words/Tbl_Word_Data.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"

class GameModelStudyWord : public ComponentFramework {
public:
    void start() override;

    void FirstShowWord();
    void ShowWord(int _index);

    void OnClickClose();
    void OnClickSound();
    void OnClickNext();
    void OnClickExample();

    static constexpr double kFirstShowDelay = 0.5;

    engine::Handle<engine::Text> m_textWord;
    engine::Handle<engine::Text> m_textMean;
    engine::Handle<engine::Text> m_textNext;
    engine::Handle<engine::SceneObject> m_goPanelImage;
    engine::Handle<engine::Image> m_imageAlphabet;
    engine::Handle<engine::Image> m_imagePrepare;
    engine::Handle<engine::Text> m_textPrepare;
    std::shared_ptr<Tbl_Word_Data_List> m_listWordOriginalData;
    int m_nNowWordIndex = 0;
    engine::Handle<engine::SceneObject> m_goButtonExample;
    engine::Handle<engine::Text> m_textExample;
};
