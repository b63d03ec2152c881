/*
 * Keeps the chosen course and answers questions about it from its row in the course table.
 * SetLevelType copies the section lengths, while the names are looked up on each call.
 */
#include "data/courses/SelectLevelManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void SelectLevelManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("SelectLevelManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}

void SelectLevelManager::SetLevelType(LevelType levelType) {
    m_levelType = levelType;
    // For a number without a row the lengths stay as they were: 9 set after Kids leaves 700 and
    // 1400.
    if (const CourseInfo* c = findCourse(levelType)) {
        m_fMarathonNormalSection = c->marathonNormalSection;
        m_fMarathonFinalSection = c->marathonFinalSection;
    }
}

std::string SelectLevelManager::GetWordTableNameByLevel() const { return courseOrBasic(m_levelType).wordTable; }

std::string SelectLevelManager::GetStageSectionInfoTableNameByLevel() const { return courseOrBasic(m_levelType).progressFile; }

std::vector<std::string> SelectLevelManager::GetAllStageSectionInfoNameList() const {
    std::vector<std::string> names;
    for (const CourseInfo& c : kCourses) names.emplace_back(c.progressFile);
    return names;
}
