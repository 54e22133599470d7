/*
 * Keeps the player's items in SaveData's DataItem map: it creates them, gives them ids, stores,
 * scraps and queries them. New and bought items both pass CheckRoom and then Store, which assigns
 * the id, saves the item and announces it. Scrapping runs the other way, paying the refund before
 * the item is taken off its wearer and deleted. The queries walk the whole map on each call and
 * keep no index, so they follow every change to the save. Init must load the id counter before the
 * first item is stored.
 */
#include "game/heroes/item/item_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/currency_type.h"
#include "game/economy/gain_type.h"
#include "game/economy/rewards/not_enough_space_popup.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>

namespace Qel::Item {

using GameData::RarityType;
using GameData::SlotType;

namespace {

template <class Test>
int CountItems(Test test)
{
    return static_cast<int>(
        std::ranges::count_if(SaveData::Instance().DataItem, [&](const auto& entry) { return test(*entry.second); }));
}

template <class Test>
bool AnyItem(Test test)
{
    return std::ranges::any_of(SaveData::Instance().DataItem, [&](const auto& entry) { return test(*entry.second); });
}

} // namespace

ItemManager& ItemManager::Instance()
{
    return Singleton<ItemManager>();
}

void ItemManager::Init()
{
    // With no saved counter this gives -1, so the first id handed out is 0.
    LastId = SaveData::Instance().ReadDataAsInt(LastIdKey, -1);
}

void ItemManager::CleanUp()
{
    // Puts the storage limit back to the configured base value, dropping whatever had been added
    // to it.
    ItemStorageCap = GameData::Configuration().BaseItemStorage;
}

int ItemManager::CurrentItemCount() const
{
    // Worn items take up no storage: 20 items of which 3 are worn count as 17.
    return CountItems([](const BaseItem& item) { return !item.IsEquipped; });
}

int ItemManager::GetNextId()
{
    // The counter and the items are separate records. Should the counter lag behind, no item is overwritten, nor one
    // that the save keeps as it stood since it could not be read.
    const SaveData& save = SaveData::Instance();
    // With LastId at 4 and ids 5 and 6 already taken, the loop stops at 7. The counter is written
    // back afterwards, so the skipped ids are not tried again.
    do {
        ++LastId;
    } while (save.DataItem.contains(LastId) || save.KeepsUnreadable(SaveData::SaveDataKeyItem, std::to_string(LastId)));
    SaveData::Instance().WriteData(LastIdKey, LastId);
    return LastId;
}

std::shared_ptr<BaseItem> ItemManager::CreateItem(const std::string& id, int level, RarityType rarity,
                                                  int instanceId) const
{
    // The id must exist in the item table, as the lookup has no fallback.
    return std::make_shared<BaseItem>(GameData::Tables().ItemData.Data.at(id), level, id, instanceId, rarity);
}

std::shared_ptr<BaseItem> ItemManager::TryCreateAndAddItem(const std::string& itemId, int level, RarityType rarity,
                                                           const std::string& source, bool overflow)
{
    // Room is checked before anything is created, so a refusal returns null and uses up no id.
    if (!CheckRoom(overflow)) {
        return nullptr;
    }
    auto item = CreateItem(itemId, level, rarity, 0);
    Store(item, source);
    return item;
}

bool ItemManager::TryToBuyCreatedItem(const ItemShopData& shopData, const std::string& source, bool overflow)
{
    if (!CheckRoom(overflow)) {
        return false;
    }
    // Stores the very instance that was on offer, so the buyer gets the rolls that the offer
    // showed.
    Store(shopData.itemInstance, source);
    return true;
}

/// Tells the player when there is none.
bool ItemManager::CheckRoom(bool overflow) const
{
    // With a cap of 20, the 20th unworn item still fits, as 19 is below 20, and the 21st is
    // refused. Overflow skips both the check and the popup.
    if (overflow || CurrentItemCount() < ItemStorageCap) {
        return true;
    }
    UI::NotEnoughSpacePopup::Open(Base::BuildingType::ItemStorage);
    return false;
}

void ItemManager::Store(std::shared_ptr<BaseItem> item, const std::string& source)
{
    const int id = GetNextId();
    // The id has to be set before the item is saved and announced, so that the map key, the item's
    // own id and the event agree.
    item->SetInstance(id);
    SaveData::Instance().WriteData(id, item);
    Bus::Publish(Events::ItemAcquired{item, id});
    DevToDevManager::SendCustomEvent(
        "item_earned", {{"item_source", source},
                        {"item_name", item->ItemId},
                        {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
}

ItemManager::Refund ItemManager::GetScrapRefund(const BaseItem& item)
{
    const GameData::ItemData& data = *item.Data;
    // StartingLevel goes into both amounts because levels that the item was obtained with were not
    // paid for by upgrading.
    return {.Materials = data.GetRefundAmountMaterial(item.GetLevel(), item.StartingLevel, item.GetRarity()),
            .DustType = item.GetDustType(),
            .Dust = data.GetRefundAmountDust(item.GetLevel(), item.StartingLevel)};
}

ItemManager::Refund ItemManager::ScrapItem(const BaseItem& item)
{
    // Worked out first, while the item is untouched, and returned at the end so that the caller
    // can show the amounts paid.
    const Refund refund = GetScrapRefund(item);
    auto& ledger = Currency::CurrencyManager::Instance();
    // The display is left alone for the materials, since DeconstructItemPopup flies them in
    // afterwards. The dust has no such flight and keeps the default display behaviour.
    ledger.AddCurrency(Currency::CurrencyType::Materials, refund.Materials, Currency::GainType::ScrapItem,
                       /*canOverflow*/ false, /*updateDisplay*/ false);
    ledger.AddCurrency(refund.DustType, refund.Dust, Currency::GainType::ScrapItem, /*canOverflow*/ true);
    // Copied because the save may hold the last reference to the item: after DeleteItem only this
    // number is used, not the item.
    const int instanceId = item.GetInstanceId();
    if (item.IsEquipped) {
        if (const auto wearer = Hero::HeroManager::Instance().GetHeroWithEquippedItem(instanceId)) {
            // The hero must let go of the item while it still exists in the save; otherwise it
            // would keep an id that leads nowhere.
            wearer->UnequipItem(instanceId);
        }
    }
    DevToDevManager::SendCustomEvent(
        "item_scrap", {{"item_category", EnumName(item.Data->Type)},
                       {"item_name", item.ItemId},
                       {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
    SaveData::Instance().DeleteItem(instanceId);
    Bus::Publish(Events::ItemRemoved{instanceId});
    return refund;
}

std::shared_ptr<ItemShopData> ItemManager::CreateItemShopData(const std::string& dataId, int level,
                                                              RarityType rarity) const
{
    // The offer's item has id 0 and is not in the save, so it does not count towards storage or
    // appear in the queries until Store takes it in.
    const auto item = CreateItem(dataId, level, rarity, 0);
    return CreateItemShopData(item->Data, item);
}

std::shared_ptr<ItemShopData> ItemManager::CreateItemShopData(std::shared_ptr<GameData::ItemData> itemData,
                                                              std::shared_ptr<BaseItem> itemInstance) const
{
    return std::make_shared<ItemShopData>(std::move(itemData), std::move(itemInstance));
}

bool ItemManager::HasItem(std::string_view itemId) const
{
    return AnyItem([=](const BaseItem& item) { return item.ItemId == itemId; });
}

bool ItemManager::HasItemsOfAllTypes() const
{
    return std::ranges::all_of(EnumValues<SlotType>(), [](SlotType type) {
        // None is not a real slot and counts as covered. Worn items count as well as free ones.
        return type == SlotType::None || AnyItem([=](const BaseItem& item) { return item.Data->Type == type; });
    });
}

bool ItemManager::HasAnyFreeItems() const
{
    return HasFreeItemsForSlot(SlotType::None);
}

bool ItemManager::HasFreeItemsForSlot(SlotType slotType) const
{
    return AnyItem([=](const BaseItem& item) {
        // None stands for any slot here, which is what HasAnyFreeItems relies on. The overload
        // with a hero level has no such rule and compares the slot exactly.
        return !item.IsEquipped && (slotType == SlotType::None || item.Data->Type == slotType);
    });
}

bool ItemManager::HasFreeItemsForSlot(SlotType slotType, int heroLevel) const
{
    return AnyItem([=](const BaseItem& item) {
        // The limit is inclusive: a level 5 hero can use a level 5 item but not a level 6 one.
        return !item.IsEquipped && item.Data->Type == slotType && item.GetLevel() <= heroLevel;
    });
}

ItemMap ItemManager::GetItemsAvailableForHero(SlotType slotType, const Hero::BaseHero& hero, Hero::ItemSlotType type,
                                              bool ignoreRequiredLevel) const
{
    ItemMap available;
    for (const auto& [id, item] : SaveData::Instance().DataItem) {
        const bool suits = item->Data->Type == slotType && (ignoreRequiredLevel || item->GetLevel() <= hero.GetLevel());
        // An item worn elsewhere is left out, but the one that this hero wears in this very slot
        // stays in the list, so a picker can still show it.
        if (suits && (!item->IsEquipped || hero.IsItemEquipped(id, type))) {
            available.Add(id, item);
        }
    }
    return available;
}

bool ItemManager::HasAvailableItemsForHero(SlotType slotType, const Hero::BaseHero& hero, Hero::ItemSlotType type) const
{
    return !GetItemsAvailableForHero(slotType, hero, type).empty();
}

bool ItemManager::InventoryContainsNewItems() const
{
    return AnyItem([](const BaseItem& item) { return item.IsNew; });
}

bool ItemManager::InventoryContainsNewUpgradableItems()
{
    const auto workshop = std::dynamic_pointer_cast<Base::ItemCraftingBuilding>(
        Base::BuildingManager::GetFirstBuildingOfType(Base::BuildingType::ItemCrafting));
    if (!workshop) {
        return false;
    }
    // Keeps the count for WriteCurrentUpgradableItemsToSaveData, so this check has to run before
    // that save. If 2 were saved and 3 qualify now, the result is true; once 3 is saved it turns
    // false until the count grows again. Without a workshop the earlier count is left as it was.
    NewUpgradableItems = CountItems(
        [&](const BaseItem& item) { return !item.IsCrafting && workshop->CanLevelUp(item) && item.CanLevelUp(); });
    return OldUpgradableItems() < NewUpgradableItems;
}

void ItemManager::WriteCurrentUpgradableItemsToSaveData() const
{
    SaveData::Instance().WriteData(SavedUpgradableItemsKey, NewUpgradableItems);
}

int ItemManager::OldUpgradableItems() const
{
    return SaveData::Instance().ReadDataAsInt(SavedUpgradableItemsKey);
}

} // namespace Qel::Item
