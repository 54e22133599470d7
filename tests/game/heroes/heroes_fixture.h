// A small world of four heroes and a few items, most of them with ranges of one value.
#pragma once

#include "game/core/save/save_data.h"
#include "game/events/hero_events.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "support/rules_test.h"

namespace Qel::Testing {

using GameData::ItemStatType;
using GameData::RarityType;
using Hero::BaseHero;
using Hero::ItemSlotType;
using Item::BaseItem;

// Fills the hero and item tables through the constructor and gives the tests short helpers to
// recruit, gain, equip, save and load. The managers and the save data are reached through
// Instance(), so the helpers are static and work on the same state as the code under test.
class HeroesFixture : public RulesTest {
protected:
    // Levels count from 0 in code and from 1 on display, so the top level is 39, shown as 40. Keep
    // it equal to MaxHeroLevel.
    static constexpr int LevelCount = 40;

    HeroesFixture()
    {
        // The expected costs in the tests agree with base + level^exp / div, rounded up. At level
        // 4 a hero costs 10 + 16 / 4 = 14 food and 1 + 4 / 2 = 3 supplies; at level 1 an item
        // costs 7 + 1 / 2, hence 8 material.
        Configure(R"({"MaxHeroLevel": 40, "BaseHeroStorage": 4, "BaseItemStorage": 20, "HeroPowerModifier": 0.5,
            "HeroUpgradeFoodCostBase": 10, "HeroUpgradeFoodCostExp": 2, "HeroUpgradeFoodCostDiv": 4,
            "HeroUpgradeSpecialCostBase": 1, "HeroUpgradeSpecialCostExp": 1, "HeroUpgradeSpecialCostDiv": 2,
            "HeroUpgradeDurationBase": 60, "HeroUpgradeDurationMult": 10, "HeroUpgradeDurationLevelDiv": 10,
            "ItemUpgradeDurationBase": 5, "ItemUpgradeDurationMult": 3, "ItemUpgradeDurationLevelDiv": 4,
            "ItemUpgradeMatCostBase": 7, "ItemUpgradeMatCostExp": 2, "ItemUpgradeMatCostDiv": 2,
            "ItemUpgradeDustCostBase": 2, "ItemUpgradeDustCostExp": 1, "ItemUpgradeDustCostDiv": 1,
            "HeroPriceCommonMultiplier": 0.5, "HeroRefundPremiumToFoodRatio": 10})");
        LoadHeroes(R"({
            "ada": {"Class": "Tank", "Perk": "stout", "MaxRank": 3, "BasePrice": 100, "ShopCurrency": "Food",
                    "PoseAtlas": "ada", "AttackAbility": "hit", "SpecialAbility": "hit", "SpecialUnlockLevel": 5,
                    "UltimateAbility": "missing"},
            "bo": {"Class": "Support", "Perk": "cheer", "MaxRank": 1, "BasePrice": 7, "ShopCurrency": "Premium"},
            "cy": {"Class": "Offence"}, "di": {"Class": "Offence"}, "ed": {"Class": "Offence"}})");
        // The ranks are levels as displayed: a hero of level 19 is shown as 20 and meets the
        // second rank, which costs ada 250.
        Table("heroEvolve", R"({"EvolveRanks": [10, 20, 30], "ada": [100, 250, 600], "bo": [5, 6, 7]})");
        Table("abilities", R"({"hit": {}})");
        Table("statusEffects", R"({"haste": {"Type": "Haste", "IsGood": true}, "poison": {"Type": "Poison"},
                                   "status.taunt": {"Type": "Taunt"}})");
        // In "cheer" only the first component applies to the class. "keen" has no status of its
        // own, yet brings Taunt into the tooltip of an item that carries it.
        Table("perks", R"({
            "stout": {"Components": [{"Type": "Health", "Value": 0.1, "ApplyToClass": true, "ClassType": "Tank"}]},
            "cheer": {"Components": [{"Type": "Health", "Value": 0.05, "ApplyToClass": true, "ClassType": "Tank"},
                                     {"Type": "Health", "Value": 0.5, "ClassType": "Tank"}]},
            "keen": {"Components": [{"Type": "IgnoreTaunt"}]}})");
        // A row applies to the level as displayed, so the 1.5 and the 2 of row 2 work on items of
        // level 1. The 9 in row 1 must not show up in the stats of a fresh item.
        Table("item_scaling", R"([{"Level": 1, "Damage": 9}, {"Level": 2, "Damage": 1.5, "Health": 2}, {"Level": 3}])");
        // Where minimum and maximum are equal, the random roll cannot change the result and tests
        // can expect exact numbers. The Epic damage of the sword is the exception, with a real
        // range from 20 to 40.
        Table("items", R"({
            "sword": {"Type": "Weapon", "FirstStatType": "Damage", "SecondStatType": "CritChance",
                      "MinDamageCommon": 10.4, "MaxDamageCommon": 10.4, "MinDamageEpic": 20, "MaxDamageEpic": 40,
                      "MinCritChanceCommon": 0.053, "MaxCritChanceCommon": 0.053},
            "bun": {"Type": "Medicine", "FirstStatType": "Health", "SecondStatType": "Empty", "MinHealthCommon": 40,
                    "MaxHealthCommon": 40, "MinHealthRare": 60, "MaxHealthRare": 60},
            "boots": {"Type": "Defence", "FirstStatType": "Speed", "SecondStatType": "Empty", "MinSpeedCommon": 0.25,
                      "MaxSpeedCommon": 0.25, "Status": "haste", "ApplyStatusOnHitChance": 0.25},
            "fang": {"Type": "Damage", "FirstStatType": "StatusDamage", "SecondStatType": "Empty", "Status": "poison",
                     "StatusDamage": 0.25, "ChanceToResist": 0.5, "StatusEfficiency": 0.75, "IgnoreArmour": 0.5,
                     "ApplyStatusOnHitChance": 0.5, "Unblockable": true, "IgnoreTaunt": true},
            "pearl": {"Type": "Relic", "FirstStatType": "Perk", "SecondStatType": "Empty", "Perk": "keen"}})");
        Items().CleanUp();
    }

    static Hero::HeroManager& Heroes() { return Hero::HeroManager::Instance(); }
    static Item::ItemManager& Items() { return Item::ItemManager::Instance(); }

    // For a hero already owned this returns the one in the roster and ignores the level, so tests
    // also use it as a plain getter.
    static std::shared_ptr<BaseHero> Recruit(const std::string& id, int level = 0)
    {
        Heroes().TryCreateAndAddHero(id, level, "mission");
        return Heroes().GetHeroInstance(id);
    }

    // Returns null when the storage is full.
    static std::shared_ptr<BaseItem> Gain(const std::string& id, int level = 0, RarityType rarity = RarityType::Common)
    {
        return Items().TryCreateAndAddItem(id, level, rarity, "mission");
    }

    // The item must not be null. It is handed back so that a test can gain, equip and keep it in
    // one expression.
    static std::shared_ptr<BaseItem> Wear(BaseHero& hero, ItemSlotType slot, std::shared_ptr<BaseItem> item)
    {
        hero.EquipItem(slot, item->GetInstanceId());
        return item;
    }

    /// Loads the records as the start of the game does.
    static void Load(const UserData::Records& records)
    {
        SaveData& save = SaveData::Instance();
        // The records come first, because the item manager and the heroes are set up from them.
        // Items go before heroes, whose records refer to their equipment by instance id.
        save.Load(records);
        Items().Init();
        for (const auto& [id, hero] : save.DataHero) {
            // The id is only the key of a hero's record and not part of its content, so it is
            // passed in here.
            hero->Setup(id, save);
        }
    }

    // Writes the present state out and reads it back, so whatever is not in the records is lost on
    // the way.
    static void Reload() { Load(SaveData::Instance().GenerateDataForUploading()); }

private:
    /// Everyone has 300 health, and 10 more with each level.
    static void LoadHeroes(std::string_view json)
    {
        Json levels = Json::Array();
        for (int level = 0; level < LevelCount; ++level) {
            // The index is the level: level 0 has 300 health, level 1 has 310 and level 39 has
            // 690. Damage, armour and speed stay flat, so a change in them must come from
            // equipment or perks.
            levels.Append(Json::Object({{"Health", 300 + 10 * level}, {"Damage", 50}, {"Armour", 20}, {"Speed", 10}}));
        }
        Json heroes = Json::Parse(json);
        for (auto& [id, hero] : heroes.Members()) {
            hero.Set("Levels", levels);
        }
        Table("heroMain", heroes.Write());
    }
};

} // namespace Qel::Testing
