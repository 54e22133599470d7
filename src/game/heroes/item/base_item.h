// One piece of equipment: a design from the item table, with a level, a rarity and two rolled stats of its own.
//
// Only the rolls are saved, so an item follows the table when that is rebalanced. Levels count from 0.
#pragma once

#include "game/economy/currency_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/heroes/item/item_stats.h"
#include "game/heroes/upgradable.h"

#include <memory>
#include <vector>

namespace Qel::GameData {
struct ItemData;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::UI {
class ITooltipDataSource;
}

namespace Qel::Item {

class BaseItem : public IUpgradable {
public:
    using ItemStats = Item::ItemStats;

    /// A new, freshly rolled item.
    BaseItem(std::shared_ptr<GameData::ItemData> data, int level, std::string itemId, int instanceId,
             GameData::RarityType rarity);
    /// An empty item to be read into; Setup must follow.
    BaseItem() = default;
    /// A clone for a separate party: the same stats, but no history and no place in the workshop.
    explicit BaseItem(const BaseItem& originalItem);
    BaseItem& operator=(const BaseItem&) = delete;

    /// Links an item that was read to the tables. Throws, naming the id, when the item table lacks it.
    void Setup(int instanceId);
    /// Before Setup, for an item that another player wrote: its rolls kept to the range that a roll can have, and
    /// never rolled here.
    void KeepRollsInRange();
    int GetInstanceId() const { return InstanceId; }
    void SetInstance(int instanceId) { InstanceId = instanceId; }
    void OnPreview() { IsNew = false; }
    /// Null when no hero of the roster wears it.
    std::shared_ptr<Hero::BaseHero> GetEquippedHero() const;

    /// 1 when the first is greater, -1 when it is smaller, else 0.
    static int CompareLevel(const BaseItem& item, const BaseItem& otherItem);
    static int CompareRarity(const BaseItem& item, const BaseItem& otherItem);

    // Stats
    GameData::RarityType GetRarity() const { return Rarity; }
    void ChangeRarity(GameData::RarityType newRarity);
    /// At level 0, unrounded.
    const ItemStats& GetBaseStats() const { return BaseStats; }
    const ItemStats& GetCurrentItemLevelStats() const { return Stats; }
    static bool IsStatPercentage(GameData::ItemStatType type) { return ItemStats::IsStatPercentage(type); }
    /// The stat as shown `addLevel` levels from now, which may be negative.
    std::string GetStatDisplayValue(GameData::ItemStatType type, int addLevel = 0) const;
    /// The statuses that the item's tooltip explains.
    std::vector<std::shared_ptr<UI::ITooltipDataSource>> GetTooltipData() const;

    // Upgrading
    int GetLevel() const override { return Level; }
    /// Keeps the level between 0 and the heroes' cap.
    void SetLevel(int level);
    bool IsLevelMaxed() const;
    /// True also when nobody wears the item.
    bool IsHeroLevelHigher() const;
    bool CanLevelUp() const { return !IsLevelMaxed() && IsHeroLevelHigher(); }
    bool CanAffordLevelUp() const;
    Currency::CurrencyType GetDustType() const;
    int GetUpgradeCostDust() const;
    int GetUpgradeCostMaterial() const;
    /// In seconds, before the building's factor.
    int GetUpgradeDuration() const;
    int GetCraftingDuration(const Base::BaseBuilding& building) const;
    bool IsUpgradeDone(DateTime startTime, const Base::BaseBuilding& building) const override;
    int GetUpgradeTimeRemaining(DateTime startTime, const Base::BaseBuilding& building) const override;
    bool IsUpgrading() const override { return IsCrafting; }
    void CompleteUpgrading() override;
    void LevelUp();

    /// Only the item writes these two.
    std::shared_ptr<GameData::ItemData> Data;
    std::string ItemId;

    /// What the item was obtained at, which a refund does not count.
    int StartingLevel = 0;
    bool IsEquipped = false;
    bool IsNew = false;
    /// It was already worn when an equipping goal began, so putting it on again does not count.
    bool WasEquipedBeforeGoal = false;
    bool IsCrafting = false;
    QEL_JSON(JsonAs("l", Level), JsonAs("SL", StartingLevel), JsonAs("i", ItemId), JsonAs("e", IsEquipped),
             JsonAs("n", IsNew), JsonAs("g", WasEquipedBeforeGoal), JsonAs("r", Rarity), JsonAs("s", BaseStats),
             JsonAs("up", IsCrafting))

private:
    void SetBaseStats();
    void RefreshStats();

    int Level = 0;
    GameData::RarityType Rarity{};
    ItemStats BaseStats;
    /// Always BaseStats scaled to Level.
    ItemStats Stats;
    /// The item's key in the save. A market offer has 0 until it is bought.
    int InstanceId = 0;
};

/// Reads a level above the cap as the cap.
void ReadJsonValue(const Json& json, BaseItem& item);

} // namespace Qel::Item
