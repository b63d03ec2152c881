// The framework's CRC-32 (the register without final inversion), the bag of unique randoms and
// the combinations of an array.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/numeric/CRC32.h"
#include "framework/numeric/CurveIntegralData.h"
#include "framework/numeric/NumericalHelper.h"
#include "framework/numeric/UniqueRandoms.h"

namespace {
// One byte for each character and no terminating zero, so the size is the length of the text.
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(CRC32Test, VectorsAreTheComplementOfTheUsualChecksum) {
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    const Case cases[] = {{"123456789", 0x340BC6D9u}, {"abc", 0xCADBBE3Du}, {"", 0xFFFFFFFFu}};
    // GetInstance returns the same object on each call, which the pointer comparison below checks.
    const CRC32* crc = CRC32::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto data = bytes(c.text);
        EXPECT_EQ(crc->GenerateCRC32(data, static_cast<std::uint32_t>(data.size())), c.expected);
    }
    // Links the expected values to published ones: inverting the bits of this class's result for
    // "123456789" gives the common CRC-32 check value. Code that exchanges checksums with other
    // tools has to do this inversion itself.
    EXPECT_EQ(~0x340BC6D9u, 0xCBF43926u);  // the usual check value
    EXPECT_EQ(CRC32::GetInstance(), crc);
    // Two table entries are checked directly, so a wrong table is told apart from a wrong loop
    // over the bytes.
    EXPECT_EQ(CRC32::table()[1], 0x77073096u);
    EXPECT_EQ(CRC32::table()[255], 0x2D02EF8Du);
}

TEST(CRC32Test, ContinuingFromAResultGivesTheWholeChecksum) {
    const CRC32* crc = CRC32::GetInstance();
    const auto head = bytes("1234"), tail = bytes("56789");
    const std::uint32_t part = crc->GenerateCRC32(head, 4);
    // The third argument is the register to start from. A result can be passed in as it is because
    // it was never inverted, so a long block may be handled in pieces.
    EXPECT_EQ(crc->GenerateCRC32(tail, 5, part), 0x340BC6D9u);
    // Only the asked prefix counts; asking past the end is cut to the block (logged).
    const auto all = bytes("123456789xyz");
    EXPECT_EQ(crc->GenerateCRC32(all, 9), 0x340BC6D9u);
    // Created just before the call that logs, because the message is read back through the
    // harness.
    engine::testing::Harness h;
    // 40 bytes are asked of 4. The call covers the 4 that exist, so the result equals the checksum
    // of "1234".
    EXPECT_EQ(crc->GenerateCRC32(head, 40), part);
    EXPECT_TRUE(h.loggedContaining("GenerateCRC32 : 40 bytes asked of a block of 4"));
}

TEST(UniqueRandomsTest, EnumerationDrawsEachValueOnceAndEmptiesTheBag) {
    // Seed 7, then a range that includes both ends: 3, 4 and 5.
    auto bag = UniqueRandoms::seeded(7, 3, 5);
    EXPECT_EQ(bag.Length(), 3);
    std::vector<int> drawn;
    auto e = bag.enumerate();
    while (auto v = e.next()) {
        drawn.push_back(*v);
        // A drawn value leaves the bag only when the next one is asked for.
        EXPECT_EQ(bag.Length(), 3 - static_cast<int>(drawn.size()) + 1);
    }
    // The order depends on the seed, so only the set of values is compared.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(bag.Length(), 0);
}

TEST(UniqueRandomsTest, BagOperations) {
    // One argument n fills the bag with 1 to n.
    UniqueRandoms bag(4);
    EXPECT_EQ(bag.candidates(), (std::vector<int>{1, 2, 3, 4}));
    bag.Remove(2);
    // Removing a value that is not in the bag changes nothing.
    bag.Remove(9);
    UniqueRandoms::AddRandomByCount(bag, 7, 3);
    EXPECT_EQ(bag.candidates(), (std::vector<int>{1, 3, 4, 7, 7, 7}));
    // Takes out one of the three sevens, not all of them.
    bag.Remove(7);
    EXPECT_EQ(bag.candidates(), (std::vector<int>{1, 3, 4, 7, 7}));
    const int one = bag.Single();
    EXPECT_NE(std::find(bag.candidates().begin(), bag.candidates().end(), one), bag.candidates().end());
    EXPECT_EQ(bag.Length(), 5);  // Single leaves the value in
    // A range whose upper end is below its lower one gives an empty bag.
    EXPECT_EQ(UniqueRandoms(3, 2).Length(), 0);
    engine::testing::Harness h;
    EXPECT_EQ(UniqueRandoms(3, 1).Length(), 0);
    UniqueRandoms empty;
    // An empty bag returns 0 and logs it. Since 0 may also be a real value, a caller has to check
    // Length() first.
    EXPECT_EQ(empty.Single(), 0);
    EXPECT_TRUE(h.loggedContaining("UniqueRandoms : Single of an empty bag"));
}

TEST(NumericalHelperTest, Combinations) {
    using V = std::vector<std::vector<int>>;
    // The combinations keep the order of the array. The extra parentheses stop the macro from
    // splitting the braces at their commas.
    EXPECT_EQ(NumericalHelper::nCrEx({1, 2, 3, 4}, 2), (V{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
    EXPECT_EQ(NumericalHelper::nCrEx({1, 2, 3}, 3), V{});
    // Choosing none gives one combination, the empty one, while a negative count gives no
    // combination.
    EXPECT_EQ(NumericalHelper::nCrEx({1, 2, 3}, 0), V{{}});
    EXPECT_EQ(NumericalHelper::nCrEx({1, 2, 3}, -1), V{});
    // All sizes from 1 up to the whole array, the smaller ones first. The empty combination is not
    // listed.
    EXPECT_EQ(NumericalHelper::nCrEx2({1, 2, 3}), (V{{1}, {2}, {3}, {1, 2}, {1, 3}, {2, 3}, {1, 2, 3}}));
    EXPECT_EQ(NumericalHelper::nCrEx2({}), V{});
}

TEST(CurveIntegralDataTest, RunningSumsOfTheSamples) {
    const auto one = engine::AnimationCurve::constant(0.0f, 1.0f, 1.0f);
    // Four steps over 0..1 take samples at 0, 0.25, 0.5, 0.75 and 1. The curve is 1 everywhere, so
    // the running sums are 1 to 5, with the sample at 0 already counted.
    CurveIntegralData data(&one, 4);
    EXPECT_EQ(data.dic, (std::map<int, float>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}));
    EXPECT_EQ(data.lastKey, 4);
    // The time is scaled and rounded up to a key: 0.6 * 4 = 2.4 gives key 3 and the sum 4, while
    // 0.5 * 4 is exactly key 2 and gives 3. Times outside 0..1 use the first or last key.
    EXPECT_FLOAT_EQ(data.getIntegral(0.6f), 4.0f);
    EXPECT_FLOAT_EQ(data.getIntegral(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(data.getIntegral(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(data.getIntegral(2.0f), 5.0f);
    EXPECT_EQ(data.getIntegralCurve().length(), 5u);
    // A step that does not land on 1 adds the sum at 1 as its last entry.
    CurveIntegralData thirds(&one, 3.5f);
    EXPECT_EQ(thirds.lastKey, static_cast<int>(thirds.dic.size()) - 1);
    // Each entry adds 1, so the sum at the end equals the number of entries, the extra one
    // included.
    EXPECT_FLOAT_EQ(thirds.getIntegral(1.0f), static_cast<float>(thirds.dic.size()));
    // Without a curve the integral is 0, and detail becomes 1 whatever was asked.
    CurveIntegralData none(nullptr, 4);
    EXPECT_EQ(none.getIntegral(0.5f), 0.0f);
    EXPECT_EQ(none.detail, 1.0f);
}
