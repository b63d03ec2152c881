#include "data/strings/QVTableManager.h"

#include <cstdlib>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "framework/app/GameApplication.h"
#include "framework/logging/Debug.h"

namespace {
const char* const kLanguageKey = "language_code";
}

void QVTableManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("QVTableManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    m_tagle_language = std::make_unique<Tbl_Language>("Table/Language");
    LoadStringByLanguage();
    Debug::LogWarning("m_instatnce == null");
    engine::Runtime::current().device().setKeepScreenOn(true);
    GameApplication::runInBackground(true);
}

void QVTableManager::start() { Debug::LogWarning("QVTableManager is Start"); }

std::string QVTableManager::deviceLanguage() {
    if (auto configured = engine::Settings::shared().get("language"); configured && !configured->empty())
        return configured->substr(0, 2);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string locale(v);
        if (locale == "C" || locale == "POSIX") return "";
        return locale.substr(0, locale.find_first_of("_.@"));
    }
    return "";
}

std::string QVTableManager::GetLanguageCodeBySystemLanguage() {
    static const std::map<std::string, std::string> codes = {
        {"ar", "ar"}, {"zh", "zh"}, {"da", "da"}, {"fi", "fi"}, {"fr", "fr"}, {"de", "de"}, {"el", "el"},
        {"hu", "hu"}, {"id", "id"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"no", "no"}, {"nb", "no"},
        {"nn", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"}, {"es", "es"}, {"sv", "sv"},
        {"th", "th"}, {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"},
    };
    auto it = codes.find(deviceLanguage());
    return it == codes.end() ? "en" : it->second;
}

bool QVTableManager::hasLanguage(const std::string& code) const {
    if (!m_tagle_language) return false;
    for (const auto& l : m_tagle_language->listLanguageData())
        if (l.strTwoLetterCode == code) return true;
    return false;
}

void QVTableManager::LoadStringByLanguage() {
    std::string code = GetLanguageCodeBySystemLanguage();
    m_strTwoLetterLanguageCode = engine::Runtime::current().prefs().getString(kLanguageKey, "non");
    if (m_strTwoLetterLanguageCode != "non") {
        code = m_strTwoLetterLanguageCode;
    } else if (!hasLanguage(code)) {
        // A device language the game has no tables for would show raw keys everywhere.
        Debug::Log("no tables for the device language \"" + code + "\"; reading \"en\"");
        code = "en";
    }
    m_table_string = std::make_unique<Tbl_String>("Table/String_" + code);
}

std::string QVTableManager::GetString(const std::string& _key) const {
    if (!m_table_string) return _key + " not regist string!";
    return m_table_string->GetString(_key);
}

bool QVTableManager::IsKey(const std::string& _key) const { return m_table_string && m_table_string->IsKey(_key); }

void QVTableManager::ApplyString(engine::Text* _targetText, const std::string& _stringType, bool isAddToList) {
    if (!_targetText) return;
    _targetText->setText(GetString(_stringType));
    if (isAddToList) m_listUiStringControl.push_back(UIStringControl{engine::Handle<engine::Text>(_targetText), _stringType});
}

void QVTableManager::ReAssignToUiControl() {
    auto controls = m_listUiStringControl;
    for (const auto& c : controls)
        if (auto* text = c.ui_control_text.get()) ApplyString(text, c.string_type, false);
}

const std::vector<CustomLanguageData>& QVTableManager::GetLanguageDataList() const {
    static const std::vector<CustomLanguageData> none;
    return m_tagle_language ? m_tagle_language->listLanguageData() : none;
}

void QVTableManager::SaveLanguageCode(const std::string& _code) {
    m_strTwoLetterLanguageCode = _code;
    auto& prefs = engine::Runtime::current().prefs();
    prefs.setString(kLanguageKey, _code);
    prefs.save();
}
