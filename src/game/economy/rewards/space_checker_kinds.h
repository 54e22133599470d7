// The space checker of each kind of reward. The factory is the way to get one.
#pragma once

#include "foundation/ordered_map.h"
#include "game/base/building_type.h"
#include "game/economy/currency_type.h"
#include "game/economy/rewards/space_checker.h"

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::UI {

struct GenericTwoButtonPopupSettings;

/// What a warning is about, for a checker that may raise one for each of several storages.
struct IRewardsSpacePopupNeededArgs {};

/// A checker of one storage has one warning, which needs nothing more.
struct DefaultRewardsSpacePopupNeededArgs : IRewardsSpacePopupNeededArgs {};

/// A currency and the amount of it that must fit.
struct ResourceRewardsSpacePopupNeededArgs : IRewardsSpacePopupNeededArgs {
    std::pair<Currency::CurrencyType, int> ResourceCount;
};

/// For rewards that a building stores. Its warning offers to take them regardless, or to improve that building.
/// This part is the same whatever a warning is about.
class StoredRewardsSpaceChecker : public IRewardsSpaceAvailabilityChecker {
public:
    explicit StoredRewardsSpaceChecker(std::optional<RewardingMission> mission) : Mission(mission) {}

    /// A warning of high priority that opens `popupToShow` once it is shown. It shows nothing itself.
    static InsufficientSpacePopupHolder GetAndShowPopup(std::function<void()> popupToShow);

protected:
    using BuildingRow = std::shared_ptr<GameData::BuildingData>;

    virtual const GenericTwoButtonPopupSettings& PopupSettings() const = 0;
    /// Opens at once if the storage can be improved. Null stands for a storage that no building raises.
    SpaceWarning PrepareWarning(const BuildingRow& storage, const Callback<>& popupDismissed) const;
    /// A first-time reward that the mission will not give again.
    bool IsSpent(const Missions::IMissionReward& reward) const;

    /// Nothing for the rewards of goals, days, gifts and mail.
    const std::optional<RewardingMission> Mission;

private:
    static void CreatePopup(const GenericTwoButtonPopupSettings& settings, const BuildingRow& storage,
                            const Callback<>& popupDismissed, bool hasUpgrades);
    static void HandleInsufficientSpaceResolveSelection(const BuildingRow& storage);
};

/// A checker whose warnings are told apart by `Args`.
template <std::derived_from<IRewardsSpacePopupNeededArgs> Args>
class GenericRewardsSpaceAvailabilityChecker : public StoredRewardsSpaceChecker {
public:
    using StoredRewardsSpaceChecker::StoredRewardsSpaceChecker;

    /// The warning of the default arguments.
    SpaceWarning ShowInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const override
    {
        return ShowInsufficientSpacePopupIfNeededInternal(Args{}, popupDismissed);
    }

protected:
    virtual bool IsPopupNeeded(const Args& args) const = 0;
    /// The storage that the warning offers to improve, looked up only when a warning is needed.
    virtual BuildingRow GetBuildingData(const Args& args) const = 0;

    /// Nothing when no warning is needed.
    SpaceWarning ShowInsufficientSpacePopupIfNeededInternal(const Args& args, const Callback<>& popupDismissed) const
    {
        if (!IsPopupNeeded(args)) {
            return std::nullopt;
        }
        return PrepareWarning(GetBuildingData(args), popupDismissed);
    }
};

/// For things that each take one place.
class SingleIntSpaceAvailabilityChecker
    : public GenericRewardsSpaceAvailabilityChecker<DefaultRewardsSpacePopupNeededArgs> {
public:
    using GenericRewardsSpaceAvailabilityChecker::GenericRewardsSpaceAvailabilityChecker;

    bool IsSpaceAvailable() const override;
    void AddReward(const Missions::IMissionReward& reward) override;
    void AddReward(const Missions::IMissionReward& reward, int amount) override;

private:
    bool IsPopupNeeded(const DefaultRewardsSpacePopupNeededArgs& args) const override;
    BuildingRow GetBuildingData(const DefaultRewardsSpacePopupNeededArgs& args) const override;
    virtual int CurrentCount() const = 0;
    virtual int Cap() const = 0;
    virtual Base::BuildingType GetStorageType() const = 0;

    int Count = 0;
};

class HeroSpaceAvailabilityChecker final : public SingleIntSpaceAvailabilityChecker {
public:
    using SingleIntSpaceAvailabilityChecker::SingleIntSpaceAvailabilityChecker;

    std::optional<GameData::RewardType> GetRewardType() const override { return GameData::RewardType::Hero; }

private:
    const GenericTwoButtonPopupSettings& PopupSettings() const override;
    int CurrentCount() const override;
    int Cap() const override;
    Base::BuildingType GetStorageType() const override { return Base::BuildingType::HeroStorage; }
};

class ItemSpaceAvailabilityChecker final : public SingleIntSpaceAvailabilityChecker {
public:
    using SingleIntSpaceAvailabilityChecker::SingleIntSpaceAvailabilityChecker;

    std::optional<GameData::RewardType> GetRewardType() const override { return GameData::RewardType::Item; }

private:
    const GenericTwoButtonPopupSettings& PopupSettings() const override;
    int CurrentCount() const override;
    int Cap() const override;
    Base::BuildingType GetStorageType() const override { return Base::BuildingType::ItemStorage; }
};

class ResourceSpaceAvailabilityChecker final
    : public GenericRewardsSpaceAvailabilityChecker<ResourceRewardsSpacePopupNeededArgs> {
public:
    ResourceSpaceAvailabilityChecker(std::optional<RewardingMission> targetMission, bool isSkipping)
        : GenericRewardsSpaceAvailabilityChecker(targetMission), IsMissionSkipped(isSkipping)
    {
    }

    bool IsSpaceAvailable() const override;
    std::optional<GameData::RewardType> GetRewardType() const override { return GameData::RewardType::Resources; }
    /// That of the first short currency whose storage can be improved, or else that of the last short one.
    SpaceWarning ShowInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const override;
    /// A mission that is fought needs room only for the food that it gives beyond its cost.
    void AddReward(const Missions::IMissionReward& reward) override;
    void AddReward(const Missions::IMissionReward& reward, int amount) override;

private:
    const GenericTwoButtonPopupSettings& PopupSettings() const override;
    bool IsPopupNeeded(const ResourceRewardsSpacePopupNeededArgs& args) const override;
    BuildingRow GetBuildingData(const ResourceRewardsSpacePopupNeededArgs& args) const override;
    static bool IsResourceSufficient(const std::pair<Currency::CurrencyType, int>& need);

    OrderedMap<Currency::CurrencyType, int> ResourceRequirementAmounts;
    bool IsMissionSkipped;
};

/// For rewards that take no room.
template <GameData::RewardType Kind>
class AlwaysAvailableChecker final : public IRewardsSpaceAvailabilityChecker {
public:
    bool IsSpaceAvailable() const override { return true; }
    bool IsHighPriorityPopupsAutoShow() const override { return false; }
    std::optional<GameData::RewardType> GetRewardType() const override { return Kind; }
    SpaceWarning ShowInsufficientSpacePopupIfNeeded(const Callback<>&) const override { return std::nullopt; }
    void AddReward(const Missions::IMissionReward&) override {}
    void AddReward(const Missions::IMissionReward&, int) override {}
};

using LootboxSpaceAvailabilityChecker = AlwaysAvailableChecker<GameData::RewardType::Lootbox>;
using ExperienceSpaceAvailabilityChecker = AlwaysAvailableChecker<GameData::RewardType::Experience>;

} // namespace Qel::UI
