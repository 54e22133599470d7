// How a hero grows: by training, a level at a time, and by evolving, which opens the next stretch of levels.
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/upgrade_curves.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/progress.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::Hero {

using Currency::CurrencyManager;
using Currency::CurrencyType;
using GameData::Configuration;
using GameData::GoalConditionType;

namespace {

/// The levels, counted from 1, that a hero passes only by evolving.
const std::vector<int>& GetThresholds()
{
    // Counted from 1, while Level counts from 0, so comparisons in this file shift one side by
    // one.
    return GameData::Tables().HeroEvolveData.Data.EvolveRanks;
}

// An index outside the list, negative or past its end, gives no value, which lets callers pass a
// rank without checking it first.
std::optional<int> FindEntry(const std::vector<int>& list, int index)
{
    return index >= 0 && index < std::ssize(list) ? std::optional(list[static_cast<std::size_t>(index)]) : std::nullopt;
}

// The costs are listed by the rank being left: entry 0 is the price of going from rank 0 to rank
// 1. No value comes back for a hero without a list or a rank past the end of its list.
std::optional<int> FindEvolveCost(std::string_view heroId, int fromRank)
{
    const std::vector<int>* costs = GameData::Tables().HeroEvolveData.Data.EvolveCosts.Find(heroId);
    return costs ? FindEntry(*costs, fromRank) : std::nullopt;
}

// `level` is the level being left. A hero that trained from 3 to 5 has paid for 3 and for 4, which
// is how GetRefundAmounts adds it up.
int GetFoodCost(int level)
{
    const auto& tuning = Configuration();
    return GameData::UpgradeCost(level, tuning.HeroUpgradeFoodCostBase, tuning.HeroUpgradeFoodCostExp,
                                 tuning.HeroUpgradeFoodCostDiv);
}

int GetSuppliesCost(int level)
{
    const auto& tuning = Configuration();
    return GameData::UpgradeCost(level, tuning.HeroUpgradeSpecialCostBase, tuning.HeroUpgradeSpecialCostExp,
                                 tuning.HeroUpgradeSpecialCostDiv);
}

} // namespace

bool BaseHero::IsLevelMaxed() const
{
    return Level >= Progress::GetTopLevel();
}

// The rank a hero must hold to train on from its present level: the index of the first threshold
// above the next level. With thresholds 10 and 20, Level 8 looks for one above 9 and gives 0,
// while Level 9 looks for one above 10 and gives 1. Past the last threshold it gives the length of
// the list.
int BaseHero::GetRankRequired() const
{
    const std::vector<int>& thresholds = GetThresholds();
    const auto next = std::ranges::find_if(thresholds, [this](int threshold) { return threshold > Level + 1; });
    return static_cast<int>(next - thresholds.begin());
}

// `forceFree` waives the price alone. The yard must still be built, accept this hero and have an
// empty slot, and the hero must be neither training nor hospitalized.
bool BaseHero::CanTrain(bool forceFree) const
{
    const auto yard = Base::BuildingManager::GetTrainingBuilding();
    const bool yardTakesHero = yard && yard->Constructed.Get() && yard->CanLevelUpHero(*this) && yard->HasEmptySlots();
    return yardTakesHero && !IsInTraining && !IsHospitalized() && CanHeroLevelUp() &&
           (forceFree || CanAffordTraining());
}

// Both currencies must suffice. This only asks; nothing is paid here.
bool BaseHero::CanAffordTraining() const
{
    CurrencyManager& ledger = CurrencyManager::Instance();
    return ledger.CanAfford(CurrencyType::Food, GetUpgradeCostFood()) &&
           ledger.CanAfford(CurrencyType::TrainingSupplies, GetUpgradeCostSpecial());
}

int BaseHero::GetUpgradeCostFood() const
{
    return GetFoodCost(Level);
}

int BaseHero::GetUpgradeCostSpecial() const
{
    return GetSuppliesCost(Level);
}

int BaseHero::GetUpgradeDuration() const
{
    const auto& tuning = Configuration();
    return GameData::UpgradeDuration(Level, tuning.HeroUpgradeDurationBase, tuning.HeroUpgradeDurationMult,
                                     tuning.HeroUpgradeDurationLevelDiv);
}

// IsUpgradeDone and GetUpgradeTimeRemaining both measure against this, so they agree only when
// given the same building and start time.
int BaseHero::GetTrainingDuration(const Base::BaseBuilding& trainingBuilding) const
{
    return Progress::GetDurationIn(trainingBuilding, GetUpgradeDuration());
}

// Strictly below zero: at exactly 0 seconds left the training is not done yet.
bool BaseHero::IsUpgradeDone(DateTime trainingStarTime, const Base::BaseBuilding& building) const
{
    return Progress::GetSecondsLeft(trainingStarTime, GetTrainingDuration(building)) < 0;
}

// The fraction is cut off, so with 0.4 seconds left this already gives 0 while IsUpgradeDone is
// still false. Use that one to decide and this one to display.
int BaseHero::GetUpgradeTimeRemaining(DateTime starTime, const Base::BaseBuilding& building) const
{
    return TruncateToInt(Progress::GetSecondsLeft(starTime, GetTrainingDuration(building)));
}

void BaseHero::CompleteUpgrading()
{
    // Cleared before LevelUp, whose events would otherwise reach their listeners while the hero
    // still counts as training.
    IsInTraining = false;
    LevelUp();
}

void BaseHero::LevelUp()
{
    GrowTo(Level + 1);
}

void BaseHero::MaxOut()
{
    // The rank has to be set before GrowTo, which checks IsRankMaxed for the goal of a maxed hero.
    // The whole jump publishes one level-up and counts as one step in the level goals, however
    // many levels it covers.
    Rank = static_cast<int>(GetThresholds().size());
    GrowTo(Progress::GetTopLevel());
    Bus::Publish(Events::HeroRankedUp{shared_from_this()});
}

/// The hero keeps its wounds, and gains the health that the new level adds.
void BaseHero::GrowTo(int level)
{
    // Read before SetLevel, since the difference between the two rows is what the hero gains.
    // Going from a row of 100 health to one of 120, a hero with 30 left ends with 50.
    const int healthBefore = GetMaxHealthWihoutItems(Level);
    SetLevel(level);
    CurrentHealth += static_cast<float>(GetMaxHealthWihoutItems(Level) - healthBefore);
    // shared_from_this needs a hero that a shared_ptr already owns; on any other it throws
    // std::bad_weak_ptr.
    Bus::Publish(Events::HeroLeveledUp{shared_from_this()});

    Goals::GoalsManager& goals = Goals::GoalsManager::Instance();
    goals.IterateGoalProgress(GoalConditionType::HeroLevelUp, 1);
    goals.IterateGoalProgress(GoalConditionType::HeroLevelUpSpecific, 1, Id);
    if (IsRankMaxed() && IsLevelMaxed()) {
        goals.IterateGoalProgress(GoalConditionType::HeroLevelMaxed, 1);
    }
}

// Measured against the hero's own MaxRank, whereas IsRankMaxed measures against the number of
// thresholds that all heroes share.
bool BaseHero::HasNextEvolveRank() const
{
    return Rank < Data->MaxRank;
}

bool BaseHero::IsRankMaxed() const
{
    return Rank >= std::ssize(GetThresholds());
}

// The cap as the player counts levels: the threshold is returned as listed, without the step down
// to Level's count that EvolveLevelRequirement makes. When no threshold is left, the configured
// maximum is the cap.
int BaseHero::GetMaxLevelForNextRank() const
{
    return FindEntry(GetThresholds(), NextRank()).value_or(Configuration().MaxHeroLevel);
}

// The threshold at the current rank, turned into Level's count from 0: a threshold of 10 is met at
// Level 9.
int BaseHero::EvolveLevelRequirement() const
{
    const std::optional<int> threshold = FindEntry(GetThresholds(), Rank);
    return threshold ? *threshold - 1 : Configuration().MaxHeroLevel;
}

bool BaseHero::IsEvolveLevelRequirementMet() const
{
    return HasNextEvolveRank() && Level >= EvolveLevelRequirement();
}

// No value means that the hero has reached its MaxRank or that the table lists no cost for this
// step.
std::optional<int> BaseHero::TryGetEvolveCost() const
{
    return HasNextEvolveRank() ? FindEvolveCost(Id, Rank) : std::nullopt;
}

// A negative cost fails here before the currency is looked at.
bool BaseHero::IsEvolveTrophyRequirementMet() const
{
    const int cost = EvolveTrophyCost();
    return cost >= 0 && CurrencyManager::Instance().CanAfford(CurrencyType::Trophies, cost);
}

// CanEvolve must hold even when `consumeResources` is false; that flag only decides whether
// trophies are taken. Payment comes before RankUp because costs are listed by the rank being left,
// and RankUp moves Rank on.
bool BaseHero::TryRankUp(bool consumeResources)
{
    if (!CanEvolve()) {
        return false;
    }
    if (consumeResources) {
        CurrencyManager::Instance().PayCurrency(CurrencyType::Trophies, EvolveTrophyCost(),
                                                CurrencyManager::PurchaseType::EvolveHero,
                                                fmt::format("{}_rank_{}", Id, NextRank()));
    }
    RankUp();
    return true;
}

// Checks and charges nothing, which is TryRankUp's part. Rank goes up first, so both the analytics
// and the listeners see the new one.
void BaseHero::RankUp()
{
    ++Rank;
    DevToDevManager::SendCustomEvent(
        "hero_rank_increased",
        {{"hero_name", Id},
         {"hero_level", Level},
         {"hero_rank", Rank},
         {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
    Bus::Publish(Events::HeroRankedUp{shared_from_this()});
}

// Half of what the hero cost and half of what was spent on it since. Only ranks and levels gained
// after StartingRank and StartingLevel count, as the hero came with the rest.
OrderedMap<CurrencyType, int> BaseHero::GetRefundAmounts() const
{
    int price = Data->GetPrice(StartingLevel);
    // A price in another currency is first turned into food, because the price part of the refund
    // is paid in food.
    if (Data->ShopCurrency != CurrencyType::Food) {
        price = SaturatingMultiply(price, Configuration().HeroRefundPremiumToFoodRatio);
    }
    int trophies = 0;
    for (int rank = StartingRank; rank < Rank; ++rank) {
        // A rank without a listed cost adds nothing.
        trophies = SaturatingAdd(trophies, FindEvolveCost(Id, rank).value_or(0));
    }
    int food = 0;
    int supplies = 0;
    for (int level = StartingLevel; level < Level; ++level) {
        food = SaturatingAdd(food, GetFoodCost(level));
        supplies = SaturatingAdd(supplies, GetSuppliesCost(level));
    }

    // Each part is halved and rounded down by itself: a price of 101 and training food of 101 give
    // 50 + 50 = 100. Food has an entry even when it is 0, while trophies and supplies get one only
    // if some were spent.
    OrderedMap<CurrencyType, int> refund{{CurrencyType::Food, price / 2}};
    const auto addHalf = [&refund](CurrencyType currency, int spent) {
        if (spent > 0) {
            refund[currency] += spent / 2;
        }
    };
    addHalf(CurrencyType::Food, food);
    addHalf(CurrencyType::Trophies, trophies);
    addHalf(CurrencyType::TrainingSupplies, supplies);
    return refund;
}

} // namespace Qel::Hero
