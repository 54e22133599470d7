// One hero: of the roster, of a shop preview, of an event, a clone for the dungeon or the arena, or an opponent.
//
// Always held by shared_ptr, since its messages carry it. Levels and ranks count from 0; screens show one more.
#pragma once

#include "foundation/json_fields.h"
#include "foundation/owner.h"
#include "game/combat/rules/combatant.h"
#include "game/combat/rules/fighter_looks.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/hero_stat_type.h"
#include "game/heroes/item/item_stats.h"
#include "game/heroes/item_slot_type.h"
#include "game/heroes/upgradable.h"

#include <vector>

namespace Qel {
class IItemDataProvider;
}
namespace Qel::GameData {
struct HeroData;
struct HeroLevelData;
} // namespace Qel::GameData
namespace Qel::Item {
class BaseItem;
}

namespace Qel::Hero {

class BaseHero : public Combat::ICombatant, public IUpgradable, public std::enable_shared_from_this<BaseHero> {
public:
    using ItemSlotType = Hero::ItemSlotType;

    /// A new hero, whose rank is raised by every threshold that its level has reached. Its items come from the save.
    BaseHero(std::shared_ptr<GameData::HeroData> data, int level, int rank, std::string heroId);
    BaseHero(std::shared_ptr<GameData::HeroData> data, int level, int rank, std::string heroId,
             IItemDataProvider& itemProvider);
    /// An empty hero to be read into; Setup must follow.
    BaseHero() = default;
    /// A clone with the same level, rank and equipment; SetupCloned must follow.
    BaseHero(const BaseHero& hero, IItemDataProvider& dataProvider);
    BaseHero(const BaseHero&) = delete;
    BaseHero& operator=(const BaseHero&) = delete;

    /// Links a hero that was read to the tables. Throws, naming the id, when the hero table lacks it.
    void Setup(std::string id, IItemDataProvider& dataProvider);
    /// Leaves the clone at full health.
    void SetupCloned();
    /// From now on the hero has the average level of the player's four best, and heals whenever that is refreshed.
    void SetAsEventHero();
    bool IsTemporaryEventHero() const { return IsEventHero; }
    void OnPreview() { IsNew = false; }

    /// 1 when the first is greater, -1 when it is smaller, else 0.
    static int CompareLevel(const BaseHero& hero, const BaseHero& otherHero);
    static int CompareRarity(const BaseHero& hero, const BaseHero& otherHero);
    static int ComparePower(const BaseHero& hero, const BaseHero& otherHero);

    // Who it is
    std::string GetId() const override { return Id; }
    std::string GetName() const override;
    int GetLevel() const override { return Level; }
    /// Keeps the level between 0 and the cap.
    void SetLevel(int level);
    bool HasRanks() const override { return true; }
    int GetRank() const override { return Rank; }
    Combat::Faction GetFaction() const override { return Combat::Faction::None; }
    GameData::ClassType GetClass() const override;
    bool IsBoss() const override { return false; }

    // Health
    /// Never above the maximum, which the field may be.
    float GetCurrentHealth() const override;
    void SetHealth(float amount) override { CurrentHealth = amount; }
    void Damage(float damage) override;
    void Heal(float amount) override;
    bool IsDamaged() const;
    bool IsDead() const { return CurrentHealth <= 0; }
    /// A fallen hero counts even before the hospital has taken it in.
    bool IsHospitalized() const { return IsInHospital || IsDead(); }
    /// Applies the health perks of a party, whose empty slots are null. Current health moves with the maximum.
    void InitPerkBonuses(const std::vector<std::shared_ptr<BaseHero>>& party);
    /// For no party at all: drops the bonus and leaves current health alone.
    void InitPerkBonuses(std::nullptr_t) { HealthPerkBonus = 0; }

    // Stats (hero_stats.cpp). A level without a row in the table has the nearest row.
    int GetMaxHealth() const override { return GetMaxHealth(Level); }
    int GetMaxHealth(int level) const;
    /// What the level's row gives, before items and perks.
    int GetMaxHealthWihoutItems(int level) const;
    int GetDamageWithoutItems(int level) const;
    int GetArmourWithoutItems(int level) const;
    float GetResistanceWithoutItems(int level) const;
    /// A copy of the row of the hero's level.
    GameData::HeroLevelData GetCurrentLevelStats() const;
    int GetDamage() const override { return GetDamage(Level); }
    int GetDamage(int level) const;
    int GetArmour() const override { return GetArmour(Level); }
    int GetArmour(int level) const;
    float GetResistance() const override { return GetResistance(Level); }
    float GetResistance(int level) const;
    int GetSpeed() const override;
    float GetCritChance() const override;
    float GetCritDamage() const override;
    float GetDodgeChance() const override;
    float GetBlockChance() const override;
    float GetBlockAmount() const override;
    int GetPower() const override { return GetPower(0); }
    /// The power `add` levels from now, with the items as they are.
    int GetPower(int add) const;
    /// Without items, except for Power.
    float GetStatByType(GameData::HeroStatType statType, int addLevel) const;

    // Whether the items raise a stat
    bool IsHealthModified() const { return ItemStats.Health > 0; }
    bool IsDamageModified() const { return ItemStats.Damage > 0; }
    bool IsArmourModified() const { return ItemStats.Armour > 0; }
    bool IsResistenceModified() const { return ItemStats.Resistance > 0; }
    bool IsSpeedModified() const { return ItemStats.Speed > 0; }
    bool IsCritChanceModified() const { return ItemStats.CritChance > 0; }
    bool IsCritDamageModified() const { return ItemStats.CritDamage > 0; }
    bool IsDodgeChanceModified() const { return ItemStats.DodgeChance > 0; }
    bool IsBlockChanceModified() const { return ItemStats.BlockChance > 0; }
    bool IsBlockAmountModified() const { return ItemStats.BlockAmount > 0; }

    // Abilities and traits
    Combat::MoveSet GenerateMoves() const override;
    bool IsSpecialSkillUnlocked() const;
    bool IsUltimateSkillUnlocked() const;
    /// The hero's own perk with the effects of its items added.
    std::shared_ptr<GameData::PerkData> GetPerk() const override { return ManufactoredPerkData; }
    float GetBonusDamageToStatus(std::string_view status) const override;
    float GetBonusStatusEfficiency(std::string_view status) const override;
    float GetBonusChanceToResist(std::string_view status) const override;
    float GetIgnoreArmour() const override { return ItemStats.IgnoreArmour; }
    bool IsUnblockable() const override { return ItemStats.Unblockable; }
    bool IsUndodgeable() const override { return ItemStats.Undodgeable; }
    bool CanIgnoreTaunt() const override;

    // Equipment (hero_equipment.cpp). Items are named by their instance ids.
    static std::vector<ItemSlotType> AllEquipementSlots() { return EnumValues<ItemSlotType>(); }
    /// Leaves out a class slot that is still locked.
    std::vector<ItemSlotType> EmptyEquipmentSlots() const;
    /// Null for an empty slot, and for an id that the provider does not know.
    std::shared_ptr<Item::BaseItem> GetItemAtSlot(ItemSlotType slot) const;
    bool IsItemEquipped(int itemId, ItemSlotType slot) const;
    bool IsItemEquipped(int itemInstanceId) const;
    /// Whether screens may change this hero's equipment, which its item provider decides.
    bool AllowItemEquip() const;
    /// Does not ask whether the item suits the slot, or who wears it: offer only what the item manager lists.
    void EquipItem(ItemSlotType slot, int itemId);
    void UnequipItem(ItemSlotType slot);
    void UnequipItem(int instanceId);
    /// For a hero that is about to leave: publishes nothing.
    void UnequipAllItems();
    /// Whether there is an item for some empty slot.
    bool CanEquipItems() const;
    /// Whether the slot can be used and an item that nobody wears waits for it, a tap on which would put it on.
    bool HasUnwornItemFor(ItemSlotType slot) const;
    /// The same for any of the hero's slots.
    bool HasUnwornItem() const;
    std::shared_ptr<Item::BaseItem> GetBestItemForSlot(ItemSlotType slot) const;
    /// Returns the slots that it changed.
    std::vector<ItemSlotType> AutoEquipBestEquipment();
    /// Sums the items again. Current health moves with the maximum.
    void UpdateHeroStatsAfterItemChange();

    // Training (hero_progression.cpp)
    bool IsLevelMaxed() const;
    /// The rank needed to train to the next level.
    int GetRankRequired() const;
    bool IsRankTooLowForNextLevel() const { return Rank < GetRankRequired(); }
    bool CanHeroLevelUp() const { return !IsLevelMaxed() && !IsRankTooLowForNextLevel(); }
    /// Whether a step may start now in the training yard; `forceFree` leaves the price out of it.
    bool CanTrain(bool forceFree = false) const;
    bool CanAffordTraining() const;
    int GetUpgradeCostFood() const;
    /// In training supplies.
    int GetUpgradeCostSpecial() const;
    /// In seconds, before the building's factor.
    int GetUpgradeDuration() const;
    int GetTrainingDuration(const Base::BaseBuilding& trainingBuilding) const;
    bool IsUpgradeDone(DateTime trainingStarTime, const Base::BaseBuilding& building) const override;
    int GetUpgradeTimeRemaining(DateTime starTime, const Base::BaseBuilding& building) const override;
    bool IsUpgrading() const override { return IsInTraining; }
    void CompleteUpgrading() override;
    void LevelUp();
    /// Goes to the level cap and the last rank at once.
    void MaxOut();

    // Evolving (hero_progression.cpp)
    bool HasNextEvolveRank() const;
    bool IsRankMaxed() const;
    /// The level cap that the next evolution opens, as screens show it.
    int GetMaxLevelForNextRank() const;
    /// The level from which the hero may evolve; one that nobody reaches once there is no further threshold.
    int EvolveLevelRequirement() const;
    bool IsEvolveLevelRequirementMet() const;
    /// In trophies; nothing when there is no evolution to buy.
    std::optional<int> TryGetEvolveCost() const;
    int EvolveTrophyCost() const { return TryGetEvolveCost().value_or(-1); }
    bool IsEvolveTrophyRequirementMet() const;
    bool CanEvolve() const { return IsEvolveLevelRequirementMet() && IsEvolveTrophyRequirementMet(); }
    bool TryRankUp(bool consumeResources = true);
    /// The step itself, without checks or payment.
    void RankUp();

    /// Whether there is anything to equip, evolve or train.
    bool HeroUpgradesAvailable() const { return CanEquipItems() || CanEvolve() || CanTrain(); }
    /// What selling returns: half of the hero's price and of all that was spent on it since it joined.
    OrderedMap<Currency::CurrencyType, int> GetRefundAmounts() const;

    // Looks and lines
    std::optional<std::string> GetReaction(GameData::ReactionType type) const override
    {
        return Looks.GetReaction(type);
    }
    std::string GetStateImageAddress(Combat::CharacterState state) const override { return Looks.States.at(state); }
    std::string GetCombatViewAddress() const override { return Looks.ViewAddress; }
    std::string GetFaceAddress() const override;
    bool RequiresFlippingParticles() const override { return FlipParticles; }
    bool RequiresFlippingGraphic() const override { return false; }
    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override { return GetFaceAddress(); }
    std::string GetTitle() const override { return GetName(); }
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    // From the tables; only the hero writes these.
    std::shared_ptr<GameData::HeroData> Data;
    std::string Id;
    /// Null when the perk table lacks it.
    std::shared_ptr<GameData::PerkData> Perk;

    // Saved, with the level
    int Rank = 0;
    /// What the hero joined with, which a refund does not count.
    int StartingLevel = 0;
    int StartingRank = 0;
    float CurrentHealth = 0;
    OrderedMap<ItemSlotType, int> EquippedItemIds;
    bool ClassSlotUnlocked = false;
    bool IsInHospital = false;
    bool IsInTraining = false;
    bool IsNew = false;
    QEL_JSON(Level, Rank, JsonAs("SL", StartingLevel), JsonAs("SR", StartingRank), CurrentHealth, EquippedItemIds,
             ClassSlotUnlocked, IsInHospital, IsInTraining, IsNew)

protected:
    bool FlipParticles = false;

private:
    int NextRank() const { return Rank + 1; }
    void Prepare();
    void RefreshEventLevel();
    const GameData::HeroLevelData& GetRow(int level) const;
    void CalculateItemStats();
    void AddItemEffects(const Item::ItemStats& stats);
    void FollowMaxHealth(float healthBefore, int maxBefore);
    /// What the perks of the party add to this hero's health.
    void SetHealthPerkBonus(const std::vector<std::shared_ptr<BaseHero>>& party);
    std::shared_ptr<Item::BaseItem> FindItem(int instanceId) const;
    bool IsSlotUsable(ItemSlotType slot) const { return slot != ItemSlotType::ClassSpecific || ClassSlotUnlocked; }
    void ReportEquipped(const Item::BaseItem& item) const;
    /// After an equip: a hero with an item in every slot counts for the goal of a fully equipped hero.
    void CheckIfAllSlotsEquipped() const;
    void GrowTo(int level);

    int Level = 0;
    /// The share of the level's own health that the party's perks add. Not saved.
    float HealthPerkBonus = 0;
    /// From a load until the first perks are computed, the health is as saved and the maximum lacks the perks.
    bool HealthAwaitsPerks = false;

    /// A hero that outlives its provider finds no items any more.
    std::weak_ptr<IItemDataProvider> ItemDataProvider;
    // Summed from the worn items by CalculateItemStats; the maps are by status id.
    Item::ItemStats ItemStats;
    std::shared_ptr<GameData::PerkData> ManufactoredPerkData;
    OrderedMap<std::string, float> BonusDamageToStatus;
    OrderedMap<std::string, float> BonusResistanceToStatus;
    OrderedMap<std::string, float> BonusEffiencyForStatus;

    Combat::FighterLooks Looks;
    bool IsEventHero = false;
    DisposableGroup TemporaryLevelRefreshListener;
};

/// Reads a level above the cap as the cap.
void ReadJsonValue(const Json& json, BaseHero& hero);

} // namespace Qel::Hero
