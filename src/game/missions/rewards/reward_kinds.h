// The kinds of reward. One whose id is not in its table has empty texts and is never given.
#pragma once

#include "game/economy/currency_type.h"
#include "game/missions/rewards/mission_reward.h"

namespace Qel::GameData {
struct LootboxData;
}

namespace Qel::Missions {

class ItemMissionReward : public MissionReward {
public:
    using MissionReward::MissionReward;

    bool HasReward() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string GetSubtitle() const override;
    /// The ranges of the two stats.
    std::vector<FormatArg> GetSubtitleValues() const override;
    int GetLevel() const override { return Level; }
    /// Near the level of the party's best hero, unless the row fixes it. Throws for an unknown item.
    void Randomize() override;
    bool ShowLevelInBriefing() const override { return false; }

private:
    void Award(const RewardOccasion& occasion) override;
    int RollLevel() const;

    int Level = 1;
    bool IsRolled = false;
};

class HeroMissionReward : public MissionReward {
public:
    using MissionReward::MissionReward;

    bool HasReward() const override;
    bool IsApplicable() const override;
    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;

protected:
    void Award(const RewardOccasion& occasion) override;
    /// The level, counted from 0, at which the hero joins.
    virtual int GetJoiningLevel() const;
};

bool IsHeroReward(const IMissionReward& reward);

class LootboxMissionReward : public MissionReward {
public:
    LootboxMissionReward(RewardRowPtr rewardsData, bool ordinary);

    bool HasReward() const override { return Lootbox != nullptr; }
    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    /// Null when the row names no lootbox.
    const std::shared_ptr<GameData::LootboxData>& GetLootbox() const { return Lootbox; }

private:
    void Award(const RewardOccasion& occasion) override;

    std::shared_ptr<GameData::LootboxData> Lootbox;
};

/// A reward whose count is an amount: it is given in one go, and fewer stars earn a share of it.
class AmountMissionReward : public MissionReward {
public:
    using MissionReward::MissionReward;

    bool HasReward() const final { return true; }
    void Apply(const RewardOccasion& occasion) final { Award(occasion); }
    bool ShowSmallRewardIcon() const final { return true; }

private:
    void Award(const RewardOccasion& occasion) final;
    virtual void Grant(int amount, Currency::GainType gainType) const = 0;
    virtual std::string GetEarnedName() const = 0;
};

class ResourceMissionReward : public AmountMissionReward {
public:
    /// Throws std::invalid_argument unless the row's id names a currency.
    ResourceMissionReward(RewardRowPtr rewardsData, bool ordinary);

    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    Audio::SfxType GetClaimSound() const override;

    const Currency::CurrencyType CurrencyType;

private:
    void Grant(int amount, Currency::GainType gainType) const override;
    std::string GetEarnedName() const override { return EnumName(CurrencyType); }
};

class ExperienceMissionReward : public AmountMissionReward {
public:
    using AmountMissionReward::AmountMissionReward;

    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;

private:
    void Grant(int amount, Currency::GainType gainType) const override;
    std::string GetEarnedName() const override { return "Experience"; }
};

} // namespace Qel::Missions
