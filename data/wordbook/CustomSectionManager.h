#pragma once
// Keeps the progress of the word book's sections ("CustomSectionInfo.xml") and answers the word
// flows: which sections may receive words, which has room, whether a word is already there.
// Placed in the loading scene; the first copy registers, reads the file at creation and lives
// for the run; later copies stay inert. Records keep their identity for the whole run.

#include <memory>
#include <string>

#include "data/wordbook/Tbl_CustomSection.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

class CustomSectionManager : public engine::Component {
public:
    static constexpr const char* kFileName = "CustomSectionInfo.xml";
    // The word book's final section (every word at once) has this index whatever the number of
    // sections: the screen's last tile and the generated record must name the same section.
    static constexpr int kFinalSectionIndex = 8;

    // Null until the first copy has been created.
    static CustomSectionManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    // Reads the file again into a new table; nothing in the game calls it.
    void LoadData();
    void AddStageNotExist(int nStageIndex);
    std::shared_ptr<Tbl_CustomSection_Data> AddSectionNotExist(int nStageIndex, int nSectionIndex);
    // True once the section is bought and written; the caller spends the medals only then.
    bool BuySection(int nStageIndex, int nSectionIndex);
    bool Save();
    std::shared_ptr<Tbl_Section_Custom> GetSection(int nStageIndex, int nSectionIndex) const;
    std::shared_ptr<Tbl_CustomSection_Data> GetSectionData(int nStageIndex, int nSectionIndex) const;
    // The number of sections of the stage at list position `_stageIndex`.
    int GetSectinoCount(int _stageIndex) const;
    std::shared_ptr<Tbl_Section_Custom> GetSection_ByListIndex(int nStageIndex, int _listIndex) const;

    // The index of the first usable section (section 0, or a bought one) holding fewer than
    // QVTableManager::ONE_SECTION_WORD_COUNT words, in list order; -1 when there is none. The
    // final section never takes words: the screen marks it bought only so that it can be played.
    int GetEmptySectionIndex() const;
    // Whether a usable section holds a word spelled exactly `_word` (case-sensitive).
    bool IsExistWord(const std::string& _word) const;
    // Appends the word to that section of the word book (stage 0) and writes "word_custom.xml".
    void AddWordToCustomWord(int _sectionIndex, const std::string& _alphabet, const std::string& _mean);

    static inline engine::Handle<CustomSectionManager> m_instatnce;
    std::unique_ptr<Tbl_CustomSection> m_customSection;

private:
    engine::Task LoadCustomData();
    bool isUsable(int nSectionIndex, const std::shared_ptr<Tbl_CustomSection_Data>& data) const;
};
