/*
 * Keeps the current stage number and the progress tables of the courses, and passes section
 * queries and saves on to the current course's table. The stage number lives in the preference
 * store under a key chosen by course and the records in the tables' own files, so the two are
 * saved separately. LoadData has to run before records can be used; until then the queries answer
 * with null, zero or a fixed distance. Stages added afterwards raise the limit at which NextStage
 * stops.
 */
#include "data/progress/StageSectionManager.h"

#include <algorithm>

#include "data/courses/SelectLevelManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"

namespace {

LevelType currentCourse() {
    if (SelectLevelManager* course = SelectLevelManager::Instance()) return course->m_levelType;
    Debug::LogError("SelectLevelManager is missing; using the basic course");
    return LevelType::Basic;
}

}  // namespace

// A second instance returns before it registers or loads anything. The first reads its stage under
// the course's key, so SelectLevelManager should already exist; otherwise the basic course's key
// is used.
void StageSectionManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("StageSectionManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    m_nNowStageIndex = 0;
    m_nMaxStageIndex = 0;
    LoadNowStageIndex();
    Debug::LogWarning("m_instatnce == null");
}

std::string StageSectionManager::GetStageIndexNameByLevel() const {
    return courseOrBasic(currentCourse()).stageIndexKey;
}

void StageSectionManager::LoadNowStageIndex() {
    m_nNowStageIndex = engine::Runtime::current().prefs().getInt(GetStageIndexNameByLevel(), 0);
}

void StageSectionManager::SaveNowStageIndex() {
    auto& prefs = engine::Runtime::current().prefs();
    prefs.setInt(GetStageIndexNameByLevel(), m_nNowStageIndex);
    prefs.save();
}

void StageSectionManager::SetStage(int nStageIndex) {
    m_nNowStageIndex = nStageIndex;
    SaveNowStageIndex();
}

void StageSectionManager::PrevStage() {
    if (m_nNowStageIndex <= 0) return;
    --m_nNowStageIndex;
    SaveNowStageIndex();
}

void StageSectionManager::NextStage() {
    // With a highest index of 4, stage 3 moves on to 4, and stage 4 stays without a save.
    if (m_nNowStageIndex >= m_nMaxStageIndex) return;
    ++m_nNowStageIndex;
    SaveNowStageIndex();
}

void StageSectionManager::LoadData() { startTask(LoadStageSectionData()); }

engine::Task StageSectionManager::LoadStageSectionData() {
    SelectLevelManager* course = SelectLevelManager::Instance();
    std::string current = course ? course->GetStageSectionInfoTableNameByLevel() : "StageSectionInfo.xml";
    if (!course) Debug::LogError("SelectLevelManager is missing; loading the basic course's progress");
    // Records handed out from the previous table stay alive with their holders but are no longer
    // part of what Save writes, so they must be fetched again after a load.
    m_stageSection = std::make_unique<Tbl_StageSection>(current);
    m_listStageSectionOthers.clear();
    std::vector<std::string> names = course ? course->GetAllStageSectionInfoNameList() : std::vector<std::string>{};
    // The current table is left out because GetAllStarCount adds it separately; its stars would
    // otherwise count twice.
    for (const std::string& name : names)
        if (name != current) m_listStageSectionOthers.push_back(std::make_unique<Tbl_StageSection>(name));
    // Stages read from the file do not raise this limit. AddStageNotExist does, so NextStage
    // cannot go past stage 0 until stages are added again.
    m_nMaxStageIndex = 0;
    LoadNowStageIndex();
    // The only suspension comes after the loading; placed earlier, it would let LoadData return
    // with the tables unfinished.
    co_await engine::nextFrame();
}

void StageSectionManager::AddStageNotExist(int nStageIndex) {
    if (!m_stageSection) return;
    m_stageSection->AddStageNotExist(nStageIndex);
    m_nMaxStageIndex = std::max(m_nMaxStageIndex, nStageIndex);
}

std::shared_ptr<Tbl_StageSection_Data> StageSectionManager::AddSectionNotExist(int nStageIndex, int nSectionIndex) {
    return m_stageSection ? m_stageSection->AddSectionNotExist(nStageIndex, nSectionIndex) : nullptr;
}

std::shared_ptr<Tbl_StageSection_Data> StageSectionManager::GetSectionData(int nStageIndex, int nSectionIndex) const {
    if (!m_stageSection) {
        Debug::LogWarning("GetSectionData stage is null");
        return nullptr;
    }
    return m_stageSection->GetSectionData(nStageIndex, nSectionIndex);
}

int StageSectionManager::GetStageCount() const { return m_stageSection ? m_stageSection->GetStageCount() : 0; }

int StageSectionManager::GetSectionCount(int nStageIndex) const {
    if (!m_stageSection) {
        Debug::LogWarning("GetSectionData stage is null");
        return 0;
    }
    return m_stageSection->GetSectionCount(nStageIndex);
}

int StageSectionManager::GetAllStarCount() const {
    int sum = m_stageSection ? m_stageSection->GetAllStarCount() : 0;
    for (const auto& other : m_listStageSectionOthers) sum += other->GetAllStarCount();
    return sum;
}

float StageSectionManager::GetClearSectionConvertDistance() const {
    // The same distance an empty table gives.
    return m_stageSection ? m_stageSection->GetClearSectionConvertDistance() : 42195.0f;
}

bool StageSectionManager::Save() {
    if (!m_stageSection) {
        Debug::LogWarning("StageSectionManager::Save before the progress was loaded");
        return false;
    }
    return m_stageSection->WriteTable(m_stageSection->m_path);
}
