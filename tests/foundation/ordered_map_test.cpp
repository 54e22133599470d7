/*
 * Compares the ordered containers with simple models and checks what they refuse. OrderedMap keeps
 * the order of insertion and stable addresses through additions and removals.
 * SerializableDictionary instead refills freed slots, so its order depends on the removals before
 * it. Both throw when an iterator is advanced after a change that it can't follow.
 */
#include "foundation/ordered_map.h"
#include "foundation/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <tuple>

namespace Qel {
namespace {

TEST(OrderedMap, KeepsOrderAndReferencesThroughChurn)
{
    OrderedMap<int, int> map{{-1, 5}};
    // The loop never produces -1, so this entry stays and its address must not move while others
    // come and go.
    const int* first = &map.at(-1);
    std::vector<int> expected{-1};
    for (int step = 0; step < 3000; ++step) {
        // Squares modulo 101 take only 51 values, so the same keys return again and again and are
        // added and erased by turns.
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

    // Erasing through an iterator gives a usable one at the next entry, here "b". Adding "d" below
    // is what makes it stale.
    auto walk = map.erase(map.begin());
    EXPECT_EQ((++walk)->first, "c");
    map.Set("d", 4);
    EXPECT_THROW(++walk, std::logic_error);
}

TEST(SerializableDictionary, ReusesTheSlotFreedLastAndNeverAddsOnLookup)
{
    SerializableDictionary<int, int> map{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Slots 0 and 2 are freed in that order and reused in reverse: 7 takes slot 2, 8 takes slot 0,
    // and 9 finds none free and goes to the end.
    map.Remove(0);
    map.Remove(2);
    for (const int key : {7, 8, 9}) {
        map.Add(key, key);
    }
    EXPECT_EQ(map.AsDictionary().Keys(), (std::vector{8, 1, 7, 3, 9}));
    EXPECT_THROW(map[2], std::out_of_range);
    EXPECT_EQ(PrimeHelper::GetPrime(7199370), 7199371);
    // The result is the prime used after doubling: twice 7199369 is 14398738.
    EXPECT_EQ(PrimeHelper::ExpandPrime(7199369), 14398753);
}

QEL_ENUM(Shade, Pale, Deep);

TEST(SerializableDictionary, ReadsAsAuthoredAndRefusesWhatCannotBeDone)
{
    SerializableDictionary<Shade, std::string> map{{Shade::Pale, "white"}};
    // A failed lookup overwrites the old text too, so a caller can't mistake it for a result.
    std::string found = "stale";
    EXPECT_FALSE(map.TryGetValue(Shade::Deep, found));
    EXPECT_EQ(found, "");
    EXPECT_TRUE(map.TryGetValue(Shade::Pale, found));
    EXPECT_EQ(found, "white");
    // The fallback is returned without being stored, as the throw for the same key below shows.
    EXPECT_EQ(map.Item(Shade::Deep, "grey"), "grey");
    EXPECT_TRUE(map.ContainsKey(Shade::Pale));
    EXPECT_TRUE(map.ContainsValue("white"));
    EXPECT_FALSE(map.ContainsValue("black"));
    try {
        std::ignore = map[Shade::Deep];
        ADD_FAILURE();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Deep");
    }

    // A pair is contained only with its value, but removed whatever its value.
    const std::pair<Shade, std::string> other{Shade::Pale, "ivory"};
    EXPECT_FALSE(map.Contains(other));
    map.Add(Shade::Deep, "black");
    auto walk = map.GetEnumerator();
    // Replacing the value of a present key is enough to make the enumerator stale.
    map.Set(Shade::Deep, "navy");
    EXPECT_THROW(++walk, std::logic_error);
    EXPECT_TRUE(map.Remove(other));
    EXPECT_EQ(map.Count(), 1);

    std::vector<std::pair<Shade, std::string>> copy(3);
    map.CopyTo(copy, 2);
    EXPECT_EQ(copy[2], (std::pair<Shade, std::string>{Shade::Deep, "navy"}));
    // Gives the message of the refusal, or an empty text when the copy went through.
    const auto refusal = [&](int index, std::span<std::pair<Shade, std::string>> into) {
        try {
            map.CopyTo(into, index);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(refusal(4, copy), "index = 4 array.Length = 3");
    EXPECT_EQ(refusal(-1, copy), "index = -1 array.Length = 3");
    // Index 3 equals the length and passes the range check, but leaves no room for the one entry.
    // Once the map is empty, the same index is accepted.
    EXPECT_EQ(refusal(3, copy), "The number of elements in the dictionary (1) is greater than the available space "
                                "from index to the end of the destination array 3.");
    map.Clear();
    EXPECT_EQ(refusal(3, copy), "");
}

} // namespace
} // namespace Qel
