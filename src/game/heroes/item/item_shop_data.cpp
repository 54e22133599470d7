/*
 * Splits the questions about an offer over its two halves: rarity comes from the rolled item,
 * picture, type and price from the design, so both pointers must be set.
 */
#include "game/heroes/item/item_shop_data.h"

#include "foundation/numbers.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"

namespace Qel::Item {

using GameData::RarityType;

RarityType ItemShopData::GetRarity() const
{
    return itemInstance->GetRarity();
}

std::string ItemShopData::GetSprite() const
{
    return itemData->Sprite;
}

int ItemShopData::GetPrice(int level) const
{
    // The fraction is dropped, so 49.9 costs 49.
    return TruncateToInt(itemData->GetPrice(level, GetRarity()));
}

Currency::CurrencyType ItemShopData::GetCurrency() const
{
    const bool isPlain = GetRarity() == RarityType::Common || GetRarity() == RarityType::Rare;
    return isPlain ? Currency::CurrencyType::Materials : Currency::CurrencyType::Premium;
}

GameData::SlotType ItemShopData::GetSlotType() const
{
    return itemData->Type;
}

} // namespace Qel::Item
