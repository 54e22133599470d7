/*
 * Measures rewards against the room for heroes, items and currencies, and builds the warning when
 * something is short. Heroes and items are each summed into one count and compared with a cap,
 * while every currency keeps its own need. Rewards have to be added before the questions are
 * asked. A shortage leads through GetBuildingData to PrepareWarning, where a building that can be
 * improved makes the warning open at once and anything else leaves it waiting.
 */
#include "game/economy/rewards/space_checker_kinds.h"

#include "engine/ui/push_button.h"
#include "game/base/buildings/building_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/mission_defaults.h"

#include <algorithm>
#include <utility>

namespace Qel::UI {

using Currency::CurrencyType;
using Missions::IMissionReward;
using Missions::ResourceMissionReward;

SpaceWarning StoredRewardsSpaceChecker::PrepareWarning(const BuildingRow& storage,
                                                       const Callback<>& popupDismissed) const
{
    const bool hasUpgrades =
        storage && BuildingManager::Instance().ImprovementsHelper.HasImprovementsForType(storage->Type);
    InsufficientSpacePopupHolder holder;
    holder.IsHighPriority = hasUpgrades;
    // The lambda holds copies of the settings, the storage pointer and the callback, so the
    // warning can be opened after this checker is gone. Calling PopupSettings inside the lambda
    // would capture this and break that.
    holder.ShowPopup = [=, settings = PopupSettings()] { CreatePopup(settings, storage, popupDismissed, hasUpgrades); };
    // Has to follow both assignments, since it reads the priority and calls ShowPopup. A
    // high-priority holder goes back already shown, which is what stops the loops that collect
    // warnings.
    holder.TryAutoShowPopup(*this);
    return holder;
}

// WasShown is still false on return, so the popup opens only when the caller goes on to one of the
// holder's Try methods.
InsufficientSpacePopupHolder StoredRewardsSpaceChecker::GetAndShowPopup(std::function<void()> popupToShow)
{
    InsufficientSpacePopupHolder holder;
    holder.IsHighPriority = true;
    holder.ShowPopup = std::move(popupToShow);
    return holder;
}

bool StoredRewardsSpaceChecker::IsSpent(const IMissionReward& reward) const
{
    // A first-time hero is given whenever the player lacks that hero.
    return Mission && Mission->IsCompleted && !reward.IsOrdinary() && !Missions::IsHeroReward(reward);
}

void StoredRewardsSpaceChecker::CreatePopup(const GenericTwoButtonPopupSettings& settings, const BuildingRow& storage,
                                            const Callback<>& popupDismissed, bool hasUpgrades)
{
    const auto onCreate = [](GenericTwoButtonPopup& popup, bool canImprove) {
        // The flag is true only with a non-null storage, so an enabled Button2 has a building to
        // improve.
        popup.Button2->SetInteractable(canImprove);
        popup.IsCloseButtonShown(true);
    };
    GenericTwoButtonPopup::Create(settings, popupDismissed,
                                  {AppOwner(), [storage] { HandleInsufficientSpaceResolveSelection(storage); }},
                                  {onCreate, hasUpgrades});
}

void StoredRewardsSpaceChecker::HandleInsufficientSpaceResolveSelection(const BuildingRow& storage)
{
    PopupRoot::Instance().CloseAllButCurrent();
    BuildingManager::Instance().ImprovementsHelper.SuggestImprovementFor(storage);
}

bool SingleIntSpaceAvailabilityChecker::IsSpaceAvailable() const
{
    // An exact fit passes: with a cap of 50 and 48 held, 2 more fit and 3 do not. A sum that
    // wrapped to a negative number would wrongly pass, hence the saturating add.
    return Cap() >= SaturatingAdd(CurrentCount(), Count);
}

bool SingleIntSpaceAvailabilityChecker::IsPopupNeeded(const DefaultRewardsSpacePopupNeededArgs&) const
{
    return !IsSpaceAvailable();
}

SingleIntSpaceAvailabilityChecker::BuildingRow
SingleIntSpaceAvailabilityChecker::GetBuildingData(const DefaultRewardsSpacePopupNeededArgs&) const
{
    return BuildingManager::GetBuildingDataByType(GetStorageType(), true);
}

void SingleIntSpaceAvailabilityChecker::AddReward(const IMissionReward& reward)
{
    // Only this overload leaves out spent rewards; an amount passed directly is counted whatever
    // the mission's state.
    if (!IsSpent(reward)) {
        AddReward(reward, reward.GetData().Count);
    }
}

void SingleIntSpaceAvailabilityChecker::AddReward(const IMissionReward& reward, int amount)
{
    if (reward.IsApplicable()) {
        Count = SaturatingAdd(Count, amount);
    }
}

const GenericTwoButtonPopupSettings& HeroSpaceAvailabilityChecker::PopupSettings() const
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    return Mission ? settings.MissionDefaults.HeroOverflowWarningPopupSettings
                   : settings.GameSettings.GoalHeroOverflowWarningPopupSettings;
}

int HeroSpaceAvailabilityChecker::CurrentCount() const
{
    return Hero::HeroManager::Instance().CurrentHeroCount();
}

int HeroSpaceAvailabilityChecker::Cap() const
{
    return Hero::HeroManager::Instance().GetHeroStorageCap();
}

const GenericTwoButtonPopupSettings& ItemSpaceAvailabilityChecker::PopupSettings() const
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    return Mission ? settings.MissionDefaults.ItemOverflowWarningPopupSettings
                   : settings.GameSettings.GoalItemOverflowWarningPopupSettings;
}

int ItemSpaceAvailabilityChecker::CurrentCount() const
{
    return Item::ItemManager::Instance().CurrentItemCount();
}

int ItemSpaceAvailabilityChecker::Cap() const
{
    return Item::ItemManager::Instance().GetItemStorageCap();
}

const GenericTwoButtonPopupSettings& ResourceSpaceAvailabilityChecker::PopupSettings() const
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    return Mission ? settings.MissionDefaults.ResourceOverflowWarningPopupSettings
                   : settings.GameSettings.GoalResourceOverflowWarningPopupSettings;
}

bool ResourceSpaceAvailabilityChecker::IsSpaceAvailable() const
{
    // Each currency is measured against its own space, so spare room in one never covers another.
    // No needs at all count as space.
    return std::all_of(ResourceRequirementAmounts.begin(), ResourceRequirementAmounts.end(),
                       [](const auto& need) { return IsResourceSufficient(need); });
}

// The inherited version would ask once, about a default pair with an amount of 0, so this one asks
// about each needed currency. It stops at the first warning that opened, because asking again
// could open another.
SpaceWarning
ResourceSpaceAvailabilityChecker::ShowInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const
{
    SpaceWarning last;
    for (const auto& need : ResourceRequirementAmounts) {
        if (SpaceWarning warning =
                ShowInsufficientSpacePopupIfNeededInternal({.ResourceCount = need}, popupDismissed)) {
            if (warning->IsShown()) {
                return warning;
            }
            last = std::move(warning);
        }
    }
    return last;
}

bool ResourceSpaceAvailabilityChecker::IsPopupNeeded(const ResourceRewardsSpacePopupNeededArgs& args) const
{
    return !IsResourceSufficient(args.ResourceCount);
}

void ResourceSpaceAvailabilityChecker::AddReward(const IMissionReward& reward)
{
    const auto* resource = dynamic_cast<const ResourceMissionReward*>(&reward);
    if (!resource || !Mission || IsSpent(reward)) {
        return;
    }
    // The cost is taken off once, from the first food reward. With a cost of 10 and food rewards
    // of 15 and 20, the need becomes 5 and then 25; a skipped mission needs room for all 35.
    const bool isFirstFood =
        resource->CurrencyType == CurrencyType::Food && !ResourceRequirementAmounts.contains(CurrencyType::Food);
    const int cost = isFirstFood && !IsMissionSkipped ? Mission->FoodCost : 0;
    // The difference may be negative and is stored as it is: food of 5 at a cost of 10 gives -5,
    // and a further 20 brings the need to 15.
    AddReward(reward, SaturatingSubtract(reward.GetData().Count, cost));
}

void ResourceSpaceAvailabilityChecker::AddReward(const IMissionReward& reward, int amount)
{
    if (const auto* resource = dynamic_cast<const ResourceMissionReward*>(&reward)) {
        // This makes the entry even for an amount of 0 or less, and its presence tells the
        // one-argument overload that the food cost is already taken.
        int& needed = ResourceRequirementAmounts[resource->CurrencyType];
        needed = SaturatingAdd(needed, amount);
    }
}

bool ResourceSpaceAvailabilityChecker::IsResourceSufficient(const std::pair<CurrencyType, int>& need)
{
    return CurrencyManager::Instance().GetRemainingSpace(need.first) >= need.second;
}

ResourceSpaceAvailabilityChecker::BuildingRow
ResourceSpaceAvailabilityChecker::GetBuildingData(const ResourceRewardsSpacePopupNeededArgs& args) const
{
    switch (args.ResourceCount.first) {
    case CurrencyType::Food:
        return BuildingManager::GetBuildingDataByType(Base::BuildingType::StorageFood, true);
    case CurrencyType::Materials:
        return BuildingManager::GetBuildingDataByType(Base::BuildingType::StorageMaterial, true);
    default:
        // Without a building PrepareWarning gives the warning low priority, so a shortage of any
        // other currency waits for the caller to open it.
        return nullptr;
    }
}

} // namespace Qel::UI
