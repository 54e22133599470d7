/*
 * Reads an ability's damage flags, given in the table either as one number or as names joined by
 * commas.
 */
#include "game/gamedata/ability_component.h"

#include "foundation/json.h"
#include "foundation/string_utility.h"

namespace Qel::GameData {

void ReadJsonValue(const Json& json, AbilityComponent::DamageModifiers& modifiers)
{
    using Modifiers = AbilityComponent::DamageModifiers;
    if (!json.IsString()) {
        modifiers = static_cast<Modifiers>(json.AsInt());
        return;
    }
    modifiers = Modifiers::None;
    // "IgnoreTaunt,AlwaysCrit" gives 1 | 4 = 5.
    for (const std::string& name : Split(json.AsString(), ',')) {
        modifiers = modifiers | ParseEnum<Modifiers>(name);
    }
}

} // namespace Qel::GameData
