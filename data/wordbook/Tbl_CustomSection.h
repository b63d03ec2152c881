#pragma once
// The progress of the word book's sections: for each section the best distance, the stars of
// the last game and whether it has been bought, in "CustomSectionInfo.xml" in the data folder.
// Records are shared: callers may hold them for the whole run and change them in place.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include "data/storage/RecordFile.h"

struct Tbl_CustomSection_Data {
    float fBestDistance = 0.0f;
    bool isBuy = false;
    int nStarCount = 0;
};

struct Tbl_Section_Custom {
    int nSectionIndex = 0;
    // Only the first entry is used.
    std::vector<std::shared_ptr<Tbl_CustomSection_Data>> listData;

    // The section's record, or null.
    std::shared_ptr<Tbl_CustomSection_Data> GetData() const;
};

struct Tbl_Stage_Custom {
    int nStageIndex = 0;
    // Kept in ascending order of nSectionIndex.
    std::vector<std::shared_ptr<Tbl_Section_Custom>> listSection;

    // The first section with that index, or null.
    std::shared_ptr<Tbl_Section_Custom> GetSection(int nSectionIndex) const;
};

class Tbl_CustomSection {
public:
    // Reads the file at once. A missing file gives an empty table; a file that does not parse
    // or is not in the written form gives an empty table too, and is set aside first (logged)
    // so that the next write cannot take its place unseen.
    explicit Tbl_CustomSection(const std::string& fileName);

    std::shared_ptr<Tbl_Stage_Custom> GetStage(int nStageIndex) const;
    std::shared_ptr<Tbl_Section_Custom> GetSection(int nStageIndex, int nSectionIndex) const;
    // The section at list position `_listIndex` of the first stage with that index that has one.
    std::shared_ptr<Tbl_Section_Custom> GetSection_ByListIndex(int nStageIndex, int _listIndex) const;
    // The number of sections of the stage at list position `_stageIndex` (a position, not an
    // index); 0 when there is none.
    int GetSectionCount(int _stageIndex) const;
    void AddStageNotExist(int nStageIndex);
    // Adds the section (kept sorted) and its record when missing; null without the stage.
    std::shared_ptr<Tbl_CustomSection_Data> AddSectionNotExist(int nStageIndex, int nSectionIndex);
    // Null, with a warning naming the first missing level.
    std::shared_ptr<Tbl_CustomSection_Data> GetSectionData(int nStageIndex, int nSectionIndex) const;
    // Marks the section bought (adding it when missing) and writes the file at once; false and
    // nothing changed without the stage, or when the write failed.
    bool BuySection(int nStageIndex, int nSectionIndex);

    bool Save();
    // Replaces the file whole, also when the table is empty; false (logged) when it could not.
    bool WriteTable(const std::string& _path);
    void LoadTable(const std::string& _path);
    // Opens the file into `doc`: its root element, or an empty node when it is missing or
    // unreadable (both logged).
    pugi::xml_node GetXmlRootElement(const std::string& _path, pugi::xml_document& doc);
    void Alignment_Section_Increase(Tbl_Stage_Custom& _stage);

    std::vector<std::shared_ptr<Tbl_Stage_Custom>> listStage;
    std::string m_path;

private:
    // Set when a damaged file could not be moved aside: it is then never written over.
    record::WriteGuard m_writeGuard;
};
