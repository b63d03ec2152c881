/*
 * Shows one of two marks and lets update count frame time until m_fDisplayDelay has passed, when
 * Reset hides both.
 */
#include "game/question/AnswerButton.h"

#include "engine/core/Time.h"

namespace {

void showMark(engine::Handle<engine::SceneObject>& mark, bool on) {
    if (auto* o = mark.get()) o->setActive(on);
}

}  // namespace

void AnswerButton::onCreate() { Reset(); }

void AnswerButton::update() {
    if (!m_isCheckDisplay) return;
    m_fTime += engine::Time::deltaTime();
    if (m_fTime >= m_fDisplayDelay) Reset();
}

void AnswerButton::Reset() {
    m_fTime = 0.0f;
    m_isCheckDisplay = false;
    showMark(m_goCorrect, false);
    showMark(m_goWrong, false);
}

void AnswerButton::Correct() {
    showMark(m_goWrong, false);
    showMark(m_goCorrect, true);
    // Restarting the clock gives a repeated press its full delay, even while an earlier mark is
    // still up.
    m_fTime = 0.0f;
    m_isCheckDisplay = true;
}

void AnswerButton::Wrong() {
    showMark(m_goCorrect, false);
    showMark(m_goWrong, true);
    m_fTime = 0.0f;
    m_isCheckDisplay = true;
}
