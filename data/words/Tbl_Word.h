#pragma once
// One course word table in one content language ("Table/WordTable_<course part><code>"), read
// once from the resource store. Indices are kept as read (not sorted, not necessarily unique);
// every lookup takes the first match in list order. Battle questions name words by stage,
// section and position, so the order of the file is the order here.

#include <memory>
#include <string>
#include <vector>

#include "data/words/Tbl_Word_Data.h"

class Tbl_Word {
public:
    // Reads the table at once, with the content-language code QVTableManager holds now.
    explicit Tbl_Word(const std::string& path);
    // While `languageCode` is neither "non" nor "en", a word spelled the same as its meaning
    // (not translated) is left out. A missing table, one that does not parse or one not in the
    // four-level form is logged with its path and leaves the table empty.
    Tbl_Word(const std::string& path, const std::string& languageCode);

    std::shared_ptr<Tbl_Word_Data_Stage> GetTblWordDataStage(int nStageIndex) const;
    std::shared_ptr<Tbl_Word_Data_Section> GetTblWordDataSection(int nStageIndex, int nSectionIndex) const;
    // The section's own list (not a copy), or null.
    std::shared_ptr<Tbl_Word_Data_List> GetTblWordSection(int nStageIndex, int nSectionIndex) const;
    // A new list of the words of every section of every stage with that index.
    Tbl_Word_Data_List GetTblWordStage(int nStageIndex) const;
    // The word at that 0-based position of the first matching section that has one; null for a
    // negative position or when no matching section is long enough.
    std::shared_ptr<Tbl_Word_Data> GetWordData(int nStageIndex, int nSectionIndex, int nWordIndex) const;
    const std::vector<std::shared_ptr<Tbl_Word_Data_Stage>>& GetTblWordDataStage_All() const { return listWordStage; }

    // Gives every section and each stage's final section (index = its number of sections) a
    // progress record in StageSectionManager, keeping stored ones, then saves the progress file.
    void GenerateStageSectionInfo() const;

    std::vector<std::shared_ptr<Tbl_Word_Data_Stage>> listWordStage;
};
