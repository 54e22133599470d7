// The market's offer of one item. It is rolled already, so the buyer gets the very stats that were shown.
#pragma once

#include "game/gamedata/shop_data.h"

#include <memory>

namespace Qel::GameData {
struct ItemData;
}

namespace Qel::Item {

class BaseItem;

class ItemShopData : public GameData::IShopData {
public:
    ItemShopData(std::shared_ptr<GameData::ItemData> data, std::shared_ptr<BaseItem> instance)
        : itemData(std::move(data)), itemInstance(std::move(instance))
    {
    }

    GameData::RarityType GetRarity() const override;
    std::string GetSprite() const override;
    int GetPrice(int level) const override;
    Currency::CurrencyType GetCurrency() const override;
    GameData::SlotType GetSlotType() const override;

    std::shared_ptr<GameData::ItemData> itemData;
    std::shared_ptr<BaseItem> itemInstance;
};

} // namespace Qel::Item
