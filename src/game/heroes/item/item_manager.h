// The one way for an item to reach the player, and the questions asked about the inventory. The items live in the save.
#pragma once

#include "foundation/ordered_map.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"
#include "game/heroes/item_slot_type.h"

#include <memory>
#include <string>
#include <string_view>

namespace Qel::Currency {
enum class CurrencyType : int;
}
namespace Qel::GameData {
struct ItemData;
}
namespace Qel::Hero {
class BaseHero;
}

namespace Qel::Item {

class BaseItem;
class ItemShopData;

/// By instance id.
using ItemMap = OrderedMap<int, std::shared_ptr<BaseItem>>;

class ItemManager {
public:
    static constexpr std::string_view LastIdKey = "LastItemId";
    static constexpr std::string_view SavedUpgradableItemsKey = "NewUpgradableItems";

    static ItemManager& Instance();

    /// Takes up the id counter of the save that was just loaded.
    void Init();
    /// Puts the cap back to its base, to which the storage buildings then add. Every load of the save starts with this.
    void CleanUp();
    void ChangeStorageCap(int number) { ItemStorageCap += number; }
    int GetItemStorageCap() const { return ItemStorageCap; }
    /// Worn items take no room, and are not counted.
    int CurrentItemCount() const;

    /// Never the same twice, even when the item is scrapped.
    int GetNextId();
    /// An item outside the inventory. Throws for an id that the table lacks.
    std::shared_ptr<BaseItem> CreateItem(const std::string& id, int level, GameData::RarityType rarity,
                                         int instanceId) const;
    /// The new item. A full storage opens the storage-full popup and gives null, unless `overflow` is set.
    /// `source` goes into the analytics: "mission", "chest" and the like.
    std::shared_ptr<BaseItem> TryCreateAndAddItem(const std::string& itemId, int level, GameData::RarityType rarity,
                                                  const std::string& source, bool overflow = false);
    /// What scrapping an item gives back: materials, and the dust of its rarity for its upgrades.
    struct Refund {
        int Materials = 0;
        Currency::CurrencyType DustType{};
        int Dust = 0;
    };
    static Refund GetScrapRefund(const BaseItem& item);
    /// Pays the refund (the materials no further than their cap, and without showing them: they fly), takes the item
    /// off its wearer, deletes it and announces that. The caller still holds the item.
    Refund ScrapItem(const BaseItem& item);

    /// The same for the item of an offer. The caller pays, once this has returned true.
    bool TryToBuyCreatedItem(const ItemShopData& shopData, const std::string& source, bool overflow = false);
    std::shared_ptr<ItemShopData> CreateItemShopData(const std::string& dataId, int level,
                                                     GameData::RarityType rarity) const;
    std::shared_ptr<ItemShopData> CreateItemShopData(std::shared_ptr<GameData::ItemData> itemData,
                                                     std::shared_ptr<BaseItem> itemInstance) const;

    bool HasItem(std::string_view itemId) const;
    bool HasItemsOfAllTypes() const;
    /// A free item is one that nobody wears.
    bool HasAnyFreeItems() const;
    /// SlotType::None stands for any type.
    bool HasFreeItemsForSlot(GameData::SlotType slotType) const;
    bool HasFreeItemsForSlot(GameData::SlotType slotType, int heroLevel) const;
    /// The items of a type that are free, or that this hero wears in the very slot `type`.
    ItemMap GetItemsAvailableForHero(GameData::SlotType slotType, const Hero::BaseHero& hero, Hero::ItemSlotType type,
                                     bool ignoreRequiredLevel = false) const;
    bool HasAvailableItemsForHero(GameData::SlotType slotType, const Hero::BaseHero& hero,
                                  Hero::ItemSlotType type) const;

    bool InventoryContainsNewItems() const;
    /// Counts the items that the workshop could take, and tells whether they are more than the player last saw.
    bool InventoryContainsNewUpgradableItems();
    /// Marks that count, as last taken, as seen.
    void WriteCurrentUpgradableItemsToSaveData() const;
    int OldUpgradableItems() const;

private:
    bool CheckRoom(bool overflow) const;
    void Store(std::shared_ptr<BaseItem> item, const std::string& source);

    int ItemStorageCap = 0;
    int LastId = -1;
    int NewUpgradableItems = 0;
};

} // namespace Qel::Item
