/*
 * Fills the example popup from the record that WWWExampleManager holds as current, and speaks its
 * sentence on opening and on each press of the sound button. With no current example the texts
 * stay as they were and nothing is spoken.
 */
#include "game/study/GameModelStudyExample.h"

#include "framework/popups/WindowManager.h"
#include "game/speech/SpeechManager.h"
#include "game/speech/WWWExampleManager.h"

namespace {

// Returns a shared pointer, so the record stays alive for the caller even if the manager moves on
// to another one.
std::shared_ptr<WWWExample> currentExample() {
    auto* examples = WWWExampleManager::Instance();
    return examples ? examples->m_nowExample : nullptr;
}

}  // namespace

void GameModelStudyExample::start() {
    auto example = currentExample();
    if (!example) return;
    if (auto* t = m_textSentence.get()) t->setText(example->sentence);
    if (auto* t = m_textMean.get()) t->setText(example->mean);
    PlaySentenceSound();
}

void GameModelStudyExample::PlaySentenceSound() {
    // Looked up anew at each press, not remembered from start().
    auto example = currentExample();
    if (!example) return;
    if (auto* speech = SpeechManager::Instance()) speech->PlayText(example->SpokenSentence(), false);
}

void GameModelStudyExample::OnClickedSound() { PlaySentenceSound(); }

void GameModelStudyExample::OnClickedClose() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
