/*
 * Maps the chosen course to its file names and marathon metres through one fixed table, indexed by
 * the numeric value of LevelType. The name getters look the row up on each call, while the metres
 * are copied into fields when the course is set.
 */
#include "game/course/SelectLevelManager.h"

#include <iterator>

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

namespace {

struct Course {
    const char* wordTable;
    const char* progressFile;
    float normalSection;
    float finalSection;
};

// In LevelType order.
constexpr Course kCourses[] = {
    {"Table/WordTable_Kids_", "StageSectionInfo_Kids.xml", 700.0f, 1400.0f},
    {"Table/WordTable_", "StageSectionInfo.xml", 150.0f, 400.0f},
    {"Table/WordTable_Toeic_700_", "StageSectionInfo_Toeic_700.xml", 200.0f, 600.0f},
    {"Table/WordTable_Toeic_800_", "StageSectionInfo_Toeic_800.xml", 180.0f, 650.0f},
    {"Table/WordTable_Toeic_900_", "StageSectionInfo_Toeic_900.xml", 400.0f, 680.0f},
};

// Null for a value outside the table: with five rows, 4 gives the last row, while 5 and -1 give
// null.
const Course* courseOf(LevelType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kCourses)) ? &kCourses[i] : nullptr;
}

const Course& namesOf(LevelType type) {
    const Course* c = courseOf(type);
    return c ? *c : kCourses[static_cast<int>(LevelType::Basic)];
}

}  // namespace

void SelectLevelManager::onCreate() {
    // The first live instance keeps the role; a later one returns here and is neither registered
    // nor made persistent.
    if (m_instatnce.get()) return;
    Debug::LogWarning("SelectLevelManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}

void SelectLevelManager::SetLevelType(LevelType levelType) {
    m_levelType = levelType;
    // An unknown type keeps the metres set before: after Kids, a value of 7 leaves 700 and 1400 in
    // place.
    if (const Course* c = courseOf(levelType)) {
        m_fMarathonNormalSection = c->normalSection;
        m_fMarathonFinalSection = c->finalSection;
    }
}

std::string SelectLevelManager::GetWordTableNameByLevel() const { return namesOf(m_levelType).wordTable; }

std::string SelectLevelManager::GetStageSectionInfoTableNameByLevel() const { return namesOf(m_levelType).progressFile; }

std::vector<std::string> SelectLevelManager::GetAllStageSectionInfoNameList() const {
    std::vector<std::string> names;
    for (const Course& c : kCourses) names.emplace_back(c.progressFile);
    return names;
}
