#pragma once
// The word book: the user's own words, one stage (index 0) of sections, kept in
// "word_custom.xml" in the data folder. Read once per run at the first word load; every change
// rewrites the whole file at once. The records are shared with the screens, which may change a
// word's `alphabet` and `mean` in place and then call Save().

#include <memory>
#include <string>
#include <vector>

#include "data/words/Tbl_Word_Data.h"

class Tbl_Word_Custom {
public:
    // Reads the file at once. A missing file, one that does not parse or one not in the written
    // form starts from the default content ("test" in section 0), which is written at once; a
    // file that was there is first set aside (logged), never overwritten.
    explicit Tbl_Word_Custom(const std::string& fileName);

    // The first stage with that index, or null.
    std::shared_ptr<Tbl_Word_Data_Stage> GetTblWordDataStage_Custom(int nStageIndex) const;
    // The first section with that index in the stages with that index, or null.
    std::shared_ptr<Tbl_Word_Data_Section> GetTblWordDataSection_Custom(int nStageIndex, int nSectionIndex) const;
    // That section's own word list (not a copy), or null.
    std::shared_ptr<Tbl_Word_Data_List> GetTblWordSection_Custom(int nStageIndex, int nSectionIndex) const;
    // A new list (never null) of the words of every section of every stage with that index, in
    // order; empty when there is none.
    std::shared_ptr<Tbl_Word_Data_List> GetTblWordStage_Custom(int nStageIndex) const;

    // Appends to the section of the first stage (whatever nStageIndex is), creating the section
    // at the end when missing; writes the file.
    void AddWord(int nStageIndex, int nSectionIndex, const std::string& _alphabet, const std::string& _mean);
    // Removes the first word of that section (first stage) spelled `_alphabet`, and writes the
    // file even when none matched; a missing section writes nothing.
    void DeleteWord(int nStageIndex, int nSectionIndex, const std::string& _alphabet, const std::string& _mean);
    // Removes exactly this record from whichever section holds it and writes the file; false
    // (nothing written) when the word book does not hold it. Same-spelled words stay.
    bool DeleteWordRecord(const std::shared_ptr<Tbl_Word_Data>& word);

    bool Save();
    // Writes nothing (and answers false) when there is no stage; false (logged) when the write failed.
    bool WriteTable(const std::string& _path);
    // Section 0 holding "test", written at once.
    void AddDefaultData();
    // Makes sure every section of the word book, and the final section of each stage
    // (CustomSectionManager::kFinalSectionIndex), has a progress record in
    // CustomSectionManager, then saves those records.
    void GenerateCustomSectionInfo();

    std::vector<std::shared_ptr<Tbl_Word_Data_Stage>> listWordStage;
    std::string m_path;

private:
    // Set when a damaged file could not be moved aside: it is then never written over.
    bool m_isWriteBlocked = false;
};
