#pragma once
// The word-list popup, the gate of every solo game: the words of the challenge selection, one
// row each, the add-word and study buttons, and the challenge: 1 medal, at least 5 words (20 for
// a final section), then "PrepareMain" while some word's pronunciation is not in memory, else
// "Main". It rebuilds its rows whenever the word book's popups report a change.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"
#include "game/menus/wordlist/ContentWord.h"

class EventBase;

class GameModelWordList : public ComponentFramework {
public:
    void start() override;

    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();

    void UpdateWordList();
    void DeleteAllContentWord();
    bool IsMinChallengeWordCount() const;
    bool IsFinalSectionMinWordCount(bool isAllSection) const;

    void OnClickChallenge();
    void Process_NoMedal();
    void GoToChallenge();
    void CheckAlphabetSound();
    void OnClickAddWord();
    void OnClickStudy();
    void OnClickClose();

    void eventUpdateWordList(EventBase* e);

    static constexpr int kFinalSectionMinWordCount = 20;
    // The add button goes once a section holds this many words.
    static constexpr int kMaxCustomSectionWordCount = 20;
    // Rows are placed from the top of the content, this far apart.
    static constexpr float kRowTop = -15.0f;
    static constexpr float kRowStep = 30.0f;
    static constexpr float kRowX = -10.0f;

    engine::Handle<engine::SceneObject> m_goScrollView_Content;
    // The row template's resource path.
    std::string m_goContentWord;
    engine::Handle<engine::SceneObject> m_goBtnAddWord;
    engine::Handle<engine::SceneObject> m_goBtnChallenge;
    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textDesc;
    engine::Handle<engine::Text> m_textClose;
    engine::Handle<engine::Text> m_textAddWord;
    engine::Handle<engine::Text> m_textChallenge;
    engine::Handle<engine::Text> m_textStudy;
    std::vector<engine::Handle<ContentWord>> m_listContentWord;
    int m_nChallengeCost = 1;
    int m_nMinChallengeWordCount = 5;
};
