#include "services/gameservices/GPGSIds.h"

#include "engine/core/Settings.h"
#include "game/course/SelectLevelManager.h"

namespace {

// Stage numbers count from 1; anything outside the course falls back to its first stage.
std::string stageId(const char* kind, const char* what, const char* suffix, int stages, int stageIndex) {
    const int stage = stageIndex >= 1 && stageIndex < stages ? stageIndex + 1 : 1;
    return GPGSIds::Configured(std::string(kind) + "_" + std::to_string(stage) + what + suffix);
}

std::string board(const char* suffix, int stages, int index) { return stageId("leaderboard", "_stage_board", suffix, stages, index); }
std::string achievement(const char* suffix, int stages, int index) { return stageId("achievement", "_stage_clear", suffix, stages, index); }

LevelType currentCourse() {
    SelectLevelManager* course = SelectLevelManager::Instance();
    return course ? course->levelType() : LevelType::Basic;
}

}  // namespace

std::string GPGSIds::Configured(const std::string& name) {
    std::string value = engine::Settings::shared().get(name, "");
    return value.empty() ? name : value;
}

std::string GPGSIds::GetLeaderboardId_StarRanking() { return Configured("leaderboard_star_ranking"); }

std::string GPGSIds::GetLeaderboardId_By_Stage_Kids(int i) { return board("_kids", 5, i); }
std::string GPGSIds::GetLeaderboardId_By_Stage_Basic(int i) { return board("", 22, i); }
std::string GPGSIds::GetLeaderboardId_By_Stage_Toeic_700(int i) { return board("_toeic_700", 16, i); }
std::string GPGSIds::GetLeaderboardId_By_Stage_Toeic_800(int i) { return board("_toeic_800", 17, i); }
std::string GPGSIds::GetLeaderboardId_By_Stage_Toeic_900(int i) { return board("_toeic_900", 9, i); }
std::string GPGSIds::GetAchievementId_By_Stage_Kids(int i) { return achievement("_kids", 5, i); }
std::string GPGSIds::GetAchievementId_By_Stage_Basic(int i) { return achievement("", 22, i); }
std::string GPGSIds::GetAchievementId_By_Stage_Toeic_700(int i) { return achievement("_toeic_700", 16, i); }
std::string GPGSIds::GetAchievementId_By_Stage_Toeic_800(int i) { return achievement("_toeic_800", 17, i); }
std::string GPGSIds::GetAchievementId_By_Stage_Toeic_900(int i) { return achievement("_toeic_900", 9, i); }

std::string GPGSIds::GetLeaderboardId_By_Stage(int stageIndex) {
    switch (currentCourse()) {
        case LevelType::Kids: return GetLeaderboardId_By_Stage_Kids(stageIndex);
        case LevelType::Basic: return GetLeaderboardId_By_Stage_Basic(stageIndex);
        case LevelType::Toeic_700: return GetLeaderboardId_By_Stage_Toeic_700(stageIndex);
        case LevelType::Toeic_800: return GetLeaderboardId_By_Stage_Toeic_800(stageIndex);
        case LevelType::Toeic_900: return GetLeaderboardId_By_Stage_Toeic_900(stageIndex);
        default: return GetLeaderboardId_By_Stage_Basic(0);
    }
}

std::string GPGSIds::GetAchievementId_By_Stage(int stageIndex) {
    switch (currentCourse()) {
        case LevelType::Kids: return GetAchievementId_By_Stage_Kids(stageIndex);
        case LevelType::Basic: return GetAchievementId_By_Stage_Basic(stageIndex);
        case LevelType::Toeic_700: return GetAchievementId_By_Stage_Toeic_700(stageIndex);
        case LevelType::Toeic_800: return GetAchievementId_By_Stage_Toeic_800(stageIndex);
        case LevelType::Toeic_900: return GetAchievementId_By_Stage_Toeic_900(stageIndex);
        default: return GetAchievementId_By_Stage_Basic(0);
    }
}
