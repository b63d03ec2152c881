// The faders' 22 easing curves: exact ends, the middle of each, and past the end.

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "framework/fading/EaseType.h"

// Checks that value, function and curve agree on one table of middles, where value is start plus
// distance times the curve's height. The second test takes the inputs that have no ordinary
// progress: a duration of zero and a type without a curve.
TEST(EaseTypeTest, EveryCurveStartsAndEndsExactly) {
    struct Case {
        EaseType type;
        float middle;  // the curve at progress 0.5
    };
    const Case cases[] = {
        {EaseType::Linear, 0.5f},          {EaseType::EaseInQuad, 0.25f},     {EaseType::EaseOutQuad, 0.75f},
        {EaseType::EaseInOutQuad, 0.5f},   {EaseType::EaseInCubic, 0.125f},   {EaseType::EaseOutCubic, 0.875f},
        {EaseType::EaseInOutCubic, 0.5f},  {EaseType::EaseInQuart, 0.0625f},  {EaseType::EaseOutQuart, 0.9375f},
        {EaseType::EaseInOutQuart, 0.5f},  {EaseType::EaseInQuint, 0.03125f}, {EaseType::EaseOutQuint, 0.96875f},
        {EaseType::EaseInOutQuint, 0.5f},  {EaseType::EaseInSine, 0.2928932f}, {EaseType::EaseOutSine, 0.7071068f},
        {EaseType::EaseInOutSine, 0.5f},   {EaseType::EaseInExpo, 0.03125f},  {EaseType::EaseOutExpo, 0.96875f},
        {EaseType::EaseInOutExpo, 0.5f},   {EaseType::EaseInCirc, 0.1339746f}, {EaseType::EaseOutCirc, 0.8660254f},
        {EaseType::EaseInOutCirc, 0.5f},
    };
    // A curve missing from the table would go unchecked, so the count has to grow together with
    // the table when a type is added.
    ASSERT_EQ(std::size(cases), 22u);
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::enumName(c.type));
        // start 2, distance -4, over 2 s
        EXPECT_EQ(Ease::value(c.type, 2.0f, -4.0f, 0.0f, 2.0f), 2.0f);
        // For EaseInQuad this is 2 - 4 * 0.25 = 1. The negative distance also shows that a falling
        // value follows the same curve.
        EXPECT_NEAR(Ease::value(c.type, 2.0f, -4.0f, 1.0f, 2.0f), 2.0f - 4.0f * c.middle, 1e-5f);
        // The ends are compared without tolerance. A plain 2^(10(p - 1)) gives about 0.001 at p =
        // 0, so an exponential curve needs its ends set exactly.
        EXPECT_EQ(Ease::value(c.type, 2.0f, -4.0f, 2.0f, 2.0f), -2.0f);
        // 3.5 s of 2 s is a progress of 1.75; the value stays at the end instead of running on.
        EXPECT_EQ(Ease::value(c.type, 2.0f, -4.0f, 3.5f, 2.0f), -2.0f);
        EXPECT_EQ(Ease::function(c.type)(2.0f, -4.0f, 1.0f, 2.0f), Ease::value(c.type, 2.0f, -4.0f, 1.0f, 2.0f));
        // Near the ends the curve stays between them.
        for (float p : {0.001f, 0.25f, 0.75f, 0.999f}) {
            const float f = Ease::curve(c.type, p);
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
        }
    }
}

TEST(EaseTypeTest, ZeroDurationEndsAtOnceAndUnknownTypesAreLinear) {
    // Elapsed time over duration would be 0 / 0 here, which is not a number, so this case must
    // give start plus distance directly.
    EXPECT_EQ(Ease::value(EaseType::EaseInQuad, 0.0f, 1.0f, 0.0f, 0.0f), 1.0f);
    engine::testing::Harness h;
    // The cast makes a value that no enumerator has. It falls back to the straight line, giving
    // 0.5 at half time, and names the number in the log.
    EXPECT_FLOAT_EQ(Ease::value(static_cast<EaseType>(40), 0.0f, 1.0f, 0.5f, 1.0f), 0.5f);
    EXPECT_TRUE(h.loggedContaining("EaseType : no curve 40"));
}
