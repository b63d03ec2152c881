#pragma once
// A feedback popup or an opening sign: waits for its pop-in to settle, fades out and removes
// its object.

#include "framework/core/ComponentBase.h"
#include "engine/core/EnumInfo.h"

class QuestionResult : public ComponentBase {
public:
    LEXI_NESTED_ENUM(QestionResultState, int, WAIT = 0, ALPHA_DOWN = 1, ALPHA_DOWN_WAIT = 2, FINISH = 3)

    void start() override;
    void update() override;
    void setFadeTime(float seconds) { m_fFadeTime = seconds; }

    QestionResultState m_state = QestionResultState::WAIT;
    float m_fFadeTime = 0.2f;
};
