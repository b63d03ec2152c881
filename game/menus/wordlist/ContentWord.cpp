/*
 * Runs one word row: it shows a word with its meaning, speaks the word on a tap and fades a
 * highlight out over the following frames. The tap handler only sets the flag and full alpha;
 * update does the fading and clears the flag. SetInfo supplies the record that the edit button
 * later sends to the edit popup.
 */
#include "game/menus/wordlist/ContentWord.h"

#include <any>

#include "data/strings/QVTableManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/speech/SpeechManager.h"

namespace {

void setActive(engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

// The meaning makes room for the edit button: its right edge stops short of the button.
void endBefore(engine::Text* label, engine::SceneObject* button) {
    auto* rt = label->sceneObject()->getComponent<engine::RectTransform>();
    auto* other = button ? button->getComponent<engine::RectTransform>() : nullptr;
    if (!rt || !other) return;
    // Edges are taken as centre minus or plus half the width. A label centred at 0 and 200 wide
    // starts at -100; a button centred at 80 and 40 wide gives a right edge of 80 - 20 - 2 = 58,
    // so the label becomes 158 wide, centred at -21. The left edge stays put, so a repeated call
    // changes nothing.
    float left = rt->anchoredPosition.x - rt->sizeDelta.x / 2.0f;
    float right = other->anchoredPosition.x - other->sizeDelta.x / 2.0f - 2.0f;
    // A button at or left of the label's start would give a zero or negative width, so the label
    // is left alone.
    if (right <= left) return;
    rt->sizeDelta.x = right - left;
    rt->anchoredPosition.x = (left + right) / 2.0f;
}

}  // namespace

void ContentWord::onCreate() {
    setActive(m_goBtnEdit, false);
    setActive(m_back, true);
    setActive(m_back_2, false);
    if (auto* highlight = m_back_click.get()) highlight->sceneObject()->setActive(false);
}

void ContentWord::start() {
    if (auto* label = m_textEdit.get())
        if (auto* tables = QVTableManager::Instance()) label->setText(tables->GetString("STR_EDIT"));
}

void ContentWord::update() {
    if (!m_isClickAlphadown) return;
    auto* highlight = m_back_click.get();
    if (!highlight) return;
    // Alpha drops by 2 per second whatever the frame rate, so a full flash lasts half a second; a
    // frame of 0.1 s takes it from 1.0 to 0.8.
    float alpha = highlight->alpha() - 2.0f * engine::Time::deltaTime();
    if (alpha <= 0.0f) {
        highlight->setAlpha(0.0f);
        highlight->sceneObject()->setActive(false);
        m_isClickAlphadown = false;
        return;
    }
    highlight->setAlpha(alpha);
}

void ContentWord::SetInfo(const std::string& alphabet, const std::string& mean, bool isActiveEdit,
                          std::shared_ptr<Tbl_Word_Data> wordData) {
    if (auto* t = m_textAlphabet.get()) t->setText(alphabet);
    if (auto* t = m_textMean.get()) t->setText(mean);
    if (isActiveEdit) {
        setActive(m_goBtnEdit, true);
        if (auto* t = m_textMean.get()) endBefore(t, m_goBtnEdit.get());
    }
    m_wordData = std::move(wordData);
}

void ContentWord::Active_Back() {
    setActive(m_back, true);
    setActive(m_back_2, false);
}

void ContentWord::Active_Back_2() {
    setActive(m_back, false);
    setActive(m_back_2, true);
}

void ContentWord::OnClick_Content() {
    // The label's text, not the record: the row speaks what it shows.
    if (auto* t = m_textAlphabet.get())
        if (auto* speech = SpeechManager::Instance()) speech->PlayText(t->text(), false);
    // A tap during a fade starts it again from full alpha.
    m_isClickAlphadown = true;
    if (auto* highlight = m_back_click.get()) {
        highlight->sceneObject()->setActive(true);
        highlight->setAlpha(1.0f);
    }
}

// The payload must stay a shared_ptr to Tbl_Word_Data, the exact type the edit popup casts to.
void ContentWord::OnClick_Edit() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_EDIT_WORD, false);
    // The edit popup registered its handler while it was made, so it receives the record now.
    if (auto* bus = EventManager::Instance())
        bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_SEND_EDIT_WORD_DATA, "", std::any(m_wordData));
}
