// What the gifts that friends send each other hold.
#pragma once

#include "game/economy/currency_type.h"
#include "game/gamedata/mission_rewards_data.h"

namespace Qel::GameData {

struct GiftRewardsData {
    /// The set that the row belongs to.
    std::string Id;
    std::string RewardId;
    RarityType RewardRarity{};
    RewardType Type{};
    int Count = 0;
    int Level = 0;
    bool IsLevelFixed = false;
    QEL_JSON(Id, RewardId, RewardRarity, Type, Count, Level, IsLevelFixed)

    GiftRewardsData Copy() const { return *this; }
    MissionRewardsData ToRewardRow() const { return {Id, RewardId, RewardRarity, Type, Count, Level, IsLevelFixed}; }
};

struct GiftRewardsSet : RewardSet<GiftRewardsData> {
    /// The friend coins in the gift. Throws for a row of resources that names no currency.
    int GetCurrencyValue() const;

private:
    static Currency::CurrencyType ConvertRewardIdToCurrencyType(std::string_view id);
};

class GiftRewardsParser : public DictionaryDataParser<GiftRewardsSet> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
