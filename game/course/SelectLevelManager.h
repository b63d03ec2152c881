#pragma once
// The course of this run: which word table the loading scene reads, which progress file holds
// the user's records, and how many marathon metres a first clear credits. A persistent single
// instance placed in the loading scene; the choice is not stored, so every run starts with Basic.

#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

LEXI_ENUM(LevelType, int, Kids = 0, Basic = 1, Toeic_700 = 2, Toeic_800 = 3, Toeic_900 = 4)

class SelectLevelManager : public ComponentBase {
public:
    static SelectLevelManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    LevelType levelType() const { return m_levelType; }
    float MARATHON_NORMAL_SECTION() const { return m_fMarathonNormalSection; }
    float MARATHON_FINAL_SECTION() const { return m_fMarathonFinalSection; }

    // A course outside Kids..Toeic_900 changes only the course; its names are those of Basic.
    void SetLevelType(LevelType levelType);
    // The resource-path prefix of the course's word table; the caller appends the language code.
    std::string GetWordTableNameByLevel() const;
    // The course's progress file in the data folder.
    std::string GetStageSectionInfoTableNameByLevel() const;
    // The five progress file names in course order; a new list on every call.
    std::vector<std::string> GetAllStageSectionInfoNameList() const;

    static inline engine::Handle<SelectLevelManager> m_instatnce;
    float m_fMarathonNormalSection = 150.0f;
    float m_fMarathonFinalSection = 400.0f;
    LevelType m_levelType = LevelType::Basic;
};
