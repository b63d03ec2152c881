/*
 * Builds a setting name from the kind of id, the stage and the current course, then looks up the
 * configured id under that name.
 */
#include "services/gameservices/GPGSIds.h"

#include "data/courses/SelectLevelManager.h"
#include "engine/core/Settings.h"

namespace {

// Stage numbers count from 1; anything outside the course falls back to its first stage, and an
// unknown course to Basic's first stage.
std::string stageId(const char* kind, const char* what, int stageIndex) {
    SelectLevelManager* level = SelectLevelManager::Instance();
    const CourseInfo* course = findCourse(level ? level->levelType() : LevelType::Basic);
    if (!course) {
        course = &courseOrBasic(LevelType::Basic);
        stageIndex = 0;
    }
    // For a course of 10 stages, index 2 gives stage 3 and index 9 gives stage 10, while -1, 0 and
    // 10 all give stage 1.
    const int stage = stageIndex >= 1 && stageIndex < course->servicesStages ? stageIndex + 1 : 1;
    return GPGSIds::Configured(std::string(kind) + "_" + std::to_string(stage) + what + course->servicesSuffix);
}

}  // namespace

std::string GPGSIds::Configured(const std::string& name) {
    std::string value = engine::Settings::shared().get(name, "");
    // A setting that is present but empty counts as unset, so the caller still gets a usable name.
    return value.empty() ? name : value;
}

std::string GPGSIds::GetLeaderboardId_StarRanking() { return Configured("leaderboard_star_ranking"); }

std::string GPGSIds::GetLeaderboardId_By_Stage(int stageIndex) { return stageId("leaderboard", "_stage_board", stageIndex); }

std::string GPGSIds::GetAchievementId_By_Stage(int stageIndex) { return stageId("achievement", "_stage_clear", stageIndex); }
