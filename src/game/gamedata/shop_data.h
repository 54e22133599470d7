// Something that the tavern or the market can sell.
#pragma once

#include "game/economy/currency_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"

#include <string>

namespace Qel::GameData {

class IShopData {
public:
    virtual ~IShopData() = default;

    virtual RarityType GetRarity() const = 0;
    virtual std::string GetSprite() const = 0;
    virtual int GetPrice(int level) const = 0;
    virtual Currency::CurrencyType GetCurrency() const = 0;
    virtual SlotType GetSlotType() const = 0;
};

} // namespace Qel::GameData
