// Scene A to scene B through the popup canvas's cover, headless: the shot taken while the cover
// is on is mostly cover, the one after it shows B, and each notice comes after its file.

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "tests/support/TransitionFlow.h"

TEST(TransitionFlowTest, CoverHidesTheSwapAndLifts) {
    engine::testing::Harness h;
    const auto r = transitionflow::run(h.runtime(), h.dataDir() / "shots");
    EXPECT_TRUE(r.reachedB);
    EXPECT_TRUE(r.coverLifted);
    for (const auto* shot : {&r.mid, &r.after}) {
        SCOPED_TRACE(shot->path);
        EXPECT_TRUE(shot->noticed);
        EXPECT_TRUE(shot->existedAtNotice);
    }
    EXPECT_GT(r.mid.dark, 0.9);
    EXPECT_GT(r.after.blue, 0.5);
    EXPECT_GE(r.after.colours, 2);
    EXPECT_LT(r.after.dark, 0.1);
}
