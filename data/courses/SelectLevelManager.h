#pragma once
// The course of this run: which word table the loading scene reads, which progress file holds
// the user's records, and how many marathon metres a first clear credits. A persistent single
// instance placed in the loading scene; the choice is not stored, so every run starts with Basic.

#include <string>
#include <vector>

#include "data/courses/CourseTable.h"
#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class SelectLevelManager : public ComponentBase {
public:
    static SelectLevelManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    LevelType levelType() const { return m_levelType; }
    float MARATHON_NORMAL_SECTION() const { return m_fMarathonNormalSection; }
    float MARATHON_FINAL_SECTION() const { return m_fMarathonFinalSection; }

    // A course outside the table changes only the course; its names are those of Basic.
    void SetLevelType(LevelType levelType);
    // The resource-path prefix of the course's word table; the caller appends the language code.
    std::string GetWordTableNameByLevel() const;
    // The course's progress file in the data folder.
    std::string GetStageSectionInfoTableNameByLevel() const;
    // Every course's progress file name in course order; a new list on every call.
    std::vector<std::string> GetAllStageSectionInfoNameList() const;

    static inline engine::Handle<SelectLevelManager> m_instatnce;
    float m_fMarathonNormalSection = courseOrBasic(LevelType::Basic).marathonNormalSection;
    float m_fMarathonFinalSection = courseOrBasic(LevelType::Basic).marathonFinalSection;
    LevelType m_levelType = LevelType::Basic;
};
