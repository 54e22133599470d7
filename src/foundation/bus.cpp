/*
 * Keeps the handlers of each message type in one shared table keyed by std::type_index, with
 * handler and message passed as untyped pointers that the caller's function casts back.
 */
#include "foundation/bus.h"

#include "foundation/singleton.h"

#include <unordered_map>

namespace Qel::Bus {
namespace {

struct Channels {
    std::unordered_map<std::type_index, Qel::Detail::ConnectionList> ByType;
};

} // namespace

Subscription Detail::Add(std::type_index type, const Lifetime& lifetime, std::shared_ptr<void> handler)
{
    return Singleton<Channels>().ByType[type].Add(lifetime, std::move(handler));
}

void Detail::Deliver(std::type_index type, const void* message, void (*call)(void* handler, const void* message))
{
    for (const auto& connection : Singleton<Channels>().ByType[type].Snapshot()) {
        // This copy shares ownership, so the handler outlives its own call even if the connection
        // drops it meanwhile.
        if (const std::shared_ptr<void> handler = connection->Handler) {
            call(handler.get(), message);
        }
    }
}

int SubscriptionCount()
{
    int count = 0;
    for (const auto& [type, handlers] : Singleton<Channels>().ByType) {
        count += handlers.Count();
    }
    return count;
}

} // namespace Qel::Bus
