// Fills the numbers and names of an ability into its description.
//
// A tag reads <abilityProp.TYPE.PROPERTY> or <abilityProp.TYPE.PROPERTY.N>, on one line, and stands for a property of
// the ability's component of that type (the Nth such, from 0):
// - Value, Chance, IgnoreArmour, AddCritChance: a whole percentage, without the sign;
// - Count: the number;
// - Status, StatusCondition, SelfStatusCondition: the status's name in bold.
// An unknown property shows as itself, and a missing component as "?".
#pragma once

#include <string>

namespace Qel::GameData {
struct AbilityData;
}

namespace Qel::GameData::AbilityDescriptionParser {

/// Throws for a tag without a known type and a property, and for a status that does not exist.
std::string GenerateAbilityDescription(const AbilityData& abilityData, int rank);

} // namespace Qel::GameData::AbilityDescriptionParser
