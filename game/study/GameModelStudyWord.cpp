/*
 * Steps through the challenge's word list, with ShowWord() doing the work for the first showing,
 * for the next button and for a repeat. For each word it sets the texts, starts the speech, and
 * then passes the picture and the example button to their managers, which decide what becomes
 * visible. start() hides the picture parts and the example button first and shows the first word
 * after a delay.
 */
#include "game/study/GameModelStudyWord.h"

#include "data/strings/QVTableManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/speech/SpeechManager.h"
#include "game/speech/WWWExampleManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/images/WWWTextureManager.h"
#include "services/images/WWWURLLinkPathManager.h"

namespace {

// Accepts null and skips objects already in the wanted state, so callers can pass a handle's get()
// unchecked.
void setActive(engine::SceneObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}
void setActive(engine::Component* component, bool active) {
    if (component) setActive(component->sceneObject(), active);
}

}  // namespace

void GameModelStudyWord::start() {
    auto* tables = QVTableManager::Instance();
    // False without a table as well, so a true result also means that `tables` can be
    // dereferenced.
    auto has = [tables](const char* key) { return tables && tables->IsKey(key); };
    if (auto* t = m_textNext.get()) t->setText(tables ? tables->GetString("STR_NEXT") : "STR_NEXT");

    m_listWordOriginalData = tables ? tables->GetChallengeWord() : nullptr;
    m_nNowWordIndex = 0;

    if (auto* t = m_textPrepare.get())
        t->setText(has("STR_PREPARE_IMAGE") ? tables->GetString("STR_PREPARE_IMAGE") : "Preparing image");

    setActive(m_goPanelImage.get(), false);
    setActive(m_imageAlphabet.get(), false);
    setActive(m_imagePrepare.get(), false);
    setActive(m_goButtonExample.get(), false);

    if (!has("STR_SENTENCE_EXAMPLE")) {
        // Examples are still fetched; there is just no button to offer them with.
        if (auto* t = m_textExample.get()) t->setText("example");
        // With the handle empty, ShowWord() passes null as the signal object, so the button hidden
        // above is never shown again while the example is still requested.
        m_goButtonExample.reset();
    } else if (auto* t = m_textExample.get()) {
        t->setText(tables->GetString("STR_SENTENCE_EXAMPLE"));
    }

    invoke("FirstShowWord", kFirstShowDelay, [this] { FirstShowWord(); });

    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_Study();
}

void GameModelStudyWord::FirstShowWord() {
    m_nNowWordIndex = 0;
    ShowWord(0);
}

// A missing list, an index out of range or a null entry leaves the popup as it is.
void GameModelStudyWord::ShowWord(int _index) {
    if (!m_listWordOriginalData || _index < 0 || static_cast<std::size_t>(_index) >= m_listWordOriginalData->size())
        return;
    const auto& word = (*m_listWordOriginalData)[static_cast<std::size_t>(_index)];
    if (!word) return;

    if (auto* t = m_textWord.get()) t->setText(word->alphabet);
    if (auto* t = m_textMean.get()) t->setText(word->mean);

    if (auto* speech = SpeechManager::Instance()) {
        // Speaks what the label holds, and falls back to the word's own text when there is no
        // label.
        const std::string spoken = m_textWord.get() ? m_textWord.get()->text() : word->alphabet;
        speech->PlayText(spoken, false);
    }

    setActive(m_goPanelImage.get(), true);
    // Both images are hidden before ApplyImage() receives them, so the previous word's picture
    // does not linger under the new word.
    setActive(m_imageAlphabet.get(), false);
    setActive(m_imagePrepare.get(), false);
    // With no host no picture is on its way: the placeholder stands without its label.
    setActive(m_textPrepare.get(), !WWWURLLinkPathManager::CurrentBaseAddress().empty());
    WWWTextureManager::ApplyImage(word->alphabet, m_imageAlphabet.get(), m_imagePrepare.get(), nullptr);

    if (auto* examples = WWWExampleManager::Instance()) examples->ApplyExample(word->alphabet, m_goButtonExample.get());
}

void GameModelStudyWord::OnClickClose() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}

// Repeats the whole showing, so the picture and the example are applied again along with the
// speech.
void GameModelStudyWord::OnClickSound() { ShowWord(m_nNowWordIndex); }

void GameModelStudyWord::OnClickNext() {
    if (!m_listWordOriginalData || m_listWordOriginalData->empty()) return;
    // Wraps to the first word after the last: with 5 words, index 4 gives (4 + 1) % 5 = 0. The
    // empty check above also keeps the divisor from being zero.
    m_nNowWordIndex = (m_nNowWordIndex + 1) % static_cast<int>(m_listWordOriginalData->size());
    // Hidden before the new word is applied, so the old word's button is not on offer while the
    // new example is still on its way.
    setActive(m_goButtonExample.get(), false);
    ShowWord(m_nNowWordIndex);
}

void GameModelStudyWord::OnClickExample() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
    // No word is passed along: the example popup reads the manager's current example, which
    // ApplyExample() set for the word on screen.
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_STUDY_EXAMPLE, false);
}
