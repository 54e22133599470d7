// The heroes that a player can own, what it takes to evolve them, and those that the tavern offers.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/enums/hero_stat_type.h"
#include "game/gamedata/fighter_level_data.h"
#include "game/gamedata/shop_data.h"

namespace Qel::GameData {

struct HeroLevelData : FighterLevelData {
    int UpgradeDuration = 0;
    int RankRequired = 0;
    QEL_JSON_DERIVED(FighterLevelData, UpgradeDuration, RankRequired)

    /// 0 for a stat that no level has, such as Power.
    float GetStatByType(HeroStatType statType) const;
};

/// Levels and ranks count from 0. The hero's id is the record's key.
struct HeroData : IShopData {
    using RarityType = GameData::RarityType;
    using ClassType = GameData::ClassType;

    std::string IdleState;
    TextKey Name;
    TextKey Flavour;
    RarityType Rarity{};
    ClassType Class{};
    int MaxRank = 0;
    std::string AttackAbility;
    std::string SpecialAbility;
    std::string UltimateAbility;
    std::string Reaction;
    int SpecialUnlockLevel = 0;
    int UltimateUnlockLevel = 0;
    std::string Perk;
    std::string FaceSprite;
    std::string PoseAtlas;
    Currency::CurrencyType ShopCurrency{};
    std::vector<HeroLevelData> Levels;
    int BasePrice = 0;
    QEL_JSON(IdleState, Name, Flavour, Rarity, Class, MaxRank, AttackAbility, SpecialAbility, UltimateAbility, Reaction,
             SpecialUnlockLevel, UltimateUnlockLevel, Perk, FaceSprite, PoseAtlas, ShopCurrency, Levels, BasePrice)

    RarityType GetRarity() const override { return Rarity; }
    std::string GetSprite() const override { return FaceSprite; }
    std::string GetIdlePoseSprite() const { return PoseAtlas + "[idle]"; }
    int GetPrice(int level) const override;
    Currency::CurrencyType GetCurrency() const override { return ShopCurrency; }
    /// The kind of item that suits the hero's class.
    SlotType GetSlotType() const override;
};

class HeroDataParser : public DictionaryDataParser<HeroData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

/// Element r of each list is about the step from rank r to the next.
struct HeroEvolveData {
    /// Trophies, by hero id.
    OrderedMap<std::string, std::vector<int>> EvolveCosts;
    /// The level needed, counted from 1.
    std::vector<int> EvolveRanks;
};

class HeroEvolveDataParser : public DataParser<HeroEvolveData> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

/// Hero ids.
class TavernDataParser : public DataParser<std::vector<std::string>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
