// The array helpers, tuple comparers, the data filter and list comparison.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/CommonEnums.h"
#include "framework/core/CommonUtility.h"
#include "framework/utility/ArrayHelper.h"
#include "framework/utility/DataFilter.h"
#include "framework/utility/NullMark.h"
#include "framework/utility/PairEqualityComparer.h"
#include "framework/utility/VTripleEqualityComparer.h"

using Strings = std::vector<std::string>;

TEST(ArrayHelper, AddAndRemoveCopy) {
    const Strings ab = {"a", "b"};
    EXPECT_EQ(ArrayHelper::Add(std::string("c"), ab), (Strings{"a", "b", "c"}));
    EXPECT_EQ(ab, (Strings{"a", "b"}));
    EXPECT_EQ(ArrayHelper::Add(std::string("x"), Strings{}), (Strings{"x"}));

    const Strings abc = {"a", "b", "c"};
    struct Case {
        int index;
        Strings expected;
    };
    for (const auto& c : std::vector<Case>{{0, {"b", "c"}}, {1, {"a", "c"}}, {2, {"a", "b"}}, {3, abc}, {-1, abc}})
        EXPECT_EQ(ArrayHelper::Remove(c.index, abc), c.expected) << c.index;
    EXPECT_EQ(abc, (Strings{"a", "b", "c"}));
    EXPECT_EQ(ArrayHelper::Remove(0, std::vector<float>{}), std::vector<float>{});
}

TEST(ArrayHelper, TheFrameworkEnumsAreElementsWithTheirStoredNumbers) {
    const std::vector<SimpleOperator> ops = {SimpleOperator::ADD, SimpleOperator::SUB};
    EXPECT_EQ(ArrayHelper::Add(SimpleOperator::SET, ops),
              (std::vector<SimpleOperator>{SimpleOperator::ADD, SimpleOperator::SUB, SimpleOperator::SET}));
    const std::vector<ItemDropType> drops = {ItemDropType::ITEM, ItemDropType::WEAPON, ItemDropType::ARMOR};
    EXPECT_EQ(ArrayHelper::Remove(1, drops), (std::vector<ItemDropType>{ItemDropType::ITEM, ItemDropType::ARMOR}));

    struct Case {
        engine::EnumValue value;
        int number;
        const char* name;
    };
    for (const Case& c : {Case{SimpleOperator::ADD, 0, "ADD"}, Case{SimpleOperator::SUB, 1, "SUB"},
                          Case{SimpleOperator::SET, 2, "SET"}, Case{ItemDropType::ITEM, 0, "ITEM"},
                          Case{ItemDropType::WEAPON, 1, "WEAPON"}, Case{ItemDropType::ARMOR, 2, "ARMOR"}}) {
        EXPECT_EQ(c.value.value, c.number) << c.name;
        EXPECT_EQ(c.value.name(), c.name);
    }
}

TEST(TupleComparers, EqualByContentAndHashedByXor) {
    Pair<int, float> p1(1, 0.5f);
    Pair<int, float> p2(1, 0.5f);
    using PairCmp = PairEqualityComparer<int, float>;
    EXPECT_TRUE(PairCmp::Equals(p1, p2));
    EXPECT_EQ(PairCmp::GetHashCode(p1), PairCmp::GetHashCode(p2));
    EXPECT_EQ(PairCmp::GetHashCode(p1), std::hash<int>{}(1) ^ std::hash<float>{}(0.5f));
    EXPECT_FALSE(PairCmp::Equals(p1, Pair<int, float>(1, 0.25f)));
    EXPECT_FALSE(PairCmp::Equals(p1, Pair<int, float>(2, 0.5f)));
    EXPECT_EQ(PairCmp::GetHashCode(static_cast<const Pair<int, float>*>(nullptr)), 0u);

    // Usable as an unordered map's hash and key equality.
    std::unordered_map<Pair<int, float>, int, PairCmp, PairCmp> counts;
    ++counts[p1];
    ++counts[p2];
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[p1], 2);

    // Pairs of pointers: two nulls are equal, null and a value not.
    int x = 0;
    EXPECT_TRUE((PairEqualityComparer<int*, int>::Equals({nullptr, 1}, {nullptr, 1})));
    EXPECT_FALSE((PairEqualityComparer<int*, int>::Equals({nullptr, 1}, {&x, 1})));

    VTriple<int, std::string, bool> t(1, "a", true);
    t.setOne(2).setTwo("b").setTri(false);
    using TripleCmp = VTripleEqualityComparer<int, std::string, bool>;
    EXPECT_TRUE(TripleCmp::Equals(t, VTriple<int, std::string, bool>(2, "b", false)));
    for (const auto& other : {VTriple<int, std::string, bool>(3, "b", false), VTriple<int, std::string, bool>(2, "c", false),
                              VTriple<int, std::string, bool>(2, "b", true)})
        EXPECT_FALSE(TripleCmp::Equals(t, other));
    EXPECT_EQ(TripleCmp::GetHashCode(t), std::hash<int>{}(2) ^ std::hash<std::string>{}("b") ^ std::hash<bool>{}(false));
    EXPECT_EQ(TripleCmp::GetHashCode(static_cast<const VTriple<int, std::string, bool>*>(nullptr)), 0u);

    EXPECT_EQ(&NullMark::nullValue(), &NullMark::nullValue());
}

TEST(DataFilter, FakeIdsAndDeactivation) {
    DataFilter filter(3);
    EXPECT_EQ(filter.useFilter, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(filter.filterID, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(filter.nameList.empty());
    EXPECT_TRUE(filter.realID.empty());

    filter.realID = {7, 3, 9};
    for (auto [id, fake] : std::vector<std::pair<int, int>>{{3, 1}, {7, 0}, {9, 2}, {4, 0}})
        EXPECT_EQ(filter.GetFakeID(id), fake) << id;

    filter.useFilter = {true, false, true};
    filter.Deactivate();
    EXPECT_EQ(filter.useFilter, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(DataFilter(-2).useFilter.empty());
}

TEST(CommonUtilityLists, EqualElementByElement) {
    const std::vector<int> empty;
    const std::vector<int> a = {1, 2, 3};
    const std::vector<int> same = {1, 2, 3};
    const std::vector<int> other = {1, 2, 4};
    const std::vector<int> shorter = {1, 2};
    struct Case {
        const std::vector<int>* a;
        const std::vector<int>* b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, true}, {&empty, &empty, true}, {nullptr, &empty, false}, {&empty, nullptr, false},
        {&a, &same, true},        {&a, &other, false},    {&a, &shorter, false},    {&shorter, &a, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(CommonUtility::isEqualList(cases[i].a, cases[i].b), cases[i].equal) << i;
}
