/*
 * Reads the tables of heroes, of evolution costs and of the tavern's offers, and derives from a
 * hero's record its price, its fitting item slot and single stats by type.
 */
#include "game/gamedata/hero_data.h"

#include "foundation/json_reader.h"
#include "foundation/numbers.h"
#include "game/gamedata/by_rarity.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/table_reading.h"

namespace Qel::GameData {

float HeroLevelData::GetStatByType(HeroStatType statType) const
{
    switch (statType) {
    case HeroStatType::Health:
        return static_cast<float>(Health);
    case HeroStatType::Damage:
        return static_cast<float>(Damage);
    case HeroStatType::Armour:
        return static_cast<float>(Armour);
    case HeroStatType::Speed:
        return static_cast<float>(Speed);
    case HeroStatType::EffectResistance:
        return Resistance;
    case HeroStatType::CritChance:
        return CritChance;
    case HeroStatType::CritDamage:
        return CritDamage;
    case HeroStatType::DodgeChance:
        return DodgeChance;
    case HeroStatType::BlockChance:
        return BlockChance;
    case HeroStatType::BlockAmount:
        return BlockAmount;
    default:
        // The caller gets a plain 0, which it cannot tell from a stat that really is 0.
        Log::Warning("Error. Failed to get hero stat by type");
        return 0;
    }
}

int HeroData::GetPrice(int level) const
{
    const ConfigurationData& tuning = Configuration();
    const float factor = ByRarity(Rarity,
                                  {tuning.HeroPriceCommonMultiplier, tuning.HeroPriceRareMultiplier,
                                   tuning.HeroPriceEpicMultiplier, tuning.HeroPriceLegendaryMultiplier},
                                  1.0f);
    // The base price plus a share of it for each level. With a base of 15, a factor of 1.5 and
    // level 1, that is 15 + 22.5 = 37.5, cut to 37; at level 0 it is the base price alone. The
    // product of level and base saturates, so a huge level cannot overflow the int.
    return TruncateToInt(static_cast<float>(BasePrice) +
                         factor * static_cast<float>(SaturatingMultiply(level, BasePrice)));
}

SlotType HeroData::GetSlotType() const
{
    switch (Class) {
    case ClassType::Tank:
        return SlotType::Defence;
    case ClassType::Offence:
        return SlotType::Weapon;
    case ClassType::Support:
        return SlotType::Medicine;
    // Any class other than the three above gets a relic.
    default:
        return SlotType::Relic;
    }
}

void HeroDataParser::Load(const Json& json)
{
    Publish(ReadRecords<HeroData>(json));
}

void HeroEvolveDataParser::Load(const Json& json)
{
    HeroEvolveData evolve;
    // The object is flat: the name EvolveRanks holds the levels needed, and every other name is
    // taken as a hero id with its costs. A new general field would therefore end up as a hero
    // unless it is handled here.
    ForEachEntry(json, [&](const std::string& name, const Json& value) {
        JsonReader reader(value);
        (name == "EvolveRanks" ? evolve.EvolveRanks : evolve.EvolveCosts[name]) = JSONUtility::ParseIntArray(reader);
    });
    // Handed over only when complete, so an exception while reading leaves the earlier data in
    // place.
    SetData(std::move(evolve));
}

void TavernDataParser::Load(const Json& json)
{
    SetData(FromJson<std::vector<std::string>>(json));
}

} // namespace Qel::GameData
