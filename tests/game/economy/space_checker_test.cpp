#include "game/economy/rewards/space_checker_kinds.h"

#include <gtest/gtest.h>

namespace Qel::UI {
namespace {

TEST(SpaceWarnings, AWrappedPopupWaitsAsAHighPriorityWarningAndOpensOnce)
{
    int opened = 0;
    InsufficientSpacePopupHolder holder = StoredRewardsSpaceChecker::GetAndShowPopup([&opened] { ++opened; });
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(holder.IsShown());
    // A chest's checker shows no warning by itself, so the caller shows it, by its priority.
    const LootboxSpaceAvailabilityChecker caller;
    EXPECT_FALSE(holder.TryShowLowPriorityPopup(caller));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(holder.TryShowHighPriorityPopup(caller));
    EXPECT_TRUE(holder.TryShowPopupIfExists());
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace Qel::UI
