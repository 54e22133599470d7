#include "game/gamedata/ability_description_parser.h"

#include "foundation/string_utility.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/status_effect_data.h"

#include <algorithm>
#include <utility>

namespace Qel::GameData::AbilityDescriptionParser {
namespace {

constexpr std::string_view TagStart = "<abilityProp.";

/// Gives the text that stands for one property of a component at a rank.
using ValueHandlerBase = std::string (*)(const AbilityComponent& data, int rank);

/// The bold name of a status; nothing for none.
std::string PrepareValue(const std::string& statusString)
{
    return statusString.empty() ? "" : Tables().StatusEffectData.Data.at(statusString)->GetBoldName();
}

std::string ValueHandler(const AbilityComponent& data, int rank)
{
    return StringFormat::GetPercentNoSign(data.Value.GetValue(rank));
}

std::string ChanceHandler(const AbilityComponent& data, int rank)
{
    return StringFormat::GetPercentNoSign(data.Chance.GetValue(rank));
}

std::string IgnoreArmourHandler(const AbilityComponent& data, int rank)
{
    return StringFormat::GetPercentNoSign(data.IgnoreArmour.GetValue(rank));
}

std::string AddCritChanceHandler(const AbilityComponent& data, int rank)
{
    return StringFormat::GetPercentNoSign(data.AddCritChance.GetValue(rank));
}

std::string CountHandler(const AbilityComponent& data, int)
{
    return std::to_string(data.Count);
}

std::string StatusHandler(const AbilityComponent& data, int)
{
    return PrepareValue(data.Status);
}

std::string StatusConditionHandler(const AbilityComponent& data, int)
{
    return PrepareValue(data.StatusCondition);
}

std::string SelfStatusConditionHandler(const AbilityComponent& data, int)
{
    return PrepareValue(data.SelfStatusCondition);
}

/// The handler of a property word, spelled exactly; null for a word that reads as itself.
ValueHandlerBase CreateValueHandler(std::string_view valueType)
{
    static constexpr std::pair<std::string_view, ValueHandlerBase> handlers[] = {
        {"Value", ValueHandler},
        {"Chance", ChanceHandler},
        {"IgnoreArmour", IgnoreArmourHandler},
        {"AddCritChance", AddCritChanceHandler},
        {"Count", CountHandler},
        {"Status", StatusHandler},
        {"StatusCondition", StatusConditionHandler},
        {"SelfStatusCondition", SelfStatusConditionHandler},
    };
    const auto found = std::ranges::find(handlers, valueType, &std::pair<std::string_view, ValueHandlerBase>::first);
    return found == std::end(handlers) ? nullptr : found->second;
}

/// The text of a tag's body, TYPE.PROPERTY or TYPE.PROPERTY.ORDER.
std::string AbilityProperty(std::string_view input, const AbilityData& sourceData, int rank)
{
    const std::vector<std::string> parts = Split(input, '.');
    const auto type = TryParseEnum<AbilityComponent::ComponentType>(parts[0]);
    const bool isSpelledExactly = type && (EnumName(*type) == parts[0] || TryParseInt(parts[0]));
    if (!isSpelledExactly || parts.size() < 2) {
        throw std::invalid_argument(fmt::format("{}: the tag {}{}> needs a component type and a property",
                                                sourceData.DescriptionFormat, TagStart, input));
    }
    const std::string& valueType = parts[1];
    int order = parts.size() > 2 ? TryParseInt(parts[2]).value_or(0) : 0;
    for (const AbilityComponent& component : sourceData.Components) {
        if (component.Type != *type) {
            continue;
        }
        if (order < 1) {
            const ValueHandlerBase handler = CreateValueHandler(valueType);
            return handler ? handler(component, rank) : valueType;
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
            const std::string value = AbilityProperty(text.substr(body, end - body), abilityData, rank);
            text.replace(start, end + 1 - start, value);
            resume = start + value.size();
        }
        start = text.find(TagStart, resume);
    }
    return text;
}

} // namespace Qel::GameData::AbilityDescriptionParser
