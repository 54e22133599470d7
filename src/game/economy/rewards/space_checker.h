// Tells whether a batch of rewards fits the player's storage, and warns when it does not.
#pragma once

#include "foundation/callback.h"
#include "game/gamedata/enums/reward_type.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Qel::Missions {
class IMissionReward;
}

namespace Qel::UI {

class IRewardsSpaceAvailabilityChecker;

/// A warning that is ready to open, and opens at most once. Each Try tells whether its rule lets it be open.
class InsufficientSpacePopupHolder {
public:
    /// If the checker shows warnings of this priority by itself.
    bool TryAutoShowPopup(const IRewardsSpaceAvailabilityChecker& checker);
    /// If it does not.
    bool TryShowPopupFrom(const IRewardsSpaceAvailabilityChecker& checker);
    bool TryShowHighPriorityPopup(const IRewardsSpaceAvailabilityChecker& checker);
    bool TryShowLowPriorityPopup(const IRewardsSpaceAvailabilityChecker& checker);
    bool TryShowPopupIfExists();
    bool IsShown() const { return WasShown; }

    /// The storage that is short can still be improved.
    bool IsHighPriority = false;
    /// Captures only values.
    std::function<void()> ShowPopup;

private:
    bool WasShown = false;
};

using SpaceWarning = std::optional<InsufficientSpacePopupHolder>;

/// It is filled once, and reads the balances and caps anew at every question.
class IRewardsSpaceAvailabilityChecker {
public:
    virtual ~IRewardsSpaceAvailabilityChecker() = default;

    virtual bool IsSpaceAvailable() const = 0;
    virtual bool IsHighPriorityPopupsAutoShow() const { return true; }
    virtual bool IsLowPriorityPopupsAutoShow() const { return false; }
    /// Nothing for a mixed batch.
    virtual std::optional<GameData::RewardType> GetRewardType() const = 0;
    /// Nothing when the batch fits. `popupDismissed` runs if the player takes the rewards regardless.
    virtual SpaceWarning ShowInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const = 0;
    /// A mission's reward, which counts only if the mission would give it.
    virtual void AddReward(const Missions::IMissionReward& reward) = 0;
    virtual void AddReward(const Missions::IMissionReward& reward, int amount) = 0;
};

using SpaceCheckerPtr = std::shared_ptr<IRewardsSpaceAvailabilityChecker>;

/// Fits when all of its children do.
class CompositeRewardsSpaceAvailabilityChecker final : public IRewardsSpaceAvailabilityChecker {
public:
    explicit CompositeRewardsSpaceAvailabilityChecker(std::vector<SpaceCheckerPtr> checkers = {})
        : AvailabilityCheckers(std::move(checkers))
    {
    }

    void AddChecker(SpaceCheckerPtr checker) { AvailabilityCheckers.push_back(std::move(checker)); }
    /// The warning of the first child that has one, whether it opened or not.
    SpaceWarning ShowSingleInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const;

    bool IsSpaceAvailable() const override;
    std::optional<GameData::RewardType> GetRewardType() const override { return std::nullopt; }
    /// The first warning that opens, or else the last that waits.
    SpaceWarning ShowInsufficientSpacePopupIfNeeded(const Callback<>& popupDismissed) const override;
    void AddReward(const Missions::IMissionReward& reward) override;
    void AddReward(const Missions::IMissionReward& reward, int amount) override;

private:
    IRewardsSpaceAvailabilityChecker* FindCheckerFor(const Missions::IMissionReward& reward) const;

    std::vector<SpaceCheckerPtr> AvailabilityCheckers;
};

/// The kind of checker that counts a reward: event heroes share the roster with all others.
constexpr GameData::RewardType GetStorageKind(GameData::RewardType type)
{
    return type == GameData::RewardType::EventHero ? GameData::RewardType::Hero : type;
}

/// What checkers need to know of the mission whose rewards they test.
struct RewardingMission {
    bool IsCompleted = false;
    int FoodCost = 0;
};

} // namespace Qel::UI
