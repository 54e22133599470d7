// A hero's health and stats: the row of its level, plus what it wears and what its party's perks add.
#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/status_effect_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"

#include <algorithm>

namespace Qel::Hero {

using GameData::PerkComponent;

namespace {

// The result is a share of the hero's own health, not an amount: GetMaxHealth multiplies it by the
// level's row. A component for another class, or not tied to a class, gives 0.
float GetHealthBonusFor(GameData::ClassType heroClass, const PerkComponent& component)
{
    const bool applies = component.Type == PerkComponent::ComponentType::Health && component.ApplyToClass &&
                         component.ClassType == heroClass;
    return applies ? component.Value : 0;
}

// Turns an item's chance to apply a status into a perk component, so that it sits in the same list
// as real perks. A status missing from the table is treated as a debuff.
PerkComponent MakeStatusOnHit(const Item::ItemStats& stats)
{
    const auto status = GameData::Tables().StatusEffectData.Data.GetOr(stats.Status);
    PerkComponent component;
    component.Type = PerkComponent::ComponentType::ApplyStatus;
    component.Trigger = PerkComponent::TriggerCondition::OnHit;
    component.Status = stats.Status;
    component.TargetHealthBellow = 1;
    component.Chance = stats.ApplyStatusOnHitChance;
    // A buff goes on the wearer, a debuff on whoever is hit.
    component.ToAttacker = status && status->IsGood;
    return component;
}

} // namespace

// The stored health can exceed the present maximum, as it may after a load until the party's perks
// are counted, so it is capped on reading.
float BaseHero::GetCurrentHealth() const
{
    return std::min(CurrentHealth, static_cast<float>(GetMaxHealth()));
}

void BaseHero::Damage(float damage)
{
    CurrentHealth = std::max(0.0f, CurrentHealth - damage);
}

void BaseHero::Heal(float amount)
{
    CurrentHealth = std::min(CurrentHealth + amount, static_cast<float>(GetMaxHealth()));
}

bool BaseHero::IsDamaged() const
{
    return CurrentHealth < static_cast<float>(GetMaxHealth());
}

void BaseHero::InitPerkBonuses(const std::vector<std::shared_ptr<BaseHero>>& party)
{
    // Taken before the bonus changes; FollowMaxHealth needs the old maximum.
    const int maxBefore = GetMaxHealth();
    SetHealthPerkBonus(party);
    if (HealthAwaitsPerks) {
        // The first perks after a load give back the maximum that the saved health was taken against: the hero
        // keeps the health it had, and gains nothing for the restart.
        HealthAwaitsPerks = false;
        // Say 110 health was saved under a maximum of 120, and without perks the maximum is 100.
        // The hero keeps its 110 here, whereas FollowMaxHealth would cap it to 100, add 20 and
        // heal it to 120.
        CurrentHealth = std::min(CurrentHealth, static_cast<float>(GetMaxHealth()));
    } else {
        FollowMaxHealth(CurrentHealth, maxBefore);
    }
    if (GetMaxHealth() != maxBefore) {
        Bus::Publish(Events::HeroPerkBonusChanged{Id});
    }
}

// Starts from zero, so calling it again does not stack the bonus. Shares add up over the party:
// two perks of 0.1 for this class make 0.2. It reads each member's own Perk, so perks that come
// from items do not count here.
void BaseHero::SetHealthPerkBonus(const std::vector<std::shared_ptr<BaseHero>>& party)
{
    HealthPerkBonus = 0;
    for (const auto& member : party) {
        if (member && member->Perk) {
            for (const PerkComponent& component : member->Perk->Components) {
                HealthPerkBonus += GetHealthBonusFor(GetClass(), component);
            }
        }
    }
}

// The old maximum must be read before CalculateItemStats replaces the item stats it rests on.
void BaseHero::UpdateHeroStatsAfterItemChange()
{
    const int maxBefore = GetMaxHealth();
    CalculateItemStats();
    FollowMaxHealth(CurrentHealth, maxBefore);
}

/// Keeps the wounds that the hero had. Nothing that it puts on brings it back to life.
void BaseHero::FollowMaxHealth(float healthBefore, int maxBefore)
{
    // With the maximum going from 100 to 120, a hero at 70 moves to 90, and back to 70 when the
    // item comes off. A drop larger than the health that is left ends at 0, and a hero at 0 stays
    // there.
    const float health = std::min(healthBefore, static_cast<float>(maxBefore));
    CurrentHealth = health > 0 ? std::max(0.0f, health + static_cast<float>(GetMaxHealth() - maxBefore)) : 0;
}

// Rebuilds everything from the equipped items instead of adjusting it, so nothing of a removed
// item lingers. The hero's perk is copied into a new PerkData because AddItemEffects appends to
// that list; appending to Perk itself would alter it and pile up with every recalculation.
void BaseHero::CalculateItemStats()
{
    ItemStats = {};
    BonusDamageToStatus.clear();
    BonusResistanceToStatus.clear();
    BonusEffiencyForStatus.clear();
    ManufactoredPerkData = std::make_shared<GameData::PerkData>();
    if (Perk) {
        ManufactoredPerkData->Title = Perk->Title;
        ManufactoredPerkData->Description = Perk->Description;
        ManufactoredPerkData->Components = Perk->Components;
    }
    for (const auto& [slot, itemId] : EquippedItemIds) {
        // An id for which no item is found is passed over.
        if (const auto item = FindItem(itemId)) {
            AddItemEffects(item->GetCurrentItemLevelStats());
        }
    }
}

// Expects the totals and ManufactoredPerkData to have been reset by CalculateItemStats, since it
// only adds. Bonuses of several items for the same status sum up, and a zero bonus makes no entry.
void BaseHero::AddItemEffects(const Item::ItemStats& stats)
{
    ItemStats.Add(stats);

    const auto addForStatus = [&stats](OrderedMap<std::string, float>& bonuses, float value) {
        if (value != 0) {
            bonuses[stats.Status] += value;
        }
    };
    addForStatus(BonusDamageToStatus, stats.StatusDamage);
    addForStatus(BonusEffiencyForStatus, stats.StatusEfficiency);
    addForStatus(BonusResistanceToStatus, stats.ChanceToResist);

    std::vector<PerkComponent>& components = ManufactoredPerkData->Components;
    if (stats.ApplyStatusOnHitChance != 0) {
        components.push_back(MakeStatusOnHit(stats));
    }
    if (const auto itemPerk = GameData::Tables().PerkData.Data.GetOr(stats.Perk)) {
        components.insert(components.end(), itemPerk->Components.begin(), itemPerk->Components.end());
    }
}

// The other stat methods read their level's row through here, so they throw too while the hero has
// no Data.
const GameData::HeroLevelData& BaseHero::GetRow(int level) const
{
    if (!Data) {
        throw std::logic_error("A hero that was read needs its Setup before it has stats");
    }
    return GameData::GetNearestLevel(Data->Levels, level);
}

// Items add a flat amount and perks a share of the row: a row of 200, a perk bonus of 0.1 and
// items worth 30 give 30 + 20 + 200 = 250.
int BaseHero::GetMaxHealth(int level) const
{
    const auto own = static_cast<float>(GetRow(level).Health);
    return RoundHalfEven(ItemStats.Health + HealthPerkBonus * own + own);
}

// Leaves out the perk bonus as well as the items. GrowTo uses it to find what a level alone adds.
int BaseHero::GetMaxHealthWihoutItems(int level) const
{
    return GetRow(level).Health;
}

int BaseHero::GetDamageWithoutItems(int level) const
{
    return GetRow(level).Damage;
}

int BaseHero::GetArmourWithoutItems(int level) const
{
    return GetRow(level).Armour;
}

float BaseHero::GetResistanceWithoutItems(int level) const
{
    return GetRow(level).Resistance;
}

GameData::HeroLevelData BaseHero::GetCurrentLevelStats() const
{
    return GetRow(Level);
}

int BaseHero::GetDamage(int level) const
{
    return RoundHalfEven(ItemStats.Damage + static_cast<float>(GetRow(level).Damage));
}

int BaseHero::GetArmour(int level) const
{
    return RoundHalfEven(ItemStats.Armour + static_cast<float>(GetRow(level).Armour));
}

float BaseHero::GetResistance(int level) const
{
    return GetRow(level).Resistance + ItemStats.Resistance;
}

// Unlike the other item stats, speed is a multiplier: a row of 10 with 0.25 from items gives 12.5,
// which rounds to the even 12.
int BaseHero::GetSpeed() const
{
    return RoundHalfEven((ItemStats.Speed + 1) * static_cast<float>(GetRow(Level).Speed));
}

float BaseHero::GetCritChance() const
{
    return GetRow(Level).CritChance + ItemStats.CritChance;
}

float BaseHero::GetCritDamage() const
{
    return GetRow(Level).CritDamage + ItemStats.CritDamage;
}

float BaseHero::GetDodgeChance() const
{
    return GetRow(Level).DodgeChance + ItemStats.DodgeChance;
}

float BaseHero::GetBlockChance() const
{
    return GetRow(Level).BlockChance + ItemStats.BlockChance;
}

float BaseHero::GetBlockAmount() const
{
    return GetRow(Level).BlockAmount + ItemStats.BlockAmount;
}

// `add` moves only the level while items and perks stay as they are, so 1 gives the power the hero
// would have one level up. The result is cut down to a whole number.
int BaseHero::GetPower(int add) const
{
    const int level = Level + add;
    const int sum = Combat::StatSum(GetMaxHealth(level), GetDamage(level), GetArmour(level));
    return TruncateToInt(GameData::Configuration().HeroPowerModifier * static_cast<float>(sum));
}

// Power includes items and perks, but every other stat comes from the level's row alone.
float BaseHero::GetStatByType(GameData::HeroStatType statType, int addLevel) const
{
    return statType == GameData::HeroStatType::Power ? static_cast<float>(GetPower(addLevel))
                                                     : GetRow(Level + addLevel).GetStatByType(statType);
}

float BaseHero::GetBonusDamageToStatus(std::string_view status) const
{
    return BonusDamageToStatus.GetOr(status);
}

float BaseHero::GetBonusStatusEfficiency(std::string_view status) const
{
    return BonusEffiencyForStatus.GetOr(status);
}

float BaseHero::GetBonusChanceToResist(std::string_view status) const
{
    return BonusResistanceToStatus.GetOr(status);
}

// ManufactoredPerkData holds the hero's own perk and those of its items, so either kind can grant
// this, as can the plain item stat.
bool BaseHero::CanIgnoreTaunt() const
{
    return ItemStats.IgnoreTaunt || ManufactoredPerkData->HasComponent(PerkComponent::ComponentType::IgnoreTaunt);
}

} // namespace Qel::Hero
