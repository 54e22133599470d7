#include "game/gamedata/ability_description_parser.h"

#include "foundation/regex.h"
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

/// A tag, from "<abilityProp." to the first ">" after it on the same line.
constexpr std::string_view OuterDataRegex = R"(<abilityProp\..*?>)";
/// The body of a tag, between "<abilityProp." and its ">".
constexpr std::string_view InnerDataRegex = R"((?<=<abilityProp\.).*?(?=>))";

/// Gives the text that stands for one property of a component at a rank.
using ValueHandlerBase = std::string (*)(const AbilityComponent& data, int rank);

/// What a tag shows when nothing more is known: a property word that has no handler shows as itself, and a component
/// that the ability does not have as "?".
std::string ValueHandlerUnknown(std::string_view valuePlaceholder)
{
    return std::string(valuePlaceholder);
}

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

/// Names the status that `StatusString` picks out of the component.
template <std::string AbilityComponent::* StatusString>
std::string StatusHandlerBase(const AbilityComponent& data, int)
{
    return PrepareValue(data.*StatusString);
}

constexpr ValueHandlerBase StatusHandler = StatusHandlerBase<&AbilityComponent::Status>;
constexpr ValueHandlerBase StatusConditionHandler = StatusHandlerBase<&AbilityComponent::StatusCondition>;
constexpr ValueHandlerBase SelfStatusConditionHandler = StatusHandlerBase<&AbilityComponent::SelfStatusCondition>;

/// The handler of a property word, spelled exactly; null for a word that has none.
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
        throw std::invalid_argument(fmt::format("{}: the tag <abilityProp.{}> needs a component type and a property",
                                                sourceData.DescriptionFormat, input));
    }
    const std::string& valueType = parts[1];
    int order = parts.size() > 2 ? TryParseInt(parts[2]).value_or(0) : 0;
    for (const AbilityComponent& component : sourceData.Components) {
        if (component.Type != *type) {
            continue;
        }
        if (order < 1) {
            const ValueHandlerBase valueHandler = CreateValueHandler(valueType);
            return valueHandler ? valueHandler(component, rank) : ValueHandlerUnknown(valueType);
        }
        --order;
    }
    return ValueHandlerUnknown("?");
}

/// Evaluates each tag that the outer pattern finds, for one ability at one rank.
struct AbilityRegexEvaluatorState {
    const AbilityData& Ability;
    int Rank;
    const Regex& InnerData;

    std::string Evaluate(std::string_view match) const
    {
        return AbilityProperty(InnerData.Match(match).value_or(""), Ability, Rank);
    }
};

} // namespace

std::string GenerateAbilityDescription(const AbilityData& abilityData, int rank)
{
    const Regex outerData(OuterDataRegex);
    std::string text = Localization::LocalizationManager::Instance().GetText(abilityData.DescriptionFormat);
    if (!outerData.IsMatch(text)) {
        return text;
    }
    const Regex innerData(InnerDataRegex);
    const AbilityRegexEvaluatorState state{abilityData, rank, innerData};
    return outerData.Replace(text, [&state](std::string_view match) { return state.Evaluate(match); });
}

} // namespace Qel::GameData::AbilityDescriptionParser
