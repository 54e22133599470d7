// The kinds of item: their prices, and the ranges within which their stats are rolled.
#pragma once

#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"

#include <array>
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
    static constexpr std::size_t RangedStatCount = 10;

    /// By ItemStatType, then by rarity. In the table each bound is a member of its own, such as "MinHealthRare".
    std::array<std::array<StatRange, 4>, RangedStatCount> Ranges{};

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
    QEL_JSON(StatusDamage, ApplyStatusOnHitChance, IgnoreArmour, ChanceToResist, StatusEfficiency, Perk, Status,
             Unblockable, Undodgeable, IgnoreTaunt)

    /// At level 0. A flat stat has equal bounds; Perk and Empty have none. An unknown rarity counts as Common.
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

    std::string Name;
    std::string Description;
    std::string EffectDescription;
    std::string EffectPreview;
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
