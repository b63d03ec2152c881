// A new player's first games on the road, played in the real "Main" scene by the scripted players
// of the road benchmark, which plays every course in 10 seeds; here the first course a new user
// gets, on each theme once: every game is played whole, which is slow under the sanitizers.
// Both players answer every question right after 3 s.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/RoadPlayers.h"

TEST(RoadNewPlayer, SteeringEarnsTheFirstStarAndNotSteeringStillGetsAFairWay) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const std::string theme = roadplay::themeOfSeed(seed);
        SCOPED_TRACE(theme + " seed " + std::to_string(seed));

        const roadplay::Run steering = roadplay::play(LevelType::Basic, seed, roadplay::kSteering, theme);
        ASSERT_EQ(steering.problem, "");
        EXPECT_GE(steering.distance, roadplay::kSteeringGoal) << steering.hits << " hits, the first at " << steering.firstHitZ;

        const roadplay::Run straight = roadplay::play(LevelType::Basic, seed, roadplay::kStraight, theme);
        ASSERT_EQ(straight.problem, "");
        EXPECT_GE(straight.distance, roadplay::kStraightGoal) << straight.hits << " hits, the first at " << straight.firstHitZ;
        // Nothing to dodge on the first 30 m, while the first questions are read; the runner meets
        // an obstacle with its front, 0.3 m ahead of where it stands.
        EXPECT_TRUE(straight.firstHitZ < 0.0f || straight.firstHitZ >= 29.7f) << "first hit at " << straight.firstHitZ;
    }
}
