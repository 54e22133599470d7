/*
 * Derives an item's stats from its table design, its rarity and two saved rolls, then scales them
 * to its level. SetBaseStats works out the values at level 0 and RefreshStats scales them, so a
 * change of level, rarity or design has to end in RefreshStats. An item read from JSON has no
 * design until Setup links it, and its stats are not ready before that. Upgrade costs and times
 * follow from the current level, and finishing an upgrade raises that level before it is
 * announced.
 */
#include "game/heroes/item/base_item.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/status_effect_data.h"
#include "game/gamedata/upgrade_curves.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/progress.h"
#include "game/liveops/goals/goals_manager.h"

namespace Qel::Item {

using Currency::CurrencyType;
using GameData::RarityType;
using GameData::Tables;

namespace {

constexpr const char* TauntStatusId = "status.taunt";

} // namespace

// Data is initialised before BaseStats, because the roll reads the design through the member; the
// parameter has been moved from by then. Level copies the clamped StartingLevel, so the two begin
// equal.
BaseItem::BaseItem(std::shared_ptr<GameData::ItemData> data, int level, std::string itemId, int instanceId,
                   RarityType rarity)
    : Data(std::move(data)),
      ItemId(std::move(itemId)),
      StartingLevel(Progress::ClampLevel(level)),
      IsNew(true),
      Level(StartingLevel),
      Rarity(rarity),
      BaseStats(Data->BaseStats.Roll()),
      InstanceId(instanceId)
{
    RefreshStats();
}

// StartingLevel, IsCrafting and WasEquipedBeforeGoal are not copied and take their defaults from
// the header. The rolls do come along, which keeps the clone's stats equal to the original's.
BaseItem::BaseItem(const BaseItem& originalItem)
    : Data(originalItem.Data),
      ItemId(originalItem.ItemId),
      IsEquipped(originalItem.IsEquipped),
      IsNew(originalItem.IsNew),
      Level(Progress::ClampLevel(originalItem.Level)),
      Rarity(originalItem.Rarity),
      BaseStats(originalItem.BaseStats),
      InstanceId(originalItem.InstanceId)
{
    RefreshStats();
}

void BaseItem::Setup(int instanceId)
{
    InstanceId = instanceId;
    Data = Tables().ItemData.Data.at(ItemId);
    // Restores from the design what the save leaves out. It has to come before RefreshStats, which
    // builds the scaled stats from BaseStats.
    BaseStats.CopyNotSavableStats(Data->BaseStats);
    RefreshStats();
}

// A roll of -0.2 becomes 0 and one of 1.7 becomes 1. With no negative roll left, SetBaseStats
// takes both as they are instead of drawing new ones.
void BaseItem::KeepRollsInRange()
{
    BaseStats.FirstStatRoll = Clamp01(BaseStats.FirstStatRoll);
    BaseStats.SecondStatRoll = Clamp01(BaseStats.SecondStatRoll);
}

void BaseItem::SetBaseStats()
{
    // A negative roll means that none has been drawn yet, and one is enough to replace both: 0.4
    // and -1 are both drawn again. The results are kept in BaseStats, so later refreshes reuse
    // them.
    if (BaseStats.FirstStatRoll < 0 || BaseStats.SecondStatRoll < 0) {
        BaseStats.FirstStatRoll = Random::Shared().Value();
        BaseStats.SecondStatRoll = Random::Shared().Value();
    }
    const auto setRolled = [this](GameData::ItemStatType type, float roll) {
        BaseStats.SetBaseStat(type, Data->BaseStats.GetStatValue(Rarity, type, roll));
    };
    setRolled(Data->FirstStatType, BaseStats.FirstStatRoll);
    setRolled(Data->SecondStatType, BaseStats.SecondStatRoll);
}

void BaseItem::RefreshStats()
{
    SetBaseStats();
    Stats = BaseStats.GetScaled(Level);
}

void BaseItem::SetLevel(int level)
{
    Level = Progress::ClampLevel(level);
    // An item that is still being read gets its stats from Setup.
    if (Data) {
        RefreshStats();
    }
}

void BaseItem::ChangeRarity(RarityType newRarity)
{
    Rarity = newRarity;
    RefreshStats();
}

std::shared_ptr<Hero::BaseHero> BaseItem::GetEquippedHero() const
{
    return Hero::HeroManager::Instance().GetHeroWithEquippedItem(InstanceId);
}

int BaseItem::CompareLevel(const BaseItem& item, const BaseItem& otherItem)
{
    return Progress::Compare(item.Level, otherItem.Level);
}

int BaseItem::CompareRarity(const BaseItem& item, const BaseItem& otherItem)
{
    return Progress::Compare(item.Rarity, otherItem.Rarity);
}

std::string BaseItem::GetStatDisplayValue(GameData::ItemStatType type, int addLevel) const
{
    // Other levels are scaled from BaseStats, since Stats already includes the current level. At
    // level 4, an addLevel of -1 gives the value at level 3; the sum is not clamped here.
    return addLevel == 0 ? Stats.GetDisplayStat(type) : BaseStats.GetScaled(Level + addLevel).GetDisplayStat(type);
}

std::vector<std::shared_ptr<UI::ITooltipDataSource>> BaseItem::GetTooltipData() const
{
    auto sources =
        Tables().StatusEffectData.GetTooltipData({BaseStats.Status, BaseStats.IgnoreTaunt ? TauntStatusId : ""});
    if (const auto perk = Tables().PerkData.Data.GetOr(BaseStats.Perk)) {
        std::ranges::move(perk->GetTooltipData(), std::back_inserter(sources));
    }
    return sources;
}

bool BaseItem::IsLevelMaxed() const
{
    return Level >= Progress::GetTopLevel();
}

bool BaseItem::IsHeroLevelHigher() const
{
    const auto wearer = GetEquippedHero();
    // A worn item may catch up with its wearer but not pass: at level 5 on a level 5 hero this is
    // false until the hero gains a level.
    return !wearer || Level < wearer->GetLevel();
}

bool BaseItem::CanAffordLevelUp() const
{
    Currency::CurrencyManager& ledger = Currency::CurrencyManager::Instance();
    return ledger.CanAfford(GetDustType(), GetUpgradeCostDust()) &&
           ledger.CanAfford(CurrencyType::Materials, GetUpgradeCostMaterial());
}

CurrencyType BaseItem::GetDustType() const
{
    switch (Rarity) {
    case RarityType::Common:
        return CurrencyType::CommonDust;
    case RarityType::Rare:
        return CurrencyType::RareDust;
    case RarityType::Epic:
        return CurrencyType::EpicDust;
    case RarityType::Legendary:
        return CurrencyType::LegendaryDust;
    // Any other value is logged and treated as common, so costs and refunds still name a currency.
    default:
        Log::Warning("Unknown rarity type: {}", Rarity);
        return CurrencyType::CommonDust;
    }
}

int BaseItem::GetUpgradeCostDust() const
{
    return GameData::ItemData::GetUpgradeCostDust(Level);
}

int BaseItem::GetUpgradeCostMaterial() const
{
    return GameData::ItemData::GetUpgradeCostMaterial(Level);
}

int BaseItem::GetUpgradeDuration() const
{
    const auto& tuning = GameData::Configuration();
    return GameData::UpgradeDuration(Level, tuning.ItemUpgradeDurationBase, tuning.ItemUpgradeDurationMult,
                                     tuning.ItemUpgradeDurationLevelDiv);
}

int BaseItem::GetCraftingDuration(const Base::BaseBuilding& building) const
{
    return Progress::GetDurationIn(building, GetUpgradeDuration());
}

bool BaseItem::IsUpgradeDone(DateTime startTime, const Base::BaseBuilding& building) const
{
    // The comparison is strict, so an upgrade with exactly 0 seconds left is not done yet.
    // GetUpgradeTimeRemaining truncates, so with 0.6 seconds left it already gives 0 while this is
    // still false.
    return Progress::GetSecondsLeft(startTime, GetCraftingDuration(building)) < 0;
}

int BaseItem::GetUpgradeTimeRemaining(DateTime startTime, const Base::BaseBuilding& building) const
{
    return TruncateToInt(Progress::GetSecondsLeft(startTime, GetCraftingDuration(building)));
}

void BaseItem::CompleteUpgrading()
{
    // The flag, the level and the wearer's stats are all settled before the event goes out, so
    // listeners see the finished item.
    IsCrafting = false;
    LevelUp();
    Bus::Publish(Events::ItemLeveledUp{});
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::ItemUpgraded, 1);
}

void BaseItem::LevelUp()
{
    // SetLevel clamps, so at the cap the level stays where it is. The wearer is updated afterwards
    // because its stats depend on the item's new ones.
    SetLevel(Level + 1);
    if (const auto wearer = GetEquippedHero()) {
        wearer->UpdateHeroStatsAfterItemChange();
    }
}

void ReadJsonValue(const Json& json, BaseItem& item)
{
    JsonFields fields;
    item.DescribeJson(fields);
    fields.Read(json, JsonErrors::Throw);
    // Reading the fields writes Level directly, past the clamp; sending it through SetLevel once
    // applies the limits.
    item.SetLevel(item.GetLevel());
}

} // namespace Qel::Item
