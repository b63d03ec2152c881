// Scene A to scene B through the popup canvas's cover, headless: the shot taken mid-fade shows
// the cover partly over A, the one after it shows B, and each notice comes after its file.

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
    EXPECT_TRUE(r.fullAtSwap);
    // A partial cover: not the full one, not the bare scene, and the picture matches its alpha.
    EXPECT_TRUE(transitionflow::partialCover(r.mid))
        << "alpha " << r.mid.coverAlpha << " red " << r.mid.red << " dark " << r.mid.dark;
    EXPECT_GT(r.mid.coverAlpha, 0.2f);
    EXPECT_LT(r.mid.coverAlpha, 0.6f);
    EXPECT_LE(r.mid.colours, 2);  // one even shade over the whole screen
    EXPECT_GT(r.after.blue, 0.5);
    EXPECT_GE(r.after.colours, 2);
    EXPECT_LT(r.after.dark, 0.1);
}
