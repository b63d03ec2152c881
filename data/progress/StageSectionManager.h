#pragma once
// The user's progress through the courses: the current course's section records, the other
// courses' tables (for the total of stars), the current stage of the course (a preference key
// per course) and the highest stage of its word table. A persistent single instance placed in
// the loading scene after SelectLevelManager; its tables are (re)loaded by the word load.

#include <memory>
#include <string>
#include <vector>

#include "data/progress/Tbl_StageSection.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class StageSectionManager : public ComponentBase {
public:
    static StageSectionManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    int nowStageIndex() const { return m_nNowStageIndex; }
    int maxStageIndex() const { return m_nMaxStageIndex; }
    bool isOpenNextChallenge() const { return m_isOpenNextChallenge; }
    void isOpenNextChallenge(bool value) { m_isOpenNextChallenge = value; }
    bool isAllStageClear() const { return m_isAllStageClear; }
    void isAllStageClear(bool value) { m_isAllStageClear = value; }

    // Replaces every table with a fresh read of the files; done before this returns.
    void LoadData();
    std::string GetStageIndexNameByLevel() const;
    void LoadNowStageIndex();
    // Stores the current stage under the course's key and saves the preference store at once.
    void SaveNowStageIndex();
    void SetStage(int nStageIndex);
    void PrevStage();
    void NextStage();

    // Also raises the highest stage index.
    void AddStageNotExist(int nStageIndex);
    std::shared_ptr<Tbl_StageSection_Data> AddSectionNotExist(int nStageIndex, int nSectionIndex);
    std::shared_ptr<Tbl_StageSection_Data> GetSectionData(int nStageIndex, int nSectionIndex) const;
    int GetStageCount() const;
    int GetSectionCount(int nStageIndex) const;
    // The stars of every course, this one first.
    int GetAllStarCount() const;
    float GetClearSectionConvertDistance() const;
    // Rewrites the current course's file; false (logged) when it could not.
    bool Save();

    static inline engine::Handle<StageSectionManager> m_instatnce;
    std::unique_ptr<Tbl_StageSection> m_stageSection;
    std::vector<std::unique_ptr<Tbl_StageSection>> m_listStageSectionOthers;
    int m_nNowStageIndex = 0;
    int m_nMaxStageIndex = 0;
    bool m_isOpenNextChallenge = false;
    bool m_isAllStageClear = false;

private:
    engine::Task LoadStageSectionData();
};
