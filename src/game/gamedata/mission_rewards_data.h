// Reward rows and their sets: the form in which missions, goals, levels, the arena and mail say what they give.
#pragma once

#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/reward_type.h"
#include "game/gamedata/reward_set.h"

#include <optional>

namespace Qel::GameData {

struct MissionRewardsData {
    using RewardType = GameData::RewardType;

    std::string SetId;
    /// The id of an item, a hero or a chest, or the name of a currency.
    std::string RewardId;
    RarityType RewardRarity{};
    RewardType Type{};
    int Count = 0;
    int Level = 0;
    /// Otherwise the kind of reward works out its own level.
    bool IsLevelFixed = false;
    QEL_JSON(SetId, RewardId, RewardRarity, Type, Count, Level, IsLevelFixed)

    /// The count before the last scaling.
    std::optional<int> OriginalCount;

    /// The row as it stands, with no memory of a scaling.
    MissionRewardsData Copy() const;
    /// Becomes a copy of `source`, which may be this row; the count is scaled if it is one of resources.
    void GenerateHardModeRewards(const MissionRewardsData& source, float multiplier);
    void ResetRewards();
};

/// The sets of a table are shared by everything that names them, so a scaling shows everywhere until it is reset.
struct MissionRewardsSet : RewardSet<MissionRewardsData> {
    /// Fills this empty set with scaled copies of the source's rows.
    void GenerateHardModeRewards(const MissionRewardsSet& source, float multiplier);
    /// Scales the resources in place.
    void ModifyRewards(float multiplier);
    void ResetRewards();
};

class MissionRewardsDataParser : public DictionaryDataParser<MissionRewardsSet> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
