/*
 * Looks the shared ServiceSet up anew on each call.
 */
#include "services/services.h"

#include "foundation/singleton.h"

namespace Qel::Services {

const ServiceSet& Get()
{
    return Singleton<ServiceSet>();
}

} // namespace Qel::Services
