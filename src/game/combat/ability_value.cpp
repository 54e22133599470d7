/*
 * Turns an ability's stored number into its strength at a given rank, with multipliers from the
 * game configuration; rank 0 gives the stored value back.
 */
#include "game/combat/ability_value.h"

#include "foundation/log.h"
#include "game/gamedata/configuration_data.h"

namespace Qel::Combat {

float AbilityValue::GetValue(int rank) const
{
    const GameData::ConfigurationData& configuration = GameData::Configuration();
    const auto steps = static_cast<float>(rank);
    switch (Scale) {
    case SkillScale::None:
        return Value;
    case SkillScale::X:
        return Value + configuration.HeroSkillMultiplierX * steps;
    case SkillScale::Y:
        // With a value of 50, a multiplier of 0.1 and rank 3 this gives 65, where X would give
        // 50.3.
        return Value + Value * steps * configuration.HeroSkillMultiplierY;
    case SkillScale::Z:
        return Value + Value * steps * configuration.HeroSkillMultiplierZ;
    }
    Log::Warning("Unkown skill scaling: {}", Scale);
    return Value;
}

} // namespace Qel::Combat
