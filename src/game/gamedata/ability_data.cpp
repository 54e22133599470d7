/*
 * Builds an ability's description and tooltip from its components, keeping the last description
 * until another rank or language is asked for, and loads the abilities table.
 */
#include "game/gamedata/ability_data.h"

#include "game/core/localization/localization_manager.h"
#include "game/gamedata/ability_description_parser.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

std::string AbilityData::GetDescription(int rank) const
{
    const std::string language = Localization::LocalizationManager::Instance().LanguageKey();
    if (rank != LastRankRequested || language != LastLanguageRequested) {
        // A faulty tag throws here, before the rank and language are noted, so the old text stays
        // paired with its old key.
        CachedDescription = AbilityDescriptionParser::GenerateAbilityDescription(*this, rank);
        LastRankRequested = rank;
        LastLanguageRequested = language;
    }
    return CachedDescription;
}

DataList<UI::ITooltipDataSource> AbilityData::GetTooltipData() const
{
    std::vector<std::string> ids;
    for (const AbilityComponent& component : Components) {
        if (component.Type == AbilityComponent::ComponentType::ApplyStatus) {
            ids.push_back(component.Status);
        }
        // Empty and repeated ids are passed on as they are.
        ids.insert(ids.end(), {component.StatusCondition, component.SelfStatusCondition});
    }
    return Tables().StatusEffectData.GetTooltipData(ids);
}

void AbilityDataParser::Load(const Json& json)
{
    SetData(ReadRecords<AbilityData>(json));
}

} // namespace Qel::GameData
