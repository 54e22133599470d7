/*
 * Fills the tooltips of offer rewards from the game's tables and settings. Items and heroes are
 * looked up by the roll's id once, in the constructor, and their getters fall back to empty texts
 * and Common rarity when no record was found. Experience reads the player settings on each call,
 * and buildings use the record they were given.
 */
#include "game/store/iap_reward_tooltip_data.h"

#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/item_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/player_settings.h"

namespace Qel::UI {

using GameData::RarityType;

// Roll is declared before Item and so is initialized first. Item must read the id through the
// member, since the parameter has already been moved from.
IAPItemRewardTooltipData::IAPItemRewardTooltipData(std::shared_ptr<const GameData::IIAPRewardRollInfo> roll)
    : Roll(std::move(roll)), Item(GameData::Tables().ItemData.Data.GetOr(Roll->GetId()))
{
}

RarityType IAPItemRewardTooltipData::GetRarity() const
{
    // An item's rarity comes from the roll, whereas a hero's comes from its record.
    return Item ? Roll->GetRarity() : RarityType::Common;
}

std::string IAPItemRewardTooltipData::GetIcon() const
{
    return Item ? Item->Sprite : "";
}

std::string IAPItemRewardTooltipData::GetTitle() const
{
    return Item ? Item->Name : "";
}

std::string IAPItemRewardTooltipData::GetDescription() const
{
    return Item ? Item->Description : "";
}

std::string IAPItemRewardTooltipData::GetSubtitle() const
{
    return Item ? Item->EffectPreview : "";
}

std::vector<FormatArg> IAPItemRewardTooltipData::GetSubtitleValues() const
{
    if (!Item) {
        return {};
    }
    // The order matters to the subtitle's text: the first stat's range is the first value, the
    // second stat's the second.
    return {Item->GetMinMaxValues(Item->FirstStatType, Roll->GetRarity(), Roll->GetLevel()),
            Item->GetMinMaxValues(Item->SecondStatType, Roll->GetRarity(), Roll->GetLevel())};
}

// Only the hero's record is kept, so the roll need not outlive the constructor.
IAPHeroRewardTooltipData::IAPHeroRewardTooltipData(const GameData::IIAPRewardRollInfo& roll)
    : Hero(GameData::Tables().HeroData.Data.GetOr(roll.GetId()))
{
}

RarityType IAPHeroRewardTooltipData::GetRarity() const
{
    return Hero ? Hero->Rarity : RarityType::Common;
}

std::string IAPHeroRewardTooltipData::GetIcon() const
{
    return Hero ? Hero->FaceSprite : "";
}

std::string IAPHeroRewardTooltipData::GetTitle() const
{
    return Hero ? Hero->Name : "";
}

std::string IAPHeroRewardTooltipData::GetDescription() const
{
    return Hero ? Hero->Flavour : "";
}

std::string IAPExperienceRewardTooltipData::GetIcon() const
{
    return GameSettingsHolder::Instance().PlayerSettings.ExperienceIconAddress;
}

std::string IAPExperienceRewardTooltipData::GetTitle() const
{
    return GameSettingsHolder::Instance().PlayerSettings.ExperienceTitleLocalizationKey;
}

std::string IAPExperienceRewardTooltipData::GetDescription() const
{
    return GameSettingsHolder::Instance().PlayerSettings.ExperienceDescriptionLocalizationKey;
}

// The building getters have no empty form: Data must be set when the tooltip is made.
std::string IAPBuildingRewardTooltipData::GetIcon() const
{
    return Data->IconTexture;
}

std::string IAPBuildingRewardTooltipData::GetTitle() const
{
    return Data->Title;
}

std::string IAPBuildingRewardTooltipData::GetDescription() const
{
    return Data->Description;
}

} // namespace Qel::UI
