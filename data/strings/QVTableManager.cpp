/*
 * Picks the content language and keeps the tables read in it: the UI strings, the course's words
 * and, once per run, the word book. The language code comes from the preferences, where "non"
 * stands for no choice, and otherwise from the device locale checked against the language list. UI
 * strings load at once, while words load in a task spread over several frames, so the word lookups
 * guard against a table that is not there yet. Changing the language saves the code first, because
 * both loads read it back from the preferences.
 */
#include "data/strings/QVTableManager.h"

#include <cstdlib>
#include <map>

#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/storage/Preferences.h"
#include "framework/app/GameApplication.h"
#include "framework/logging/Debug.h"

namespace {
const char* const kLanguageKey = "language_code";
const char* const kWordBookFile = "word_custom.xml";

// The returned prefix still needs a language code: the fallback plus "en" gives
// "Table/WordTable_en".
std::string coursePrefix() {
    if (SelectLevelManager* course = SelectLevelManager::Instance()) return course->GetWordTableNameByLevel();
    Debug::LogError("SelectLevelManager is missing; reading the basic course's words");
    return "Table/WordTable_";
}
}

void QVTableManager::onCreate() {
    // A second instance stops here, so it loads no tables and the handle keeps pointing at the
    // first.
    if (m_instatnce.get()) return;
    Debug::LogWarning("QVTableManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    // The language list has to exist before the strings load, since the device's code is checked
    // against it; without the list hasLanguage fails and the choice falls to "en".
    m_tagle_language = std::make_unique<Tbl_Language>("Table/Language");
    LoadStringByLanguage();
    Debug::LogWarning("m_instatnce == null");
    engine::Runtime::current().device().setKeepScreenOn(true);
    GameApplication::runInBackground(true);
}

void QVTableManager::start() { Debug::LogWarning("QVTableManager is Start"); }

std::string QVTableManager::deviceLocale() {
    // An empty setting counts as unset and lets the environment decide.
    if (auto configured = engine::Settings::shared().get("language"); configured && !configured->empty())
        return *configured;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string is skipped like an unset one.
        if (!v || !*v) continue;
        std::string locale(v);
        // The first non-empty variable ends the search even when it is "C": with LC_ALL=C and
        // LANG=de_DE.UTF-8 the result is empty, not German.
        return locale == "C" || locale == "POSIX" ? std::string() : locale;
    }
    return "";
}

std::string QVTableManager::deviceLanguage() {
    const std::string locale = deviceLocale();
    // Cuts at the first separator, so "de_DE.UTF-8" gives "de". Without a separator find_first_of
    // returns npos and the whole locale is kept.
    return locale.substr(0, locale.find_first_of("_-.@"));
}

std::string QVTableManager::SystemLanguageName() {
    return engine::enumName(engine::systemLanguageOfLocale(deviceLocale()));
}

std::string QVTableManager::LanguageOrSystemLanguageName() {
    const QVTableManager* table = Instance();
    // Before the manager exists, or while the code is "non", the answer is a platform language
    // name instead of a code.
    if (table && table->m_strTwoLetterLanguageCode != "non") return table->m_strTwoLetterLanguageCode;
    return SystemLanguageName();
}

std::string QVTableManager::GetLanguageCodeBySystemLanguage() {
    // Both written forms of Norwegian, "nb" and "nn", share the code "no". The lookup is
    // case-sensitive, and an empty device language ends up as "en".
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

std::string QVTableManager::deviceContentCode() const {
    // Two fallbacks apply in turn: a language outside the map has already become "en", and a
    // mapped one such as "fi" becomes "en" here if the language list lacks it.
    std::string code = GetLanguageCodeBySystemLanguage();
    if (hasLanguage(code)) return code;
    // A device language the game has no tables for would show raw keys and an empty course.
    Debug::Log("no tables for the device language \"" + code + "\"; reading \"en\"");
    return "en";
}

void QVTableManager::LoadStringByLanguage() {
    m_strTwoLetterLanguageCode = engine::Runtime::current().prefs().getString(kLanguageKey, "non");
    // A saved code is used as it stands; only the device's code goes through the language list.
    std::string code = m_strTwoLetterLanguageCode != "non" ? m_strTwoLetterLanguageCode : deviceContentCode();
    m_table_string = std::make_unique<Tbl_String>("Table/String_" + code);
}

std::string QVTableManager::GetString(const std::string& _key) const {
    if (!m_table_string) return _key + " not regist string!";
    return m_table_string->GetString(_key);
}

bool QVTableManager::IsKey(const std::string& _key) const { return m_table_string && m_table_string->IsKey(_key); }

void QVTableManager::ApplyString(engine::Text* _targetText, const std::string& _stringType, bool isAddToList) {
    // A null target is ignored and never registered.
    if (!_targetText) return;
    _targetText->setText(GetString(_stringType));
    // Registration keeps a handle and the key, not the resolved string, so the text can be set
    // again from another table after a language change.
    if (isAddToList) m_listUiStringControl.push_back(UIStringControl{engine::Handle<engine::Text>(_targetText), _stringType});
}

void QVTableManager::ReAssignToUiControl() {
    // Works on a copy, so a change to the registered list during the loop cannot invalidate the
    // iteration. Entries whose text is gone are skipped, and passing false keeps the others from
    // being registered twice.
    auto controls = m_listUiStringControl;
    for (const auto& c : controls)
        if (auto* text = c.ui_control_text.get()) ApplyString(text, c.string_type, false);
}

const std::vector<CustomLanguageData>& QVTableManager::GetLanguageDataList() const {
    // The function returns a reference, so the empty case needs a list that outlives the call.
    static const std::vector<CustomLanguageData> none;
    return m_tagle_language ? m_tagle_language->listLanguageData() : none;
}

// Changes only the stored choice; the loaded tables and the texts on screen stay as they are until
// they are reloaded.
void QVTableManager::SaveLanguageCode(const std::string& _code) {
    m_strTwoLetterLanguageCode = _code;
    auto& prefs = engine::Runtime::current().prefs();
    prefs.setString(kLanguageKey, _code);
    prefs.save();
}

// --- Words ---

std::string QVTableManager::GetWordTableNameBySystemLanguage() const { return coursePrefix() + deviceContentCode(); }

void QVTableManager::LoadWordData() {
    // Stops an unfinished load before its handle is overwritten; otherwise the old task could
    // resume and work on the new task's tables and flag.
    if (m_wordLoad && !m_wordLoad.done()) m_wordLoad.stop();
    m_wordLoad = startTask(LoadWordDataTask());
}

engine::Task QVTableManager::LoadWordDataTask() {
    // Reads the code again from the preferences, so a language change must be saved before this
    // task starts.
    m_strTwoLetterLanguageCode = engine::Runtime::current().prefs().getString(kLanguageKey, "non");
    std::string tableName = m_strTwoLetterLanguageCode != "non" ? coursePrefix() + m_strTwoLetterLanguageCode
                                                                : GetWordTableNameBySystemLanguage();
    // Lowered before the table is replaced, so a waiter cannot take the previous load's result for
    // this one's. A load stopped midway leaves it false until its successor finishes.
    m_isGenerateStageSectionInfo = false;
    // Replacing the table destroys the previous one. The second argument is still "non" when no
    // language has been chosen, even though the table name then carries the device's code.
    m_table_word = std::make_unique<Tbl_Word>(tableName, m_strTwoLetterLanguageCode);
    co_await engine::nextFrame();

    if (StageSectionManager* progress = StageSectionManager::Instance())
        progress->LoadData();
    else
        Debug::LogError("word load: StageSectionManager is missing; the course progress is not loaded");
    co_await engine::nextFrame();

    // The word book is read once and survives later loads, so a language change does not discard
    // words added since.
    if (!m_table_word_custom) {
        m_table_word_custom = std::make_unique<Tbl_Word_Custom>(kWordBookFile);
        m_table_word_custom->GenerateCustomSectionInfo();
    }
    if (!m_isGenerateStageSectionInfo) {
        // Runs after the progress load above, because it fills in the records that the progress
        // lacks.
        m_table_word->GenerateStageSectionInfo();
        m_isGenerateStageSectionInfo = true;
    }
    co_await engine::nextFrame();
}

void QVTableManager::SetTwoLetterLanguageCode(const std::string& _code) {
    if (_code == m_strTwoLetterLanguageCode) return;
    // The order matters: both loads read the saved code, and the registered texts can only be set
    // again once the new string table is in place.
    SaveLanguageCode(_code);
    LoadStringByLanguage();
    LoadWordData();
    ReAssignToUiControl();
}

// Only stores the selection; the words are looked up when GetChallengeWord is called, so they come
// from the table loaded at that time.
void QVTableManager::SetChallengeInfo(int nStageIndex, int nSectionIndex, bool isAllSection, WORD_TYPE _type) {
    m_nChallengeStageIndex = nStageIndex;
    m_nChallengeSectionIndex = nSectionIndex;
    m_isChallengeAllSection = isAllSection;
    m_typeChallengeWord = _type;
}

std::shared_ptr<Tbl_Word_Data_List> QVTableManager::GetChallengeWord() const {
    switch (m_typeChallengeWord) {
        case WORD_TYPE::StageSection:
            // A whole stage comes back by value and is wrapped in a new list, whereas a single
            // section shares its list with the caller.
            if (m_isChallengeAllSection) return std::make_shared<Tbl_Word_Data_List>(GetTblWordStage(m_nChallengeStageIndex));
            return GetTblWordSection(m_nChallengeStageIndex, m_nChallengeSectionIndex);
        case WORD_TYPE::Custom:
            if (m_isChallengeAllSection) {
                auto words = GetTblWordStage_Custom(m_nChallengeStageIndex);
                // A missing word book stage becomes an empty list here, but a missing single
                // section stays null, so callers must still check.
                return words ? words : std::make_shared<Tbl_Word_Data_List>();
            }
            return GetTblWordSection_Custom(m_nChallengeStageIndex, m_nChallengeSectionIndex);
    }
    return nullptr;
}

std::shared_ptr<Tbl_Word_Data_List> QVTableManager::GetTblWordSection(int nStageIndex, int nSectionIndex) const {
    return m_table_word ? m_table_word->GetTblWordSection(nStageIndex, nSectionIndex) : nullptr;
}

Tbl_Word_Data_List QVTableManager::GetTblWordStage(int nStageIndex) const {
    return m_table_word ? m_table_word->GetTblWordStage(nStageIndex) : Tbl_Word_Data_List{};
}

std::shared_ptr<Tbl_Word_Data_Section> QVTableManager::GetTblWordDataSection(int nStageIndex, int nSectionIndex) const {
    return m_table_word ? m_table_word->GetTblWordDataSection(nStageIndex, nSectionIndex) : nullptr;
}

std::shared_ptr<Tbl_Word_Data_Stage> QVTableManager::GetTblWordDataStage(int nStageIndex) const {
    return m_table_word ? m_table_word->GetTblWordDataStage(nStageIndex) : nullptr;
}

std::shared_ptr<Tbl_Word_Data> QVTableManager::GetWordData(int nStageIndex, int nSectionIndex, int nWordIndex) const {
    return m_table_word ? m_table_word->GetWordData(nStageIndex, nSectionIndex, nWordIndex) : nullptr;
}

// The reference should not be kept across a word load, which destroys the table behind it.
const std::vector<std::shared_ptr<Tbl_Word_Data_Stage>>& QVTableManager::GetTblWordDataStage_All() const {
    static const std::vector<std::shared_ptr<Tbl_Word_Data_Stage>> none;
    return m_table_word ? m_table_word->GetTblWordDataStage_All() : none;
}

void QVTableManager::AddWord_Custom(int nStageIndex, int nSectionIndex, const std::string& _alphabet, const std::string& _mean) {
    if (m_table_word_custom) m_table_word_custom->AddWord(nStageIndex, nSectionIndex, _alphabet, _mean);
}

void QVTableManager::DeleteWord_Custom(int nStageIndex, int nSectionIndex, const std::string& _alphabet,
                                       const std::string& _mean) {
    if (m_table_word_custom) m_table_word_custom->DeleteWord(nStageIndex, nSectionIndex, _alphabet, _mean);
}

// Takes the record itself instead of its text, so two entries with equal spelling and meaning stay
// distinct.
bool QVTableManager::DeleteWordRecord_Custom(const std::shared_ptr<Tbl_Word_Data>& word) {
    return m_table_word_custom && m_table_word_custom->DeleteWordRecord(word);
}

void QVTableManager::Save_CustomWord() {
    if (m_table_word_custom) m_table_word_custom->Save();
}

std::shared_ptr<Tbl_Word_Data_List> QVTableManager::GetTblWordSection_Custom(int nStageIndex, int nSectionIndex) const {
    return m_table_word_custom ? m_table_word_custom->GetTblWordSection_Custom(nStageIndex, nSectionIndex) : nullptr;
}

std::shared_ptr<Tbl_Word_Data_List> QVTableManager::GetTblWordStage_Custom(int nStageIndex) const {
    return m_table_word_custom ? m_table_word_custom->GetTblWordStage_Custom(nStageIndex) : nullptr;
}

std::shared_ptr<Tbl_Word_Data_Stage> QVTableManager::GetTblWordDataStage_Custom() const {
    // The word book is addressed as stage 0, the same stage CustomSectionManager uses for its
    // sections.
    return m_table_word_custom ? m_table_word_custom->GetTblWordDataStage_Custom(0) : nullptr;
}
