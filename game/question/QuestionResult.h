#pragma once
// A feedback popup or an opening sign: waits for its pop-in to settle, fades out and removes
// its object.

#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "framework/core/ComponentBase.h"

class QuestionResult : public ComponentBase {
public:
    LEXI_NESTED_ENUM(QestionResultState, int, WAIT = 0, ALPHA_DOWN = 1, ALPHA_DOWN_WAIT = 2, FINISH = 3)

    void start() override;
    void update() override;
    void setFadeTime(float seconds) { m_fFadeTime = seconds; }
    // The alpha the fade has reached (of the popup's canvas group when it has one, else its image).
    float currentAlpha() const;

    engine::Handle<engine::Image> m_image;
    engine::Handle<engine::TweenAlpha> m_canvas_renderer;
    QestionResultState m_state = QestionResultState::WAIT;
    float m_fFadeTime = 0.2f;
};
