/*
 * Runs the timed marks of tiles and slots, and the test of a placed tile against its slot. Correct
 * or Wrong shows one mark and sets m_isCheckDisplay, update adds up frame time, and Reset hides
 * both marks when the delay is over. Reset leaves the letter, the saved home, the fixed flag and
 * the placed tile alone, so the timeout doesn't disturb the board.
 */
#include "game/question/LetterBoardWidgets.h"

#include "engine/core/Time.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "framework/widgets/ButtonPointerDown.h"

namespace {

void showMark(engine::Handle<engine::SceneObject>& mark, bool on) {
    if (auto* o = mark.get()) o->setActive(on);
}

}  // namespace

// ---- AlphabetButton ----------------------------------------------------------------------

void AlphabetButton::onCreate() {
    // ReturnSavePosition relies on this handle and does nothing while it is empty.
    m_rt = sceneObject()->getComponent<engine::RectTransform>();
    Reset();
}

void AlphabetButton::update() {
    if (!m_isCheckDisplay) return;
    m_fTime += engine::Time::deltaTime();
    // With a delay of 0.5 and frames of 0.2 seconds, the mark goes on the third frame, at 0.6.
    if (m_fTime >= m_fDisplayDelay) Reset();
}

void AlphabetButton::Reset() {
    m_fTime = 0.0f;
    m_isCheckDisplay = false;
    showMark(m_goCorrect, false);
    showMark(m_goWrong, false);
}

void AlphabetButton::ReturnSavePosition() {
    if (auto* rt = m_rt.get()) rt->anchoredPosition = m_vSavePosition;
}

void AlphabetButton::ReturnSaveScale() { sceneObject()->transform().localScale = m_vSaveScale; }

void AlphabetButton::Correct() {
    showMark(m_goWrong, false);
    showMark(m_goCorrect, true);
    m_fTime = 0.0f;
    m_isCheckDisplay = true;
}

void AlphabetButton::Wrong() {
    showMark(m_goCorrect, false);
    showMark(m_goWrong, true);
    m_fTime = 0.0f;
    m_isCheckDisplay = true;
}

// ---- AlphabetHolder ----------------------------------------------------------------------

void AlphabetHolder::onCreate() { Reset(); }

void AlphabetHolder::update() {
    if (!m_isCheckDisplay) return;
    m_fTime += engine::Time::deltaTime();
    if (m_fTime >= m_fDisplayDelay) Reset();
}

void AlphabetHolder::Reset() {
    m_fTime = 0.0f;
    m_isCheckDisplay = false;
    showMark(m_goCorrect, false);
    showMark(m_goWrong, false);
}

bool AlphabetHolder::Compare() {
    ButtonPointerDown* button = m_alphabet_button.get();
    if (!button) return false;
    auto* tile = button->sceneObject()->getComponent<AlphabetButton>();
    if (!tile || tile->m_alphabet != m_alphabet) return false;
    // Sent on each matching call, not once per placement, so repeated calls on the same tile
    // repeat the event.
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_TEST, "", GAME_ACCESS{});
    return true;
}

void AlphabetHolder::Correct() {
    showMark(m_goWrong, false);
    showMark(m_goCorrect, true);
    m_fTime = 0.0f;
    m_isCheckDisplay = true;
}

void AlphabetHolder::Wrong() {
    showMark(m_goCorrect, false);
    showMark(m_goWrong, true);
    m_fTime = 0.0f;
    m_isCheckDisplay = true;
}
