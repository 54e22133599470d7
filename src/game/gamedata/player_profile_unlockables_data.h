// The portraits and frames of the player's profile, each unlocked by a goal.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/player_profile_unlockable_type.h"
#include "game/ui/tooltip_data_source.h"

namespace Qel::GameData {

/// Its tooltip describes the goal, and has no texts while that is not active.
struct PlayerProfileUnlockablesData : UI::ITooltipDataSource {
    std::string AssetAddress;
    std::string BackgroundAddress;
    PlayerProfileUnlockableType Type{};
    TextKey CategoryNameKey;
    /// Empty for one that is there from the start.
    std::string RequiredGoalId;
    QEL_JSON(AssetAddress, BackgroundAddress, Type, CategoryNameKey, RequiredGoalId)

    RarityType GetRarity() const override { return RarityType::None; }
    std::string GetCustomFrame() const override { return BackgroundAddress; }
    std::string GetIcon() const override { return AssetAddress; }
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::vector<FormatArg> GetDescriptionValues() const override;
    bool ShouldShowFrame() const override { return Type == PlayerProfileUnlockableType::Frame; }
};

class PlayerProfileUnlockablesDataParser : public DataParser<DataMap<PlayerProfileUnlockablesData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
