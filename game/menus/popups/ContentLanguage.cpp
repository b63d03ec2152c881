#include "game/menus/popups/ContentLanguage.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/popups/PopupSupport.h"
#include "services/analytics/FirebaseManager.h"

using namespace menupopup;

void ContentLanguage::onCreate() {
    setShown(m_back, true);
    if (auto* highlight = m_back_click.get()) highlight->sceneObject()->setActive(false);
}

void ContentLanguage::update() {
    if (!m_isClickAlphadown) return;
    auto* highlight = m_back_click.get();
    if (!highlight) return;
    const float alpha = highlight->alpha() - 2.0f * engine::Time::deltaTime();
    if (alpha <= 0.0f) {
        highlight->setAlpha(0.0f);
        highlight->sceneObject()->setActive(false);
        m_isClickAlphadown = false;
        return;
    }
    highlight->setAlpha(alpha);
}

void ContentLanguage::SetInfo(const std::string& _name, const std::string& _code) {
    m_strLanguageName = _name;
    m_strTwoLetterCode = _code;
    setLabel(m_textLanguageName, _name);
}

void ContentLanguage::OnClick_Content() {
    auto* tables = QVTableManager::Instance();
    if (!tables || tables->m_strTwoLetterLanguageCode == m_strTwoLetterCode) return;
    playSound(GAME_SOUND::button_popup);
    m_isClickAlphadown = true;
    if (auto* highlight = m_back_click.get()) {
        highlight->sceneObject()->setActive(true);
        highlight->setAlpha(1.0f);
    }
    auto* windows = WindowManager::Instance();
    if (!windows) return;
    const std::string code = m_strTwoLetterCode;
    windows->PushYesNo(
        stringOf("STR_NOTICE"), "[" + m_strLanguageName + "]\n" + stringOf("STR_CHANGE_LANGUAGE") + "\nchange language?",
        [code] {
            auto* table = QVTableManager::Instance();
            if (!table) return;
            table->SaveLanguageCode(code);
            table->LoadStringByLanguage();
            // "Loading" reads the course's words in the new language.
            engine::Runtime::current().scenes().loadScene("Loading");
            if (auto* analytics = FirebaseManager::Instance()) analytics->Log_ChangeLanguage(code);
        },
        [] {});
}
