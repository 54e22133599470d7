#include "game/gamedata/ability_description_parser.h"

#include "foundation/string_utility.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"

namespace Qel::GameData::AbilityDescriptionParser {
namespace {

constexpr std::string_view TagStart = "<abilityProp.";

std::string StatusName(const std::string& statusId)
{
    return statusId.empty() ? "" : Tables().StatusEffectData.Data.at(statusId)->GetBoldName();
}

std::string DescribeProperty(const AbilityComponent& component, const std::string& property, int rank)
{
    if (property == "Value") {
        return StringFormat::GetPercentNoSign(component.Value.GetValue(rank));
    }
    if (property == "Chance") {
        return StringFormat::GetPercentNoSign(component.Chance.GetValue(rank));
    }
    if (property == "IgnoreArmour") {
        return StringFormat::GetPercentNoSign(component.IgnoreArmour.GetValue(rank));
    }
    if (property == "AddCritChance") {
        return StringFormat::GetPercentNoSign(component.AddCritChance.GetValue(rank));
    }
    if (property == "Count") {
        return std::to_string(component.Count);
    }
    if (property == "Status") {
        return StatusName(component.Status);
    }
    if (property == "StatusCondition") {
        return StatusName(component.StatusCondition);
    }
    if (property == "SelfStatusCondition") {
        return StatusName(component.SelfStatusCondition);
    }
    return property;
}

std::string Evaluate(std::string_view body, const AbilityData& ability, int rank)
{
    const std::vector<std::string> parts = Split(body, '.');
    const auto type = TryParseEnum<AbilityComponent::ComponentType>(parts[0]);
    const bool isSpelledExactly = type && (EnumName(*type) == parts[0] || TryParseInt(parts[0]));
    if (!isSpelledExactly || parts.size() < 2) {
        throw std::invalid_argument(fmt::format("{}: the tag {}{}> needs a component type and a property",
                                                ability.DescriptionFormat, TagStart, body));
    }
    int order = parts.size() > 2 ? TryParseInt(parts[2]).value_or(0) : 0;
    for (const AbilityComponent& component : ability.Components) {
        if (component.Type != *type) {
            continue;
        }
        if (order < 1) {
            return DescribeProperty(component, parts[1], rank);
        }
        --order;
    }
    return "?";
}

} // namespace

std::string GenerateAbilityDescription(const AbilityData& abilityData, int rank)
{
    std::string text = Localization::LocalizationManager::Instance().GetText(abilityData.DescriptionFormat);
    std::size_t start = text.find(TagStart);
    while (start != std::string::npos) {
        const std::size_t body = start + TagStart.size();
        const std::size_t end = text.find_first_of(">\n", body);
        std::size_t resume = body;
        if (end != std::string::npos && text[end] == '>') {
            const std::string value = Evaluate(text.substr(body, end - body), abilityData, rank);
            text.replace(start, end + 1 - start, value);
            resume = start + value.size();
        }
        start = text.find(TagStart, resume);
    }
    return text;
}

} // namespace Qel::GameData::AbilityDescriptionParser
