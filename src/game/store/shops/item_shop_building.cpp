/*
 * Chooses the items that the market offers. SelectItemsLogic gathers the ids of all buyable items
 * and draws from them once for each of three rarities; the rarity is given to the drawn item and
 * does not narrow the pool. Each offer's level is rolled around that of the player's best hero and
 * capped by the item's own maximum. The base class empties the old selection before and starts the
 * timer afterwards.
 */
#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/events/store_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/item_scaling_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/shops/shop_building.h"

#include <algorithm>

namespace Qel::Base {

using GameData::RarityType;

void ItemShopBuilding::Refresh(bool calculateRefreshTime, const std::string& refreshType)
{
    DevToDevManager::SendCustomEvent(
        "items_for_sale_change",
        {{"change_type", refreshType},
         {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
    ShopBuilding::Refresh(calculateRefreshTime, refreshType);
}

void ItemShopBuilding::SelectItemsLogic()
{
    std::vector<std::string> pool;
    for (const auto& [id, item] : GameData::Tables().ItemData.Data) {
        if (item->Buyable) {
            pool.push_back(id);
        }
    }
    // The draw indexes the pool, so it must not be empty. The event below goes out in either case,
    // since the old offers are gone.
    if (!pool.empty()) {
        // Legendary items are never sold here.
        for (const RarityType rarity : {RarityType::Common, RarityType::Rare, RarityType::Epic}) {
            AddRandomItemToSelection(pool, rarity);
        }
    }
    Bus::Publish(Events::ItemShopRefreshed{});
}

void ItemShopBuilding::AddRandomItemToSelection(const std::vector<std::string>& pool, RarityType rarity)
{
    const std::string& id = pool[Random::Shared().Range(0, static_cast<int>(pool.size()))];
    const int heroLevel = Hero::HeroManager::Instance().GetCurrentHeroMaxLevel();
    const GameData::LevelOffset offset = GameData::Tables().ItemRewardScaling.Data.GetMarketItemsLvlOffset(rarity);
    // Both ends are held at 0 or above before the roll. With a best hero of level 10 and offsets
    // of -2 and 3 the bounds are 8 and 13; with level 1 they are 0 and 4.
    const int level = Random::Shared().Range(std::max(heroLevel + offset.Min, 0), std::max(heroLevel + offset.Max, 0));
    // The cap comes after the roll, so a 12 becomes 9 for an item whose MaxLevel is 9. The lookup
    // cannot miss, because the pool's ids come from the same table.
    SelectedItems.push_back(
        NewShopData(id, std::min(level, GameData::Tables().ItemData.Data.at(id)->MaxLevel), rarity));
}

void ItemShopBuilding::RerollSingleSlot(int /*slotId*/)
{
    // The market changes all its offers at once, never a single one.
    Log::Error("Not Implemented");
}

ShopBuilding::ShopData ItemShopBuilding::NewShopData(const std::string& id, int level, RarityType rarity)
{
    // A saved id may have left the table. Null Data tells ParseValue to drop the offer.
    if (!GameData::Tables().ItemData.Data.contains(id)) {
        return {.Id = id, .Data = nullptr, .Level = level};
    }
    return {.Id = id, .Data = Item::ItemManager::Instance().CreateItemShopData(id, level, rarity), .Level = level};
}

std::pair<int, int> ItemShopBuilding::GetRefreshSettings() const
{
    const GameData::ConfigurationData& config = GameData::Configuration();
    // Time first, then cost: both are ints, so a swap would compile unnoticed and Init would store
    // them the wrong way round.
    return {config.ItemShopRefreshTime, config.ItemShopRefreshCost};
}

} // namespace Qel::Base
