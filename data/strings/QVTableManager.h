#pragma once
// The UI strings of the content language and the list of content languages. A saved language
// choice ("language_code") wins; without one the device's language decides.
// It also holds the words: the current course's word table in the content language, the word
// book, and the challenge (which words the next game draws). "Loading" runs the word load on
// every pass; it also has the course progress reloaded and its missing records generated.

#include <memory>
#include <string>
#include <vector>

#include "data/strings/Tbl_String.h"
#include "data/wordbook/Tbl_Word_Custom.h"
#include "data/words/Tbl_Word.h"
#include "data/words/WORD_TYPE.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"

struct UIStringControl {
    engine::Handle<engine::Text> ui_control_text;
    std::string string_type;
};

class QVTableManager : public engine::Component {
public:
    static QVTableManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    std::string GetString(const std::string& _key) const;
    bool IsKey(const std::string& _key) const;
    void ApplyString(engine::Text* _targetText, const std::string& _stringType, bool isAddToList);
    void ClearAllStringControl() { m_listUiStringControl.clear(); }
    void ReAssignToUiControl();
    const std::vector<CustomLanguageData>& GetLanguageDataList() const;
    void SaveLanguageCode(const std::string& _code);
    void LoadStringByLanguage();
    const std::string& twoLetterLanguageCode() const { return m_strTwoLetterLanguageCode; }

    // The device language's code ("en" for any language without tables of its own here).
    static std::string GetLanguageCodeBySystemLanguage();
    static std::string GetStringTableNameBySystemLanguage() { return "Table/String_" + GetLanguageCodeBySystemLanguage(); }
    // The device's locale: the "language" setting, else the first of LC_ALL, LC_MESSAGES and
    // LANG that is set; empty for "C" and "POSIX".
    static std::string deviceLocale();
    // The device language as a two-letter code (the locale's language part).
    static std::string deviceLanguage();
    // The device's system language by its platform name ("Dutch"; "Unknown" for a language the
    // platform does not list).
    static std::string SystemLanguageName();
    // The language the share and play analytics name: the chosen content-language code, or
    // while none is chosen the device's system language name.
    static std::string LanguageOrSystemLanguageName();

    // --- Words ---

    // Starts the word load; its first step (the course table) has run when this returns. A load
    // still running is dropped first, so two never interleave.
    void LoadWordData();
    // A different code is saved, its strings and words are loaded and the registered texts set
    // again; the same code does nothing.
    void SetTwoLetterLanguageCode(const std::string& _code);
    // The course's word-table prefix followed by the device language's code ("en" when the
    // language list has no entry for it).
    std::string GetWordTableNameBySystemLanguage() const;

    void SetChallengeInfo(int nStageIndex, int nSectionIndex, bool isAllSection, WORD_TYPE _type);
    // A section's own list, or for a final section (all sections) a new list of the stage's
    // words, from the course table or the word book; null when there is none.
    std::shared_ptr<Tbl_Word_Data_List> GetChallengeWord() const;
    int challengeStageIndex() const { return m_nChallengeStageIndex; }
    int challengeSectionIndex() const { return m_nChallengeSectionIndex; }
    bool challengeAllSection() const { return m_isChallengeAllSection; }
    WORD_TYPE challengeWordType() const { return m_typeChallengeWord; }
    bool isGenerateStageSectionInfo() const { return m_isGenerateStageSectionInfo; }

    // The course table's lookups (null or empty before the first word load).
    std::shared_ptr<Tbl_Word_Data_List> GetTblWordSection(int nStageIndex, int nSectionIndex) const;
    Tbl_Word_Data_List GetTblWordStage(int nStageIndex) const;
    std::shared_ptr<Tbl_Word_Data_Section> GetTblWordDataSection(int nStageIndex, int nSectionIndex) const;
    std::shared_ptr<Tbl_Word_Data_Stage> GetTblWordDataStage(int nStageIndex) const;
    std::shared_ptr<Tbl_Word_Data> GetWordData(int nStageIndex, int nSectionIndex, int nWordIndex) const;
    const std::vector<std::shared_ptr<Tbl_Word_Data_Stage>>& GetTblWordDataStage_All() const;

    // The word book's operations (nothing happens before the first word load has read it).
    void AddWord_Custom(int nStageIndex, int nSectionIndex, const std::string& _alphabet, const std::string& _mean);
    void DeleteWord_Custom(int nStageIndex, int nSectionIndex, const std::string& _alphabet, const std::string& _mean);
    // Removes exactly this record, wherever it is; false when the word book does not hold it.
    bool DeleteWordRecord_Custom(const std::shared_ptr<Tbl_Word_Data>& word);
    void Save_CustomWord();
    std::shared_ptr<Tbl_Word_Data_List> GetTblWordSection_Custom(int nStageIndex, int nSectionIndex) const;
    std::shared_ptr<Tbl_Word_Data_List> GetTblWordStage_Custom(int nStageIndex) const;
    std::shared_ptr<Tbl_Word_Data_Stage> GetTblWordDataStage_Custom() const;

    static inline engine::Handle<QVTableManager> m_instatnce;
    static constexpr int ONE_SECTION_WORD_COUNT = 20;

    std::unique_ptr<Tbl_String> m_table_string;
    std::unique_ptr<Tbl_Language> m_tagle_language;
    std::string m_strTwoLetterLanguageCode = "non";
    std::vector<UIStringControl> m_listUiStringControl;

    int m_nChallengeStageIndex = 0;
    int m_nChallengeSectionIndex = 0;
    bool m_isChallengeAllSection = false;
    WORD_TYPE m_typeChallengeWord = WORD_TYPE::StageSection;
    // False from the start of every word load until it has generated the course's progress
    // records; "Loading" waits for it.
    bool m_isGenerateStageSectionInfo = false;

private:
    bool hasLanguage(const std::string& code) const;
    // The device language's code, or "en" (logged) when the language list has no entry for it.
    std::string deviceContentCode() const;
    engine::Task LoadWordDataTask();

    std::unique_ptr<Tbl_Word> m_table_word;
    // Created by the first word load of the run, kept afterwards.
    std::unique_ptr<Tbl_Word_Custom> m_table_word_custom;
    engine::TaskHandle m_wordLoad;
};
