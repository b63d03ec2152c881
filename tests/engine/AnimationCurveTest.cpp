// The animation curve: key order, Hermite segments, steps and the wrap modes outside the keys.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/EnumInfo.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, KeysStayInTimeOrderAndAddingAnExistingTimeIsRefused) {
    // Given out of order on purpose: the constructor has to sort, since evaluation and the indexes
    // below rely on ascending times.
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)});
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);

    // addKey returns the index where the key landed. Between the times 0, 1, 2 a key at 1.5
    // becomes index 2.
    EXPECT_EQ(curve.addKey(1.5f, 15), 2);
    // Time 1 is taken, so the result is -1 and the old key keeps its value 10 instead of 99.
    EXPECT_EQ(curve.addKey(1.0f, 99), -1);
    EXPECT_EQ(curve.key(1).value, 10.0f);
    EXPECT_EQ(curve.length(), 4u);

    // Moving a key re-sorts it; onto another key's time it is refused.
    EXPECT_EQ(curve.moveKey(0, Keyframe(3, 30)), 3);
    // The times were 0, 1, 1.5, 2. Moving the first to 3 gives 1, 1.5, 2, 3, so the returned index
    // is 3 and the former second key is now in front.
    EXPECT_EQ(curve.keys().front().time, 1.0f);
    // Time 2 belongs to another key. The refused key must stay where it was, not be lost between
    // removal and reinsertion.
    EXPECT_EQ(curve.moveKey(0, Keyframe(2, 0)), -1);
    EXPECT_EQ(curve.keys().front().time, 1.0f);

    curve.removeKey(0);
    EXPECT_EQ(curve.keys().front().time, 1.5f);
}

TEST(AnimationCurve, IndexesOutsideTheKeysChangeNothing) {
    AnimationCurve curve = AnimationCurve::linear(0, 0, 1, 1);
    const AnimationCurve before = curve;
    // The line has two keys, so -1 and 2 are the nearest indexes outside it. moveKey hands the bad
    // index back, unlike the -1 for a taken time, and key() answers with a default Keyframe.
    for (int index : {-1, 2, 1000}) {
        EXPECT_EQ(curve.moveKey(index, Keyframe(5, 5)), index);
        curve.removeKey(index);
        EXPECT_EQ(curve.key(index), Keyframe());
    }
    EXPECT_EQ(curve, before);
}

TEST(AnimationCurve, EvaluatesInsideTheKeys) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // An infinite tangent marks a step. On either side of a segment it holds the left key's value
    // until the right key's time is reached.
    const float inf = std::numeric_limits<float>::infinity();
    // Keyframe takes time, value, in-tangent and out-tangent. For "linear middle", a quarter of
    // the way from 2 to 10 is 2 + 0.25 * 8 = 4. For "ease", 3 * 0.25² - 2 * 0.25³ = 0.1875 -
    // 0.03125 = 0.15625. A time that is not a number gives the first key's value.
    const std::vector<Case> cases = {
        {"empty", AnimationCurve(), 0.5f, 0.0f},
        {"one key anywhere", AnimationCurve({Keyframe(3, 7)}), -100.0f, 7.0f},
        {"linear start", AnimationCurve::linear(0, 2, 4, 10), 0.0f, 2.0f},
        {"linear middle", AnimationCurve::linear(0, 2, 4, 10), 1.0f, 4.0f},
        {"linear end", AnimationCurve::linear(0, 2, 4, 10), 4.0f, 10.0f},
        {"constant", AnimationCurve::constant(0, 1, 0.25f), 0.6f, 0.25f},
        // Flat tangents: smoothstep between the values.
        {"ease", AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)}), 0.25f, 0.15625f},
        {"on a middle key", AnimationCurve({Keyframe(0, 0), Keyframe(1, 5), Keyframe(2, 0)}), 1.0f, 5.0f},
        {"second segment", AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 1), Keyframe(3, 3, 1, 0)}), 2.0f, 2.0f},
        {"step out", AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 9)}), 0.99f, 1.0f},
        {"step in", AnimationCurve({Keyframe(0, 1), Keyframe(1, 9, inf, 0)}), 0.5f, 1.0f},
        {"step reaches the key", AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 9)}), 1.0f, 9.0f},
        {"not a number", AnimationCurve::linear(0, 2, 4, 10), std::nanf(""), 2.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, WrapModesDecideOutsideTheKeys) {
    struct Case {
        WrapMode pre;
        WrapMode post;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A line from (1, 0) to (3, 2): a span of 2.
    const std::vector<Case> cases = {
        {WrapMode::Default, WrapMode::Default, 0.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::Clamp, 10.0f, 2.0f},
        {WrapMode::ClampForever, WrapMode::Once, 10.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, 1e30f, 0.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Clamp, 4.0f, 2.0f},
        {WrapMode::Clamp, WrapMode::Loop, 0.0f, 0.0f},
        {WrapMode::Loop, WrapMode::Loop, inf, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, -inf, 0.0f},
    };
    // The pre mode applies before time 1 and the post mode after time 3. Loop at 3.5 is 2.5 past
    // the start, 0.5 after taking off one span, so the value is 0.5; at 0.5 it is -0.5, which
    // wraps to 1.5. PingPong at 3.5 runs back from the end: 4 - 2.5 = 1.5. Infinite times have no
    // remainder and hold the nearer end key.
    for (const auto& c : cases) {
        AnimationCurve curve = AnimationCurve::linear(1, 0, 3, 2);
        curve.setPreWrapMode(c.pre);
        curve.setPostWrapMode(c.post);
        float value = curve.evaluate(c.time);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(value, c.expected, 1e-4f)
            << engine::enumName(c.pre) << "/" << engine::enumName(c.post) << " at " << c.time;
    }
    // Repeating over keys that share one time has no span to repeat: the end key holds.
    AnimationCurve flat({Keyframe(1, 4), Keyframe(1, 6)});
    // The constructor keeps both keys at time 1, although addKey would refuse the second. A
    // remainder by the zero span would not be a number, so the last key's 6 is expected.
    flat.setPostWrapMode(WrapMode::Loop);
    EXPECT_EQ(flat.evaluate(2.0f), 6.0f);
}

TEST(AnimationCurve, WrapModeNumbersAreTheStoredOnes) {
    const auto& info = engine::enumInfoOf<WrapMode>();
    // Once and Clamp share the number 1, so a number alone cannot be turned back into one name.
    // The comparison also fixes the order of the entries.
    const std::vector<std::pair<long long, std::string>> expected = {
        {0, "Default"}, {1, "Once"}, {1, "Clamp"}, {2, "Loop"}, {4, "PingPong"}, {8, "ClampForever"}};
    EXPECT_EQ(info.values(), expected);
}

TEST(AnimationCurve, AKeyWithoutANumberForItsTimeSortsLastAndNothingBreaks) {
    // NaN compares false with everything, so a plain less-than is not a valid sort order once such
    // a key is present. The sort has to place it explicitly, here after all real times.
    AnimationCurve curve({Keyframe(std::nanf(""), 5), Keyframe(1, 1), Keyframe(0, 0)});
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_TRUE(std::isnan(curve.keys()[2].time));
    // The results are not checked; the point is that the search for a segment ends when the last
    // time is not a number.
    for (float t : {-1.0f, 0.5f, 2.0f}) (void)curve.evaluate(t);
}
