// What an item, a hero, the player's experience or a building among the rewards of an offer is, for its tooltip. The
// currencies have theirs in iap_resource_reward_tooltip_data.h.
#pragma once

#include "game/ui/tooltip_data_source.h"

#include <memory>

namespace Qel::GameData {
class IIAPRewardRollInfo;
struct BuildingData;
struct HeroData;
struct ItemData;
} // namespace Qel::GameData

namespace Qel::UI {

/// An item that names no record is an empty tooltip of a common frame.
class IAPItemRewardTooltipData : public ITooltipDataSource {
public:
    explicit IAPItemRewardTooltipData(std::shared_ptr<const GameData::IIAPRewardRollInfo> roll);

    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    std::string GetSubtitle() const override;
    /// The ranges of the item's two stats at the roll's rarity and level.
    std::vector<FormatArg> GetSubtitleValues() const override;
    bool ShouldShowFrame() const override { return true; }

    const std::shared_ptr<const GameData::IIAPRewardRollInfo> Roll;
    /// Null when the id is unknown.
    const std::shared_ptr<const GameData::ItemData> Item;
};

class IAPHeroRewardTooltipData : public ITooltipDataSource {
public:
    explicit IAPHeroRewardTooltipData(const GameData::IIAPRewardRollInfo& roll);

    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    /// Null when the id is unknown.
    const std::shared_ptr<const GameData::HeroData> Hero;
};

class IAPExperienceRewardTooltipData : public ITooltipDataSource {
public:
    GameData::RarityType GetRarity() const override { return GameData::RarityType::None; }
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }
};

class IAPBuildingRewardTooltipData : public ITooltipDataSource {
public:
    explicit IAPBuildingRewardTooltipData(std::shared_ptr<const GameData::BuildingData> data) : Data(std::move(data)) {}

    GameData::RarityType GetRarity() const override { return GameData::RarityType::None; }
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    const std::shared_ptr<const GameData::BuildingData> Data;
};

} // namespace Qel::UI
