/*
 * Applies each earning and payment to the saved balance and tells the rest of the game. Gains and
 * payments both go through ChangeCurrency, which limits the new balance, writes it, publishes
 * CurrencyUpdated and counts goals; only then do the callers ask for a sync and send analytics, so
 * what is reported is the balance after the change. The caps are kept in memory alone and Reset
 * must set them before they are read. The keys of CurrencySaveKeys define which currencies the
 * ledger knows.
 */
#include "game/economy/currency/currency_manager.h"

#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/economy_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>
#include <limits>

namespace Qel::Currency {
namespace {

using enum CurrencyType;
using GameData::GoalConditionType;

// The cap of Food and Materials while the configuration tables are not loaded.
constexpr int StorageWithoutConfiguration = 1000;
// Stands for no cap: a balance is an int, so limiting it to this value never changes it.
constexpr int UnlimitedStorage = std::numeric_limits<int>::max();

void CountForGoals(GoalConditionType goal, int amount)
{
    Goals::GoalsManager::Instance().IterateGoalProgress(goal, amount);
}

/// A gain for something given up (a hero sold, an item scrapped, work called off) or claimed by a tap: it goes up at
/// once, with what the same handler took or marked as claimed. What the base makes, and a fight's rewards, go up with
/// their own records.
bool IsTradeOrClaim(GainType gain)
{
    // A gain type that is not listed here asks for no early sync, so a new one must be added if it
    // gives something up or is claimed by a tap.
    switch (gain) {
    case GainType::ScrapItem:
    case GainType::SellHero:
    case GainType::CancelUpgrade:
    case GainType::Refund:
    case GainType::Goal:
    case GainType::DailyReward:
    case GainType::LevelUp:
        return true;
    default:
        return false;
    }
}

} // namespace

CurrencyManager& CurrencyManager::Instance()
{
    return Singleton<CurrencyManager>();
}

// The strings in CurrencySaveKeys are the names under which balances are stored, so changing one
// loses touch with the balance saved under the old name. The tables are read with at(), without a
// fallback: a new currency needs a save key and a spending sound, and a new gain or purchase type
// needs its string.
CurrencyManager::CurrencyManager()
    : CurrencySaveKeys{{Food, "Food"},         {Materials, "Materials"},  {Premium, "Premium"},
                       {Trophies, "Trophies"}, {TrainingSupplies, "HLC"}, {CommonDust, "CD"},
                       {RareDust, "RD"},       {EpicDust, "ED"},          {LegendaryDust, "LD"},
                       {FriendCoins, "FC"}},
      CurrencyClaimSfx{{Trophies, SfxType::TrophyClaim}, {TrainingSupplies, SfxType::SkillBookClaim},
                       {CommonDust, SfxType::DustClaim}, {RareDust, SfxType::DustClaim},
                       {EpicDust, SfxType::DustClaim},   {LegendaryDust, SfxType::DustClaim}},
      GainTypeStrings{{GainType::Purchase, "purchase"},
                      {GainType::AdWatched, "ad_watched"},
                      {GainType::MissionFinished, "mission_finished"},
                      {GainType::Goal, "goal"},
                      {GainType::Lootbox, "lootbox"},
                      {GainType::Offerwall, "offerwall"},
                      {GainType::ScrapItem, "scrap_item"},
                      {GainType::Collect, "collect"},
                      {GainType::CancelUpgrade, "cancel_upgrade"},
                      {GainType::LevelUp, "level_up"},
                      {GainType::DailyReward, "daily_reward"},
                      {GainType::SellHero, "sell_hero"},
                      {GainType::Mail, "mail"},
                      {GainType::Gift, "gift"},
                      {GainType::Refund, "refund"}},
      PurchaseTypeStrings{{PurchaseType::TrainHero, "train_hero"},
                          {PurchaseType::AutoWin, "auto_win"},
                          {PurchaseType::ConstructionFinish, "construction_finish"},
                          {PurchaseType::NewHero, "new_hero"},
                          {PurchaseType::NewBuilding, "new_building"},
                          {PurchaseType::MissionStart, "mission_start"},
                          {PurchaseType::ItemPurchase, "item_purchase"},
                          {PurchaseType::HealHero, "heal_hero"},
                          {PurchaseType::RefreshItemShop, "refresh_item_shop"},
                          {PurchaseType::ClearDistrict, "clear_district"},
                          {PurchaseType::EvolveHero, "evolve_hero"},
                          {PurchaseType::IAPPurchase, "iap_purchase"},
                          {PurchaseType::ItemSlotUnlock, "item_slot_unlock"},
                          {PurchaseType::UpgradeHero, "levelup_hero"},
                          {PurchaseType::UpgradeItem, "levelup_item"},
                          {PurchaseType::InstantUpgradeItem, "instant_upgrade_item"},
                          {PurchaseType::DungeonHeal, "dungeon_heal"},
                          {PurchaseType::DungeonRestart, "dungeon_restart"},
                          {PurchaseType::PvPWaitSkip, "pvp_wait_skip"},
                          {PurchaseType::FriendGift, "friend_gift"},
                          {PurchaseType::FriendGiftAll, "friend_gift_all"}},
      SoundOnCurrencySpend{{Food, SfxType::FoodSpend},
                           {Materials, SfxType::ResourceSpend},
                           {Premium, SfxType::PremiumSpend},
                           {Trophies, SfxType::TrophySpend},
                           {TrainingSupplies, SfxType::SkillBookSpend},
                           {CommonDust, SfxType::DustSpend},
                           {RareDust, SfxType::DustSpend},
                           {EpicDust, SfxType::DustSpend},
                           {LegendaryDust, SfxType::DustSpend},
                           {FriendCoins, SfxType::ResourceSpend}}
{
    Reset();
}

int CurrencyManager::GetCurrency(CurrencyType type) const
{
    return SaveData::Instance().ReadDataAsInt(CurrencySaveKeys.at(type));
}

void CurrencyManager::SetCurrency(CurrencyType type, int value)
{
    SaveData::Instance().WriteData(CurrencySaveKeys.at(type), value);
}

OrderedMap<std::string, int> CurrencyManager::GetCurrenciesDictionary() const
{
    OrderedMap<std::string, int> balances;
    for (const CurrencyType type : CurrencySaveKeys.Keys()) {
        balances.Add(EnumName(type), GetCurrency(type));
    }
    return balances;
}

bool CurrencyManager::CanAfford(const CurrencyAmounts& costs) const
{
    // An empty price is affordable. Each currency occurs once in the map, so comparing the amounts
    // one by one is enough.
    return std::all_of(costs.begin(), costs.end(),
                       [this](const auto& cost) { return CanAfford(cost.first, cost.second); });
}

void CurrencyManager::AddCurrency(CurrencyType currencyType, int value, GainType gainType, bool canOverflow,
                                  bool updateDisplay)
{
    // Comes first, because the sync and the balance report below must see the new balance.
    ChangeCurrency(currencyType, value, canOverflow, updateDisplay);
    if (IsTradeOrClaim(gainType)) {
        PersistentGameState::Instance().TriggerSyncSoon();
    }

    using Analytics::AccrualType;
    DevToDevManager::SendCurrencyAcquired(
        value, EnumName(currencyType), gainType == GainType::Purchase ? AccrualType::Purchased : AccrualType::Earned);
    ReportBalances("currency_balance_earned", currencyType, value, GainTypeStrings.at(gainType));

    // These goals count on top of MaterialsGained, which ChangeCurrency has already counted:
    // collecting 50 Materials adds 50 to MaterialsGained and 50 to MaterialsGenerated.
    if (currencyType == Materials && gainType == GainType::Collect) {
        CountForGoals(GoalConditionType::MaterialsGenerated, value);
    } else if (currencyType == Materials && gainType == GainType::MissionFinished) {
        CountForGoals(GoalConditionType::MaterialsWon, value);
    }
}

void CurrencyManager::PayCurrency(CurrencyType currencyType, int value, PurchaseType purchaseType,
                                  const std::string& purchaseId, int purchaseAmount, bool canOverflow,
                                  bool updateDisplay)
{
    // A price of 30 becomes a change of -30; the saturating form keeps the negation from
    // overflowing at the lowest int. For a positive price `canOverflow` makes no difference, since
    // the limit is never below the present balance.
    ChangeCurrency(currencyType, SaturatingSubtract(0, value), canOverflow, updateDisplay);
    // What was bought is granted by the same handler, and goes up with the price.
    PersistentGameState::Instance().TriggerSyncSoon();

    const std::string_view reason = PurchaseTypeStrings.at(purchaseType);
    DevToDevManager::SendIAP(purchaseId, std::string(reason), purchaseAmount, value, CurrencySaveKeys.at(currencyType));
    ReportBalances("currency_balance_spent", currencyType, value, reason);
}

void CurrencyManager::PayCurrency(const CurrencyAmounts& changes, PurchaseType purchaseType,
                                  const std::string& purchaseId, int purchaseAmount, bool canOverflow,
                                  bool updateDisplay)
{
    // Each currency is a payment of its own, with its own sound, CurrencyUpdated message and
    // analytics records, and `purchaseAmount` is repeated in each of them.
    for (const auto& [type, amount] : changes) {
        if (amount != 0) {
            PayCurrency(type, amount, purchaseType, purchaseId, purchaseAmount, canOverflow, updateDisplay);
        }
    }
}

void CurrencyManager::AddToCurrencyStorage(CurrencyType type, int value)
{
    // Saturating keeps an uncapped currency uncapped: the largest int plus 500 is still the
    // largest int. The cap is set before the message goes out because listeners read it back from
    // here.
    SetCurrencyStorage(type, SaturatingAdd(GetCurrencyStorage(type), value));
    Bus::Publish(Events::StorageUpdated{type});
}

int CurrencyManager::GetRemainingSpace(CurrencyType type) const
{
    return SaturatingSubtract(GetCurrencyStorage(type), GetCurrency(type));
}

void CurrencyManager::RemoveOverflowCurrency(CurrencyType type)
{
    // With a cap of 1000 a balance of 1200 becomes 1000, and one of 800 stays. This goes around
    // ChangeCurrency, so what is cut off makes no sound and counts neither as spent for goals nor
    // in analytics.
    SetCurrency(type, std::max(0, std::min(GetCurrency(type), GetCurrencyStorage(type))));
    Bus::Publish(Events::CurrencyUpdated{.Type = type});
}

void CurrencyManager::Reset()
{
    // Gives each currency an entry before the two real caps are set, because SetCurrencyStorage
    // uses at() and needs the entry to exist.
    for (const CurrencyType type : CurrencySaveKeys.Keys()) {
        CurrencyStorage.Set(type, UnlimitedStorage);
    }
    // The constructor calls Reset too, possibly before the tables are loaded, and reading the
    // configuration has to wait for them.
    const bool isConfigured = GameData::Tables().ConfigurationData.IsLoaded();
    SetCurrencyStorage(Food, isConfigured ? GameData::Configuration().BaseFoodStorage : StorageWithoutConfiguration);
    SetCurrencyStorage(Materials,
                       isConfigured ? GameData::Configuration().BaseMaterialsStorage : StorageWithoutConfiguration);
}

// With a cap of 1000, a balance of 950 and a value of 100, the balance after would be 1000, so 50
// is returned. At a balance of 1200 the result is 0, not -200 as from GetRemainingSpace.
int CurrencyManager::GetAddableAmount(CurrencyType type, int value) const
{
    return GetBalanceAfter(type, value, /*canOverflow*/ false) - GetCurrency(type);
}

// The one place where a change is limited, shared by the real change and the preview in
// GetAddableAmount so that the two agree. With a cap of 1000 and a balance of 1200, a gain of 50
// leaves 1200, or gives 1250 with `canOverflow`, and a payment of 300 gives 900.
int CurrencyManager::GetBalanceAfter(CurrencyType type, int value, bool canOverflow) const
{
    const int balance = GetCurrency(type);
    // A balance that is above the cap already stops growing, but is not cut back.
    const int limit = canOverflow ? UnlimitedStorage : std::max(balance, GetCurrencyStorage(type));
    // The sum saturates before it is compared, so a huge gain ends at the limit instead of
    // wrapping to a negative number. The outer max makes a payment of 80 from a balance of 50 end
    // at 0.
    return std::max(0, std::min(SaturatingAdd(balance, value), limit));
}

void CurrencyManager::ChangeCurrency(CurrencyType type, int value, bool canOverflow, bool updateDisplay)
{
    // The save is written before the message is published, because the counters and price buttons
    // read the balance back when they hear of it.
    SetCurrency(type, GetBalanceAfter(type, value, canOverflow));

    // Only spending sounds here; a gain is silent as far as the ledger goes.
    if (value < 0) {
        AudioManager::Instance().PlaySfx(SoundOnCurrencySpend.at(type));
    }
    Bus::Publish(Events::CurrencyUpdated{.Type = type, .IgnoreDisplayUpdate = !updateDisplay});
    UpdateGoalProgress(type, value);
}

// Receives the signed amount that was asked for, not the difference in balance. A change of -40
// Materials counts 40 as MaterialsSpent; spending Food counts for no goal.
void CurrencyManager::UpdateGoalProgress(CurrencyType type, int change)
{
    if (type == Food && change > 0) {
        CountForGoals(GoalConditionType::FoodGained, change);
    } else if (type == Materials && change > 0) {
        CountForGoals(GoalConditionType::MaterialsGained, change);
    } else if (type == Materials) {
        CountForGoals(GoalConditionType::MaterialsSpent, SaturatingSubtract(0, change));
    }
}

void CurrencyManager::ReportBalances(const std::string& eventName, CurrencyType type, int amount,
                                     std::string_view source) const
{
    // The four kinds of dust are reported as one sum, which saturates like the balances do.
    int allDust = 0;
    for (const CurrencyType dust : {CommonDust, RareDust, EpicDust, LegendaryDust}) {
        allDust = SaturatingAdd(allDust, GetCurrency(dust));
    }
    DevToDevManager::SendCustomEvent(
        eventName, {{"balance_gems", GetCurrency(Premium)},
                    {"balance_materials", GetCurrency(Materials)},
                    {"balance_foods", GetCurrency(Food)},
                    {"balance_trophies", GetCurrency(Trophies)},
                    {"balance_training_supplies", GetCurrency(TrainingSupplies)},
                    {"balance_friend_coins", GetCurrency(FriendCoins)},
                    {"balance_dust_all", allDust},
                    {"currency", EnumName(type)},
                    {"amount", amount},
                    {"source", source},
                    {"mission_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
}

} // namespace Qel::Currency
