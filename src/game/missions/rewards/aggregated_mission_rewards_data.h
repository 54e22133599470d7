// Reward sets as the flat list of lines that a screen shows.
#pragma once

#include "game/missions/rewards/mission_reward.h"

#include <vector>

namespace Qel::GameData {
struct MissionRewardsSet;
}

namespace Qel::Missions {

/// One line. It shows as its reward does, but only that reward can be granted.
class AggregatedMissionRewardData final : public IMissionReward {
public:
    AggregatedMissionRewardData(RewardPtr reward, int minimumCount, int maximumCount)
        : Reward(std::move(reward)), MinimumCount(minimumCount), MaximumCount(maximumCount)
    {
    }

    bool IsHeroReward() const;

    /// One number, or the range.
    std::string DisplayedCount() const override;
    /// Throws std::logic_error.
    void Apply(const RewardOccasion& occasion) override;

    const GameData::MissionRewardsData& GetData() const override { return Reward->GetData(); }
    bool IsApplicable() const override { return Reward->IsApplicable(); }
    bool IsOrdinary() const override { return Reward->IsOrdinary(); }
    bool ShowSmallRewardIcon() const override { return Reward->ShowSmallRewardIcon(); }
    int GetLevel() const override { return Reward->GetLevel(); }
    void Randomize() override { Reward->Randomize(); }
    bool ShowLevelInBriefing() const override { return Reward->ShowLevelInBriefing(); }
    Audio::SfxType GetClaimSound() const override { return Reward->GetClaimSound(); }
    GameData::RarityType GetRarity() const override { return Reward->GetRarity(); }
    std::string GetIcon() const override { return Reward->GetIcon(); }
    std::string GetTitle() const override { return Reward->GetTitle(); }
    std::string GetDescription() const override { return Reward->GetDescription(); }
    std::string GetSubtitle() const override { return Reward->GetSubtitle(); }
    std::vector<FormatArg> GetSubtitleValues() const override { return Reward->GetSubtitleValues(); }
    bool ShouldShowFrame() const override { return true; }

    const RewardPtr Reward;
    int MinimumCount;
    int MaximumCount;
    /// Which of the ordinary sets the line comes from, of which each win draws one; -1 for a first win's line.
    int OrdinarySet = -1;
};

/// Heroes whom the player owns are left out, and item levels are rolled, as the lines are made. Rows are never merged.
class AggregatedMissionRewardsData {
public:
    using Rows = std::shared_ptr<GameData::MissionRewardsSet>;
    using Lines = std::vector<std::shared_ptr<AggregatedMissionRewardData>>;

    AggregatedMissionRewardsData() = default;
    /// `firstTimeRewards` may be null. Once `firstTimeCompleted`, only its heroes are still listed.
    AggregatedMissionRewardsData(const std::vector<Rows>& rewards, const Rows& firstTimeRewards,
                                 bool firstTimeCompleted);

    Rows ToRewardSet() const;
    /// Grants every line's reward, without asking about storage.
    void ApplyInFull(Currency::GainType gainType) const;

    /// The first-time lines come first.
    Lines Rewards;

protected:
    void Initialize(const std::vector<Rows>& rewards, const Rows& firstTimeRewards, bool firstTimeCompleted);
    void ProcessRewardSetFirstTime(const GameData::MissionRewardsSet& rewardSet, bool firstTimeCompleted);
    void ProcessRewardSet(const GameData::MissionRewardsSet& rewardSet);
    void ProcessRewardSingle(const RewardRowPtr& row, bool ordinary);
};

} // namespace Qel::Missions
