#pragma once
// One course's progress: for every section of every stage one record (best distance, stars,
// passed, locked), kept in a record file in the data folder ("StageSectionInfo*.xml").
// Records are shared: callers may hold them and change them in place, then ask for a save.

#include <memory>
#include <string>
#include <vector>
#include "data/storage/RecordFile.h"

namespace pugi {
class xml_document;
}

struct Tbl_StageSection_Data {
    // The record filled just before this one while the file was read; nothing reads it.
    std::weak_ptr<Tbl_StageSection_Data> prevSectionData;
    float fBestDistance = 0.0f;
    float fPassLimitDistance = 0.0f;
    bool isPass = false;
    bool isLock = true;
    int nStarCount = 0;
};

struct Tbl_Section {
    int nSectionIndex = 0;
    // Only the first entry is used: the section's record.
    std::vector<std::shared_ptr<Tbl_StageSection_Data>> listData;

    std::shared_ptr<Tbl_StageSection_Data> GetData() const;
};

struct Tbl_Stage {
    int nStageIndex = 0;
    std::vector<std::shared_ptr<Tbl_Section>> listSection;

    std::shared_ptr<Tbl_Section> GetSection(int nSectionIndex) const;
};

class Tbl_StageSection {
public:
    // Reads the file at once. A missing file gives an empty table. A file that does not parse or
    // is not in the written form gives an empty table too, and is set aside first (logged), so
    // the records generated afterwards never take its place unseen.
    explicit Tbl_StageSection(const std::string& fileName);

    std::shared_ptr<Tbl_Stage> GetStage(int nStageIndex) const;
    std::shared_ptr<Tbl_Section> GetSection(int nStageIndex, int nSectionIndex) const;
    void AddStageNotExist(int nStageIndex);
    // The section's record, added (locked) when missing; null, logged, without the stage.
    std::shared_ptr<Tbl_StageSection_Data> AddSectionNotExist(int nStageIndex, int nSectionIndex);
    // Null with a warning naming the first missing level.
    std::shared_ptr<Tbl_StageSection_Data> GetSectionData(int nStageIndex, int nSectionIndex) const;
    int GetStageCount() const { return static_cast<int>(listStage.size()); }
    // 0, logged, without the stage.
    int GetSectionCount(int nStageIndex) const;
    int GetAllStarCount() const;
    // Marathon metres of the passed sections (a stage's last entry counts as its final
    // section); 42195 once no section is left unpassed, an empty table included.
    float GetClearSectionConvertDistance() const;

    bool Save() { return WriteTable(m_path); }
    void LoadTable(const std::string& _path);
    // Replaces the file whole, also when the table is empty; false (logged) when it could not,
    // or when a damaged file of that name could not be moved aside and so must not be replaced.
    bool WriteTable(const std::string& _path);

    std::vector<std::shared_ptr<Tbl_Stage>> listStage;
    std::string m_path;

private:
    // Opens the file into `doc`: false when it is missing (logged "file not exist : ") or
    // unreadable (set aside and logged).
    bool GetXmlRootElement(const std::string& _path, pugi::xml_document& doc);

    // A damaged file that could not be moved aside: never written over.
    record::WriteGuard m_writeGuard;
};
