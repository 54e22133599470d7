#include "game/heroes/item/item_manager.h"

#include "foundation/singleton.h"

namespace Qel::Item {

ItemManager& ItemManager::Instance()
{
    return Singleton<ItemManager>();
}

// TODO(items): the inventory follows.
bool ItemManager::HasItemsOfAllTypes() const
{
    return false;
}

} // namespace Qel::Item
