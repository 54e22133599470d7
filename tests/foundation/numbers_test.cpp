/*
 * Covers the arithmetic helpers at their edges and the random generator, whose tests use fixed
 * seeds or compare two copies.
 */
#include "foundation/list_extensions.h"
#include "foundation/math_utility.h"
#include "foundation/numbers.h"
#include "foundation/random.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace Qel {
namespace {

TEST(Numbers, RoundingIsDefinedEverywhere)
{
    // The columns part at halves: -2.5 gives -2 to even, -3 away from zero and -2 when cut. NaN
    // becomes 0, and what is too large stops at the limits of int.
    const struct {
        double Value;
        int Even, Away, Truncated;
    } cases[] = {{0.5, 0, 1, 0},
                 {1.5, 2, 2, 1},
                 {-2.5, -2, -3, -2},
                 {NAN, 0, 0, 0},
                 {1e12, INT_MAX, INT_MAX, INT_MAX},
                 {-INFINITY, INT_MIN, INT_MIN, INT_MIN}};
    for (const auto& row : cases) {
        EXPECT_EQ(RoundHalfEven(row.Value), row.Even) << row.Value;
        EXPECT_EQ(RoundHalfAway(row.Value), row.Away) << row.Value;
        EXPECT_EQ(TruncateToInt(row.Value), row.Truncated) << row.Value;
    }
}

TEST(Numbers, SumsSaturate)
{
    EXPECT_EQ(SaturatingAdd(INT_MAX - 1, 5), INT_MAX);
    // The true result is one more than INT_MAX.
    EXPECT_EQ(SaturatingSubtract(0, INT_MIN), INT_MAX);
    EXPECT_EQ(SaturatingMultiply(INT_MAX, -2), INT_MIN);
}

TEST(MathUtility, ASkipIsNeverFreeAndRemapDoesNotClamp)
{
    EXPECT_EQ(MathUtility::GetPremiumCostTimed(0, 0.1f), 1);
    // 79 times 0.1 is 7.9, which is cut to 7.
    EXPECT_EQ(MathUtility::GetPremiumCostTimed(79, 0.1f), 7);
    EXPECT_EQ(MathUtility::Remap(15, 0, 10, 100, 200), 250);
}

TEST(ListExtensions, DistinctByKeepsTheFirstOfEachKey)
{
    // The key is the last digit, so 31 falls to 21 and 2 falls to 12.
    EXPECT_EQ(ListExtensions::DistinctBy(std::vector{21, 12, 31, 43, 2}, [](int n) { return n % 10; }),
              (std::vector{21, 12, 43}));
}

TEST(Random, RangesCoverExactlyTheirBounds)
{
    Random random(1);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        // The upper bound is left out for integers: 3 must not appear in 200 draws.
        seen.insert(random.Range(-1, 3));
        EXPECT_NEAR(random.Range(2.0f, 3.0f), 2.5f, 0.5f);
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Random, NeighbouringSeedsAreUnrelated)
{
    int repeats = 0;
    for (int seed = 0; seed < 1000; ++seed) {
        repeats += (Random(seed).Value() < 0.5f) == (Random(seed + 1).Value() < 0.5f);
    }
    // Unrelated seeds agree about half the time. The standard deviation is near 16, so 60 leaves
    // almost four of them.
    EXPECT_NEAR(repeats, 500, 60);
}

TEST(Random, AScopedSeedLeavesTheSharedSequenceAlone)
{
    // This copy goes on from the same state, which shows what the shared generator would have
    // drawn next without the scope.
    Random untouched = Random::Shared();
    {
        const ScopedRandomSeed seeded(7);
        EXPECT_EQ(Random::Shared().NextBits(), Random(7).NextBits());
    }
    EXPECT_EQ(Random::Shared().NextBits(), untouched.NextBits());
}

} // namespace
} // namespace Qel
