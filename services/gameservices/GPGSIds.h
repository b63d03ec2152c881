#pragma once
// The game-services ids of the leaderboards and achievements. Each is a setting of the same
// name (account configuration); while unset, the name itself is the id.

#include <string>

class GPGSIds {
public:
    static std::string GetLeaderboardId_StarRanking();
    // For the current course and a 0-based stage index; an index outside the course gives its
    // first stage's id, an unknown course the Basic first stage's.
    static std::string GetLeaderboardId_By_Stage(int stageIndex);
    static std::string GetAchievementId_By_Stage(int stageIndex);

    // The configured id of a setting name, or the name.
    static std::string Configured(const std::string& name);
};
