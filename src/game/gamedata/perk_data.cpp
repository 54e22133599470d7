/*
 * Turns a perk's components into what screens show: texts for the description's placeholders, the
 * statuses that the tooltip explains and the class that the perk is bound to. The texts depend on
 * the language and the status table, so they are built on first request and kept until the
 * language changes. The status table must be filled before that request, because the text for an
 * unknown status is cached as well.
 */
#include "game/gamedata/perk_data.h"

#include "game/core/format/string_format.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"
#include "game/gamedata/table_reading.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"

#include <algorithm>

namespace Qel::GameData {
namespace {

constexpr const char* TauntStatusId = "status.taunt";

std::string ParseStatusName(const std::string& statusId)
{
    // An unknown id gives an empty text, which the caller still adds, so the placeholders after it
    // keep their positions.
    const auto status = Tables().StatusEffectData.Data.GetOr(statusId);
    return status ? status->GetBoldName() : "";
}

std::string ParseClass(ClassType classType)
{
    const std::string& key = Settings::GameSettingsHolder::Instance().HeroDefaults.ClassKeys[classType];
    return "<b>" + Localization::LocalizationManager::Instance().GetText(key) + "</b>";
}

// The order of the steps decides which placeholder gets which text. With Value 0.25, Chance 1,
// TargetHealthBellow 0.5 and a Status, three texts are added: the value, the health threshold and
// the status name.
void AddDescriptionValues(const PerkComponent& component, std::vector<std::string>& values)
{
    const auto addPercent = [&](float ratio, float unused) {
        if (ratio != unused) {
            values.push_back(StringFormat::GetPercentNoSign(ratio));
        }
    };
    addPercent(component.Value, 0);
    addPercent(component.Chance, 1);
    addPercent(component.TargetHealthBellow, 1);
    for (const std::string& id :
         {component.Status, component.StatusCondition, component.SelfStatusCondition, component.TriggerStatus}) {
        if (!id.empty()) {
            values.push_back(ParseStatusName(id));
        }
    }
    if (component.ApplyToClass) {
        values.push_back(ParseClass(component.ClassType));
    }
}

} // namespace

const std::vector<std::string>& PerkData::GetDescriptionsValues() const
{
    const std::string language = Localization::LocalizationManager::Instance().LanguageKey();
    // CachedLanguage starts without a value, so the first call builds the texts. A later rebuild
    // replaces the contents behind references returned earlier.
    if (CachedLanguage != language) {
        std::vector<std::string> values;
        for (const PerkComponent& component : Components) {
            AddDescriptionValues(component, values);
        }
        CachedDescriptionValues = std::move(values);
        CachedLanguage = language;
    }
    return CachedDescriptionValues;
}

DataList<UI::ITooltipDataSource> PerkData::GetTooltipData() const
{
    std::vector<std::string> ids;
    for (const PerkComponent& component : Components) {
        // Empty and repeated ids may go in, since the status table's GetTooltipData drops them.
        ids.insert(ids.end(), {component.Status, component.StatusCondition, component.SelfStatusCondition,
                               component.OnStatus, component.ForEachAllyWithStatus, component.ForEachEnemyWithStatus,
                               component.ForEachStatus, component.TriggerStatus});
        // Such a component need not name the taunt status itself, so its id is added here for the
        // tooltip to explain.
        if (component.Type == PerkComponent::ComponentType::IgnoreTaunt) {
            ids.emplace_back(TauntStatusId);
        }
    }
    return Tables().StatusEffectData.GetTooltipData(ids);
}

bool PerkData::HasComponent(PerkComponent::ComponentType type) const
{
    return std::ranges::find(Components, type, &PerkComponent::Type) != Components.end();
}

ClassType PerkData::GetAffectedClass() const
{
    // When several components are bound to classes, the first in table order decides.
    const auto bound = std::ranges::find_if(Components, &PerkComponent::ApplyToClass);
    return bound == Components.end() ? ClassType::None : bound->ClassType;
}

void PerkDataParser::Load(const Json& json)
{
    SetData(ReadRecords<PerkData>(json));
}

} // namespace Qel::GameData
