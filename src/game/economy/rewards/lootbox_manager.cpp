/*
 * Opens chests and hands out shop offers, granting everything before the opening popup is created.
 * A chest's amounts, items and levels are rolled, while an offer's are fixed. Both paths collect
 * what they grant into lists for the popup, and both walk the same currency table, each reading
 * its own fields. Item levels in chests follow the player's best hero through GetItemsLevelRange,
 * which the contents panel uses as well.
 */
#include "game/economy/rewards/lootbox_manager.h"

#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/item_scaling_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::IAP {
namespace {

using Currency::CurrencyType;
using GameData::IAPRewardData;
using GameData::LootboxData;
using GameData::RarityType;

/// Where a chest keeps its range of a currency, and an offer its fixed amount.
struct CurrencyFields {
    CurrencyType Type;
    // Both ends can be rolled. GiveLootbox reads Min and Max, GiveRewardAsLootbox reads Fixed.
    int LootboxData::* Min;
    int LootboxData::* Max;
    int IAPRewardData::* Fixed;
};

// Both ways of granting loop over this table, so a currency missing from it, such as FriendCoins,
// is given by neither. The order here is the order in which balances are changed.
constexpr CurrencyFields ChestCurrencies[] = {
    {CurrencyType::Food, &LootboxData::MinFood, &LootboxData::MaxFood, &IAPRewardData::Food},
    {CurrencyType::Materials, &LootboxData::MinMaterials, &LootboxData::MaxMaterials, &IAPRewardData::Materials},
    {CurrencyType::Premium, &LootboxData::MinPremium, &LootboxData::MaxPremium, &IAPRewardData::Premium},
    {CurrencyType::Trophies, &LootboxData::MinTrophies, &LootboxData::MaxTrophies, &IAPRewardData::Trophies},
    {CurrencyType::TrainingSupplies, &LootboxData::MinTrainingSupplies, &LootboxData::MaxTrainingSupplies,
     &IAPRewardData::TrainingSupplies},
    {CurrencyType::CommonDust, &LootboxData::MinCommonDust, &LootboxData::MaxCommonDust, &IAPRewardData::CommonDust},
    {CurrencyType::RareDust, &LootboxData::MinRareDust, &LootboxData::MaxRareDust, &IAPRewardData::RareDust},
    {CurrencyType::EpicDust, &LootboxData::MinEpicDust, &LootboxData::MaxEpicDust, &IAPRewardData::EpicDust},
    {CurrencyType::LegendaryDust, &LootboxData::MinLegendaryDust, &LootboxData::MaxLegendaryDust,
     &IAPRewardData::LegendaryDust},
};

// Where a chest keeps, for one rarity, the number of draws and the ids to draw from.
struct ItemFields {
    RarityType Rarity;
    int LootboxData::* Amount;
    std::vector<std::string> LootboxData::* Ids;
};

constexpr ItemFields ChestItems[] = {
    {RarityType::Common, &LootboxData::CommonItemsAmount, &LootboxData::CommonItemIds},
    {RarityType::Rare, &LootboxData::RareItemsAmount, &LootboxData::RareItemIds},
    {RarityType::Epic, &LootboxData::EpicItemsAmount, &LootboxData::EpicItemIds},
    {RarityType::Legendary, &LootboxData::LegendaryItemsAmount, &LootboxData::LegendaryItemIds},
};

// Records an item only when the manager returns one, so the popup is not told of an item that was
// not created.
void GrantItem(const std::string& id, int level, RarityType rarity, const std::string& source,
               std::vector<Events::ItemAcquired>& granted)
{
    if (const auto item =
            Item::ItemManager::Instance().TryCreateAndAddItem(id, level, rarity, source, /*overflow*/ true)) {
        granted.push_back({item, item->GetInstanceId()});
    }
}

} // namespace

LootboxManager& LootboxManager::Instance()
{
    return Singleton<LootboxManager>();
}

void LootboxManager::GiveLootbox(const std::string& lootboxId, const GameData::IAPData& itemData)
{
    // Picks the analytics label and the sound. Only an ad chest, or a plain chest with a currency
    // price of 0, counts as free; any other type is labelled paid even if its currency price is 0.
    if (itemData.Type == GameData::IAPType::AdLootbox) {
        GiveLootbox(lootboxId, "free", SfxType::LootboxOpenAd);
    } else if (itemData.Type == GameData::IAPType::Lootbox && itemData.CurrencyPrice == 0) {
        GiveLootbox(lootboxId, "free", SfxType::LootboxOpenDaily);
    } else {
        GiveLootbox(lootboxId, "paid", SfxType::LootboxOpenEpic);
    }
}

void LootboxManager::GiveLootbox(const std::string& lootboxId, const std::string& lootboxType, SfxType sfxType)
{
    // Looked up before anything else, so an unknown id is logged and leaves no analytics event, no
    // grant and no popup.
    const std::shared_ptr<LootboxData> lootbox = Lootboxes.GetOr(lootboxId);
    if (!lootbox) {
        Log::Error("Could not find lootbox: {}", lootboxId);
        return;
    }
    DevToDevManager::SendCustomEvent(
        "chest_opened", {{"chest_type", lootboxType},
                         {"chest_name", lootboxId},
                         {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});

    const LootboxData& chest = *lootbox;
    Currency::CurrencyAmounts resources;
    // RollResource pays the amount out itself. `resources` only notes it for the popup, so adding
    // it to the balance again would pay twice.
    for (const CurrencyFields& currency : ChestCurrencies) {
        resources.Add(currency.Type, RollResource(currency.Type, chest.*currency.Min, chest.*currency.Max));
    }
    std::vector<Events::ItemAcquired> items;
    // Commonest first, following ChestItems, so the popup receives the items in that order.
    for (const ItemFields& slot : ChestItems) {
        std::ranges::move(RollItemIds(chest.*slot.Amount, chest.*slot.Ids, slot.Rarity), std::back_inserter(items));
    }
    UI::LootboxOpenSequencePopup::Create(lootbox, resources, items, {}, /*showLootboxGraphic*/ true, {}, sfxType);
}

void LootboxManager::GiveRewardAsLootbox(const IAPRewardData& rewardData, SfxType sfxType)
{
    // The popup wants a chest, whose look it hides. Taken first, so that with no chest at all nothing is granted.
    const std::shared_ptr<LootboxData> shownAs = Lootboxes.Values().at(0);
    Currency::CurrencyAmounts resources;
    for (const CurrencyFields& currency : ChestCurrencies) {
        // A currency that the offer does not contain passes through the loop as 0.
        const int amount = rewardData.*currency.Fixed;
        CurrencyManager::Instance().AddCurrency(currency.Type, amount, Currency::GainType::Purchase,
                                                /*canOverflow*/ true);
        resources.Add(currency.Type, amount);
    }
    std::vector<Events::ItemAcquired> items;
    for (const auto& item : rewardData.Items) {
        // The offer names the exact level and rarity, so neither a roll nor the hero level plays a
        // part.
        GrantItem(item->GetId(), item->GetLevel(), item->GetRarity(), "offer", items);
    }
    std::vector<Events::HeroAcquired> heroes;
    for (const auto& hero : rewardData.Heroes) {
        // As with items, only a hero that was really added goes into the popup's list.
        if (Hero::HeroManager::Instance().TryCreateAndAddHero(hero->GetId(), hero->GetLevel(), "iap_shop",
                                                              /*isNew*/ true, /*ignoreStorageCap*/ true)) {
            heroes.push_back({hero->GetId(), {}});
        }
    }
    UI::LootboxOpenSequencePopup::Create(shownAs, resources, items, heroes, /*showLootboxGraphic*/ false, {}, sfxType);
}

int LootboxManager::RollResource(CurrencyType currencyType, int minAmount, int maxAmount)
{
    // Range leaves out its upper end, hence the 1: a chest of 5 to 10 calls Range(5, 11) and can
    // give 10. The saturating sum keeps a maximum of INT_MAX from overflowing.
    const int amount = Random::Shared().Range(minAmount, SaturatingAdd(maxAmount, 1));
    CurrencyManager::Instance().AddCurrency(currencyType, amount, Currency::GainType::Lootbox, /*canOverflow*/ true);
    return amount;
}

std::vector<Events::ItemAcquired>
LootboxManager::RollItemIds(int itemsAmount, const std::vector<std::string>& possibleItems, RarityType rarity)
{
    std::vector<Events::ItemAcquired> granted;
    // Checks for an empty list because Pick needs something to choose from. Ids are not removed
    // once drawn, so one chest can give the same item twice.
    for (int roll = 0; roll < itemsAmount && !possibleItems.empty(); ++roll) {
        const std::string id = Random::Shared().Pick(possibleItems);
        const LevelRange range = GetItemsLevelRange(rarity);
        // As with currencies, the 1 makes the top level reachable: levels 8 to 12 call Range(8,
        // 13).
        const int level = Random::Shared().Range(range.MinLevel, range.MaxLevel + 1);
        // The range knows nothing of the single item, so the roll is cut to that item's own
        // maximum: a roll of 12 for an item that ends at 10 gives 10. The id must be in the item
        // table, as `at` has no fallback.
        GrantItem(id, std::min(level, GameData::Tables().ItemData.Data.at(id)->MaxLevel), rarity, "chest", granted);
    }
    return granted;
}

LootboxManager::LevelRange LootboxManager::GetItemsLevelRange(RarityType rarity)
{
    const int best = Hero::HeroManager::Instance().GetCurrentHeroMaxLevel();
    const GameData::LevelOffset offset = GameData::Tables().ItemRewardScaling.Data.GetLootboxLvlROffset(rarity);
    // Offsets are relative to the best hero: level 10 with offsets -2 and 1 gives 8 to 11. Each
    // end is held at 0, so a level 1 player with an offset of -3 gets 0 and not -2.
    return {std::max(best + offset.Min, 0), std::max(best + offset.Max, 0)};
}

} // namespace Qel::IAP
