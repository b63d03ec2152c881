// The computer opponent's balance over whole seeded battles (the scripted player of
// tests/support/LocalBattlePlayers.h, as in bench/LocalBattleBench.cpp, with fewer seeds and
// wider bounds): a player who answers right at half of each question's time wins most
// battles, one at four fifths some, and a fast one nearly all.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/LocalBattlePlayers.h"

namespace {

TEST(LocalBattleBalance, HalfTheTimeWinsMostFourFifthsSomeAndAFastPlayerNearlyAll) {
    struct Case {
        double fraction;
        int seeds;
        double minWin, maxWin;
    };
    // The bench measures about 100%, 99% and 50% over 1000 seeds a row; these bounds are the
    // goals, with room for the spread of the few seeds played here.
    const Case cases[] = {{0.3, 40, 0.95, 1.0}, {0.5, 200, 0.75, 1.0}, {0.8, 300, 0.15, 0.65}};
    localplay::Arena arena(LevelType::Basic, LEXI_RESOURCES);
    ASSERT_TRUE(arena.ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answers at " << c.fraction << " of the time");
        int wins = 0;
        for (int seed = 1; seed <= c.seeds; ++seed) {
            const localplay::Match m = arena.play(static_cast<std::uint64_t>(seed), {c.fraction, 0.0});
            ASSERT_EQ(m.problem, "") << "seed " << seed;
            // Every question is answered right in time, so every battle ends at a side's fifth hit.
            ASSERT_EQ(std::max(m.userHits, m.computerHits), 5) << "seed " << seed;
            EXPECT_EQ(m.victory, m.userHits == 5) << "seed " << seed;
            wins += m.victory ? 1 : 0;
        }
        const double rate = static_cast<double>(wins) / c.seeds;
        EXPECT_GE(rate, c.minWin) << wins << " of " << c.seeds << " won";
        EXPECT_LE(rate, c.maxWin) << wins << " of " << c.seeds << " won";
    }
}

}  // namespace
