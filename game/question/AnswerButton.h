#pragma once
// One of the four choice buttons: whether it carries the answer, and its right/wrong mark shown
// for a while after a press. Shared with the battle board.

#include <memory>

#include "data/words/Tbl_Word_Data.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class AnswerButton : public engine::Component {
public:
    void onCreate() override;
    void update() override;

    void Reset();
    void SetCorrect(bool correct) { isCorrect = correct; }
    bool IsCorrect() const { return isCorrect; }
    void Correct();
    void Wrong();

    bool isCorrect = false;
    engine::Handle<engine::SceneObject> m_goCorrect;
    engine::Handle<engine::SceneObject> m_goWrong;
    bool m_isCheckDisplay = false;
    float m_fTime = 0.0f;
    float m_fDisplayDelay = 0.5f;
    // Only the battle board fills it.
    std::shared_ptr<Tbl_Word_Data> m_wordData;
};
