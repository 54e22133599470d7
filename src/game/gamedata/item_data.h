// The kinds of item: their prices, and the ranges within which their stats are rolled.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"

#include <optional>

namespace Qel::Item {
struct ItemStats;
}

namespace Qel::GameData {

struct StatRange {
    float Min = 0;
    float Max = 0;
};

struct ItemStatData {
    /// The bounds within which each ranged stat is rolled, at level 0, for each rarity.
    float MinHealthCommon = 0, MaxHealthCommon = 0, MinHealthRare = 0, MaxHealthRare = 0, MinHealthEpic = 0,
          MaxHealthEpic = 0, MinHealthLegendary = 0, MaxHealthLegendary = 0;
    float MinDamageCommon = 0, MaxDamageCommon = 0, MinDamageRare = 0, MaxDamageRare = 0, MinDamageEpic = 0,
          MaxDamageEpic = 0, MinDamageLegendary = 0, MaxDamageLegendary = 0;
    float MinArmourCommon = 0, MaxArmourCommon = 0, MinArmourRare = 0, MaxArmourRare = 0, MinArmourEpic = 0,
          MaxArmourEpic = 0, MinArmourLegendary = 0, MaxArmourLegendary = 0;
    float MinSpeedCommon = 0, MaxSpeedCommon = 0, MinSpeedRare = 0, MaxSpeedRare = 0, MinSpeedEpic = 0,
          MaxSpeedEpic = 0, MinSpeedLegendary = 0, MaxSpeedLegendary = 0;
    float MinCritChanceCommon = 0, MaxCritChanceCommon = 0, MinCritChanceRare = 0, MaxCritChanceRare = 0,
          MinCritChanceEpic = 0, MaxCritChanceEpic = 0, MinCritChanceLegendary = 0, MaxCritChanceLegendary = 0;
    float MinCritDamageCommon = 0, MaxCritDamageCommon = 0, MinCritDamageRare = 0, MaxCritDamageRare = 0,
          MinCritDamageEpic = 0, MaxCritDamageEpic = 0, MinCritDamageLegendary = 0, MaxCritDamageLegendary = 0;
    float MinDodgeChanceCommon = 0, MaxDodgeChanceCommon = 0, MinDodgeChanceRare = 0, MaxDodgeChanceRare = 0,
          MinDodgeChanceEpic = 0, MaxDodgeChanceEpic = 0, MinDodgeChanceLegendary = 0, MaxDodgeChanceLegendary = 0;
    float MinBlockChanceCommon = 0, MaxBlockChanceCommon = 0, MinBlockChanceRare = 0, MaxBlockChanceRare = 0,
          MinBlockChanceEpic = 0, MaxBlockChanceEpic = 0, MinBlockChanceLegendary = 0, MaxBlockChanceLegendary = 0;
    float MinBlockAmountCommon = 0, MaxBlockAmountCommon = 0, MinBlockAmountRare = 0, MaxBlockAmountRare = 0,
          MinBlockAmountEpic = 0, MaxBlockAmountEpic = 0, MinBlockAmountLegendary = 0, MaxBlockAmountLegendary = 0;
    float MinResistanceCommon = 0, MaxResistanceCommon = 0, MinResistanceRare = 0, MaxResistanceRare = 0,
          MinResistanceEpic = 0, MaxResistanceEpic = 0, MinResistanceLegendary = 0, MaxResistanceLegendary = 0;

    float StatusDamage = 0;
    float ApplyStatusOnHitChance = 0;
    float IgnoreArmour = 0;
    float ChanceToResist = 0;
    float StatusEfficiency = 0;
    std::string Perk;
    std::string Status;
    bool Unblockable = false;
    bool Undodgeable = false;
    bool IgnoreTaunt = false;
    QEL_JSON(MinHealthCommon, MaxHealthCommon, MinHealthRare, MaxHealthRare, MinHealthEpic, MaxHealthEpic,
             MinHealthLegendary, MaxHealthLegendary, MinDamageCommon, MaxDamageCommon, MinDamageRare, MaxDamageRare,
             MinDamageEpic, MaxDamageEpic, MinDamageLegendary, MaxDamageLegendary, MinArmourCommon, MaxArmourCommon,
             MinArmourRare, MaxArmourRare, MinArmourEpic, MaxArmourEpic, MinArmourLegendary, MaxArmourLegendary,
             MinSpeedCommon, MaxSpeedCommon, MinSpeedRare, MaxSpeedRare, MinSpeedEpic, MaxSpeedEpic, MinSpeedLegendary,
             MaxSpeedLegendary, MinCritChanceCommon, MaxCritChanceCommon, MinCritChanceRare, MaxCritChanceRare,
             MinCritChanceEpic, MaxCritChanceEpic, MinCritChanceLegendary, MaxCritChanceLegendary, MinCritDamageCommon,
             MaxCritDamageCommon, MinCritDamageRare, MaxCritDamageRare, MinCritDamageEpic, MaxCritDamageEpic,
             MinCritDamageLegendary, MaxCritDamageLegendary, MinDodgeChanceCommon, MaxDodgeChanceCommon,
             MinDodgeChanceRare, MaxDodgeChanceRare, MinDodgeChanceEpic, MaxDodgeChanceEpic, MinDodgeChanceLegendary,
             MaxDodgeChanceLegendary, MinBlockChanceCommon, MaxBlockChanceCommon, MinBlockChanceRare,
             MaxBlockChanceRare, MinBlockChanceEpic, MaxBlockChanceEpic, MinBlockChanceLegendary,
             MaxBlockChanceLegendary, MinBlockAmountCommon, MaxBlockAmountCommon, MinBlockAmountRare,
             MaxBlockAmountRare, MinBlockAmountEpic, MaxBlockAmountEpic, MinBlockAmountLegendary,
             MaxBlockAmountLegendary, MinResistanceCommon, MaxResistanceCommon, MinResistanceRare, MaxResistanceRare,
             MinResistanceEpic, MaxResistanceEpic, MinResistanceLegendary, MaxResistanceLegendary, StatusDamage,
             ApplyStatusOnHitChance, IgnoreArmour, ChanceToResist, StatusEfficiency, Perk, Status, Unblockable,
             Undodgeable, IgnoreTaunt)

    /// The Min bound (`minValue`) or the Max bound of a stat for a rarity. Any rarity but Rare, Epic and Legendary
    /// reads the Common bounds.
    float GetBaseHealth(RarityType rarity, bool minValue) const;
    float GetBaseDamage(RarityType rarity, bool minValue) const;
    float GetBaseArmour(RarityType rarity, bool minValue) const;
    float GetBaseSpeed(RarityType rarity, bool minValue) const;
    float GetBaseCritChance(RarityType rarity, bool minValue) const;
    float GetBaseCritDamage(RarityType rarity, bool minValue) const;
    float GetBaseDodgeChance(RarityType rarity, bool minValue) const;
    float GetBaseBlockChance(RarityType rarity, bool minValue) const;
    float GetBaseBlockAmount(RarityType rarity, bool minValue) const;
    float GetBaseResistance(RarityType rarity, bool minValue) const;

    /// At level 0. A flat stat has equal bounds; Perk and Empty have none.
    std::optional<StatRange> GetBaseRange(RarityType rarity, ItemStatType statType) const;
    /// `statRoll` runs from 0, the bottom of the range, to 1.
    float GetStatValue(RarityType rarity, ItemStatType statType, float statRoll) const;
    /// Two fresh rolls and the flat values. The ranged stats are left for the item to fill in.
    Item::ItemStats Roll() const;
};

/// Levels count from 0. The item's id is the record's key.
struct ItemData {
    using ItemStatType = GameData::ItemStatType;
    using SlotType = GameData::SlotType;

    TextKey Name;
    TextKey Description;
    TextKey EffectDescription;
    TextKey EffectPreview;
    int MaxLevel = 0;
    RarityType BaseRarity{};
    ItemStatType FirstStatType{};
    ItemStatType SecondStatType{};
    SlotType Type{};
    /// The base price of a Common or Rare item.
    int PriceScrap = 0;
    /// The base price of an Epic or Legendary one.
    int PricePremium = 0;
    std::string Sprite;
    bool Buyable = false;
    QEL_JSON(Name, Description, EffectDescription, EffectPreview, MaxLevel, JsonAs("Rarity", BaseRarity), FirstStatType,
             SecondStatType, Type, PriceScrap, PricePremium, Sprite, Buyable)

    ItemStatData BaseStats;

    const std::string& GetSprite() const { return Sprite; }
    SlotType GetSlotType() const { return Type; }
    float GetPrice(int level, RarityType rarity) const;

    /// What one upgrade of any item costs at that level.
    static int GetUpgradeCostMaterial(int level);
    static int GetUpgradeCostDust(int level);

    /// What scrapping gives back. Every upgrade counts at the price of the present level.
    int GetRefundAmountMaterial(int level, int startingLevel, RarityType rarity) const;
    int GetRefundAmountDust(int level, int startingLevel) const;

    StatRange GetMinMaxStat(ItemStatType type, RarityType rarity, int level) const;
    /// That range as the player reads it: "12-18", or one number; "" for Empty.
    std::string GetMinMaxValues(ItemStatType type, RarityType rarity, int level) const;
};

/// A member that cannot be read keeps its default.
class ItemDataParser : public DataParser<DataMap<ItemData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
