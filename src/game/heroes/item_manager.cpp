/*
 * Gives every caller the same manager, held by the Singleton helper.
 */
#include "game/heroes/item_manager.h"

#include "foundation/singleton.h"

namespace Qel::Item {

ItemManager& ItemManager::Instance()
{
    return Singleton<ItemManager>();
}

} // namespace Qel::Item
