/*
 * Gives access to the one IAPManager, held by Singleton.
 */
#include "game/store/iap_manager.h"

#include "foundation/singleton.h"

namespace Qel::IAP {

IAPManager& IAPManager::Instance()
{
    return Singleton<IAPManager>();
}

} // namespace Qel::IAP
