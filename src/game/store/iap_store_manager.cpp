/*
 * Hands callers the store manager that Singleton keeps for this type.
 */
#include "game/store/iap_store_manager.h"

#include "foundation/singleton.h"

namespace Qel::IAP {

IAPStoreManager& IAPStoreManager::Instance()
{
    return Singleton<IAPStoreManager>();
}

} // namespace Qel::IAP
