/*
 * Fills the captions at start, and on a tap writes the chosen course into SelectLevelManager
 * before asking for the "Loading" scene, so the choice is in place when that scene reads it.
 */
#include "game/course/SelectLevelControlMgr.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/logging/Debug.h"
#include "framework/sound/GameSoundManager.h"

void SelectLevelControlMgr::start() {
    auto* tables = QVTableManager::Instance();
    if (!tables) return;
    for (auto& [label, key] : m_captions)
        if (auto* t = label.get()) tables->ApplyString(t, key, true);
}

void SelectLevelControlMgr::OnClicked_Course(const CourseInfo& course) {
    if (auto* level = SelectLevelManager::Instance()) {
        // Set field by field, not through SetLevelType, so the metres come from the given course
        // row and not from the manager's own table.
        level->m_fMarathonNormalSection = course.marathonNormalSection;
        level->m_fMarathonFinalSection = course.marathonFinalSection;
        level->m_levelType = course.type;
    } else {
        // "Loading" makes the holder, so the game goes on, with the default course.
        Debug::LogError("SelectLevelManager is null; the course stays Basic");
    }
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
    engine::Runtime::current().scenes().loadScene("Loading");
}
