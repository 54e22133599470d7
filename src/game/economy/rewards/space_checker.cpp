/*
 * Decides when a prepared storage warning may open, and lets several checkers answer as one. A
 * holder compares its own priority with the checker's auto-show flags, and every path to the popup
 * ends in TryShowPopupIfExists, which marks it as shown. The composite hands each reward to the
 * child of its kind, and asks its children in their stored order for space or for a warning.
 */
#include "game/economy/rewards/space_checker.h"

#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/mission_reward.h"

#include <algorithm>

namespace Qel::UI {

using Missions::IMissionReward;

bool InsufficientSpacePopupHolder::TryAutoShowPopup(const IRewardsSpaceAvailabilityChecker& checker)
{
    const bool showsByItself =
        IsHighPriority ? checker.IsHighPriorityPopupsAutoShow() : checker.IsLowPriorityPopupsAutoShow();
    return showsByItself && TryShowPopupIfExists();
}

bool InsufficientSpacePopupHolder::TryShowPopupFrom(const IRewardsSpaceAvailabilityChecker& checker)
{
    return TryShowHighPriorityPopup(checker) || TryShowLowPriorityPopup(checker);
}

bool InsufficientSpacePopupHolder::TryShowHighPriorityPopup(const IRewardsSpaceAvailabilityChecker& checker)
{
    return IsHighPriority && !checker.IsHighPriorityPopupsAutoShow() && TryShowPopupIfExists();
}

bool InsufficientSpacePopupHolder::TryShowLowPriorityPopup(const IRewardsSpaceAvailabilityChecker& checker)
{
    return !IsHighPriority && !checker.IsLowPriorityPopupsAutoShow() && TryShowPopupIfExists();
}

bool InsufficientSpacePopupHolder::TryShowPopupIfExists()
{
    // An empty ShowPopup leaves the flag false and so gives false; a second call skips the popup
    // yet still gives true.
    if (!WasShown && ShowPopup) {
        ShowPopup();
        WasShown = true;
    }
    return WasShown;
}

bool CompositeRewardsSpaceAvailabilityChecker::IsSpaceAvailable() const
{
    return std::ranges::all_of(AvailabilityCheckers, &IRewardsSpaceAvailabilityChecker::IsSpaceAvailable);
}

SpaceWarning
CompositeRewardsSpaceAvailabilityChecker::ShowInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const
{
    SpaceWarning waiting;
    for (const SpaceCheckerPtr& child : AvailabilityCheckers) {
        if (SpaceWarning warning = child->ShowInsufficientSpacePopupIfNeeded(popupDismissed)) {
            // Asking a child may already have opened its popup, so the loop stops there before a
            // second one can open. A high-priority warning is opened here only if its child leaves
            // that to the caller.
            if (warning->IsShown() || warning->TryShowHighPriorityPopup(*child)) {
                return warning;
            }
            // When two children have low-priority warnings, the second replaces the first and goes
            // back unopened.
            waiting = std::move(warning);
        }
    }
    return waiting;
}

SpaceWarning CompositeRewardsSpaceAvailabilityChecker::ShowSingleInsufficientSpacePopupIfNeeded(
    const Callback<>& popupDismissed) const
{
    for (const SpaceCheckerPtr& child : AvailabilityCheckers) {
        if (SpaceWarning warning = child->ShowInsufficientSpacePopupIfNeeded(popupDismissed)) {
            return warning;
        }
    }
    return std::nullopt;
}

void CompositeRewardsSpaceAvailabilityChecker::AddReward(const IMissionReward& reward)
{
    if (auto* checker = FindCheckerFor(reward)) {
        checker->AddReward(reward);
    }
}

void CompositeRewardsSpaceAvailabilityChecker::AddReward(const IMissionReward& reward, int amount)
{
    if (auto* checker = FindCheckerFor(reward)) {
        checker->AddReward(reward, amount);
    }
}

IRewardsSpaceAvailabilityChecker*
CompositeRewardsSpaceAvailabilityChecker::FindCheckerFor(const IMissionReward& reward) const
{
    const std::optional kind = GetStorageKind(reward.GetData().Type);
    // A nested composite has no kind and never matches, so rewards do not reach its children; a
    // reward whose kind has no checker is dropped.
    const auto found = std::ranges::find(AvailabilityCheckers, kind, &IRewardsSpaceAvailabilityChecker::GetRewardType);
    return found == AvailabilityCheckers.end() ? nullptr : found->get();
}

} // namespace Qel::UI
