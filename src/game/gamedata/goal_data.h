// The goals that the player can be given, with what they count and what they pay.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/goal_type.h"

namespace Qel::GameData {

struct MissionRewardsSet;

struct GoalData {
    std::string Id;
    GoalType Type{};
    int PlayerLevelRequired = 0;
    /// A day has at most one goal of each category.
    int Category = 0;
    GoalConditionType ConditionType{};
    /// The amount to reach is rolled between these two.
    int ConditionMinValue = 0;
    int ConditionMaxValue = 0;
    std::string ConditionTarget;
    std::string RewardIds;
    TextKey Title;
    TextKey Description;
    QEL_JSON(Type, PlayerLevelRequired, Category, ConditionType, ConditionMinValue, ConditionMaxValue, ConditionTarget,
             RewardIds, Title, Description)

    DataList<MissionRewardsSet> Rewards;

    void Initialize(const DataMap<MissionRewardsSet>& rewardData);
    bool IsLifetime() const { return Type == GoalType::Main || Type == GoalType::PlayerProfileUnlockable; }
    /// Whether the player could make progress on it now.
    bool CanBeStarted() const;
};

class GoalDataParser : public DataParser<DataMap<GoalData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
    /// Gives every goal its key as its id.
    void InitIds();
    void InitializeWithRewardsData(const DataMap<MissionRewardsSet>& rewardsData);
};

} // namespace Qel::GameData
