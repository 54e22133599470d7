#include "foundation/ordered_map.h"
#include "foundation/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Qel {
namespace {

TEST(OrderedMap, KeepsOrderAndReferencesThroughChurn)
{
    OrderedMap<int, int> map{{-1, 5}};
    const int* first = &map.at(-1);
    std::vector<int> expected{-1};
    for (int step = 0; step < 3000; ++step) {
        const int key = step * step % 101;
        if (map.erase(key)) {
            std::erase(expected, key);
        } else {
            map[key] = key;
            expected.push_back(key);
        }
        ASSERT_EQ(map.Keys(), expected);
    }
    EXPECT_EQ(map.Find(-1), first);
    EXPECT_TRUE(std::ranges::all_of(map, [&](const auto& entry) { return map.contains(entry.first); }));
}

TEST(OrderedMap, ThrowsRatherThanMisbehaves)
{
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_THROW(std::as_const(map)["z"], std::out_of_range);
    EXPECT_THROW(map.Add("a", 2), std::invalid_argument);

    auto walk = map.erase(map.begin());
    EXPECT_EQ((++walk)->first, "c");
    map.Set("d", 4);
    EXPECT_THROW(++walk, std::logic_error);
}

TEST(SerializableDictionary, ReusesTheSlotFreedLastAndNeverAddsOnLookup)
{
    SerializableDictionary<int, int> map{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    map.erase(0);
    map.erase(2);
    for (const int key : {7, 8, 9}) {
        map.Add(key, key);
    }
    EXPECT_EQ(map.AsDictionary().Keys(), (std::vector{8, 1, 7, 3, 9}));
    EXPECT_THROW(map[2], std::out_of_range);
    EXPECT_EQ(PrimeHelper::GetPrime(7199370), 7199371);
    EXPECT_EQ(PrimeHelper::ExpandPrime(7199369), 14398753);
}

} // namespace
} // namespace Qel
